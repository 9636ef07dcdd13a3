// The settings report: what it marks and leaves out, pelion-cli report as a user runs it (a
// process without a display), and File > Print and File > Export Report as PDF of the main window.
// The PDF files are read back with pdftotext (poppler-utils).
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "report/SettingsReport.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/app/TreeTable.h"
#include "ui/dialog/Dialogs.h"

using namespace pelion;
using namespace pelion::ui;

namespace {

constexpr uint32_t kMsgTransmitFolder = 2402;

QString LangFile(const char* language) {
    return QStringLiteral(PELION_TEST_LANG_DIR "/pelion.%1.lang").arg(QLatin1String(language));
}

void LoadLanguage(const char* language) {
    ResetLangTable();
    QCOMPARE(LoadLangFile(std::filesystem::path(LangFile(language).toStdU16String())), 0);
}

QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

// The text of a PDF file, page layout kept (a table row on one line); empty when there is none.
QString PdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList TrimmedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines << line.trimmed();
    return lines;
}

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// pelion-cli run as a user runs it: without a display and without a Qt platform chosen.
CliRun RunCliProgram(const QStringList& args, const char* language = "0409") {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("PELION_LANGID"), QLatin1String(language));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PELION_TEST_CLI), args);
    if (!program.waitForFinished(120000)) return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// A settings file with an ID-list entry in use and the transmit check switched off (both
// differ from their defaults), saved through the setters.
QString WriteChangedSettings(const QString& path) {
    CloneSoftDoc doc;
    const bool set = doc.SetValueByKey(u"tac_01", u"off") == 1 &&
                     doc.SetValueByKey(u"id_type_01_03", u"group") == 1 &&
                     doc.SetValueByKey(u"id_01_03", u"00777") == 1 &&
                     doc.SetValueByKey(u"name_01_03", u"Zebra Team") == 1;
    if (!set || !SaveConfigurationFile(doc, path.toStdU16String()).Saved()) return {};
    return path;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The section headings the tree gives the report: each run of screens in one folder under the
// folder's path, a screen directly under the root under its own text; in tree order.
QStringList ExpectedSections() {
    QStringList sections;
    QStringList path;  // the texts of the rows above, by depth
    for (const TreeNodeRow& row : TreeNodes()) {
        path.resize(row.depth);
        path << Lang(row.textId);
        if (row.nodeId == kNodeRoot || row.nodeId == kNodeFolder) continue;
        const QString section =
            row.depth == 1 ? path.last() : path.mid(1, row.depth - 1).join(QStringLiteral(" / "));
        if (sections.isEmpty() || sections.last() != section) sections << section;
    }
    return sections;
}

}  // namespace

class SettingsReportTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksChangedValuesSectionsAndEmptyEntries();
    void cliExitCodes_data();
    void cliExitCodes();
    void pdfHasASectionPerFolderAndTheChangedValue();
    void japaneseReportNamesTheFoldersInJapanese();
    void exportFromTheMenu_data();
    void exportFromTheMenu();
    void printFromTheMenu_data();
    void printFromTheMenu();

  private:
    QTemporaryDir folder_;
};

void SettingsReportTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (Debian package poppler-utils) is needed to read the reports");
    QStandardPaths::setTestModeEnabled(true);
    LoadLanguage("0409");
}

void SettingsReportTest::init() {
    SetDialogsForTesting(true);
}

void SettingsReportTest::cleanup() {
    SetDialogsForTesting(false);
}

// The report of a hand-made index: a changed value in bold, an unavailable cell never marked, a
// section's title once before its rows, list cells as a table whose rows without any value are
// counted instead of listed.
void SettingsReportTest::marksChangedValuesSectionsAndEmptyEntries() {
    auto cell = [](int row, int column, const char* label, const char* caption, const char* value,
                   bool isDefault, bool available = true) {
        ScreenCellInfo info;
        // The list cells here have a caption or no label at all.
        info.listCell = *caption != '\0' || *label == '\0';
        info.row = row;
        info.column = column;
        info.label = QString::fromUtf8(label);
        info.rowLabel = QString::fromUtf8(label);
        info.caption = QString::fromUtf8(caption);
        info.value = QString::fromUtf8(value);
        info.isDefault = isDefault;
        info.available = available;
        return info;
    };
    std::vector<IndexedScreen> index{
        {1006,
         {QStringLiteral("Folder")},
         QStringLiteral("Screen"),
         {cell(1, 1, "Changed", "", "Bold value", false),
          cell(2, 1, "Same", "", "Plain value", true), cell(3, 1, "Greyed", "", "", false, false)}},
        {1026,
         {QStringLiteral("Folder")},
         QStringLiteral("List"),
         {cell(2, 1, "001", "Name", "Entry one", false), cell(2, 2, "001", "ID", "00001", false),
          cell(3, 1, "002", "Name", "", true), cell(3, 2, "002", "ID", "", true)}},
        // A list without captions or entry numbers.
        {1024,
         {QStringLiteral("Folder")},
         QStringLiteral("Grid"),
         {cell(1, 0, "", "", "00012", false), cell(1, 1, "", "", "", true)}},
    };
    // The last two rows of the first screen are in a section.
    index[0].cells[1].section = index[0].cells[2].section = QStringLiteral("Section title");
    const report::SettingsReportContent content = report::ReportContentFromIndex(index, {});
    QCOMPARE(content.folders.size(), size_t{1});
    const std::vector<report::ReportScreen>& screens = content.folders[0].screens;
    QCOMPARE(screens.size(), size_t{3});
    QCOMPARE(screens[0].lines.size(), size_t{3});
    QVERIFY(!screens[0].lines[2].value.changed);
    QCOMPARE(screens[1].table.captions, QStringList({"Name", "ID"}));
    QCOMPARE(screens[1].table.rows.size(), size_t{1});
    QCOMPARE(screens[1].table.emptyRows, 1);
    QVERIFY(screens[1].table.rowLabels);
    QVERIFY(screens[2].lines.empty());
    QCOMPARE(screens[2].table.rows.size(), size_t{1});
    QVERIFY(!screens[2].table.rowLabels);

    const std::unique_ptr<QTextDocument> document = report::BuildReportDocument(content);
    const auto weightOf = [&](const QString& text) {
        const QTextCursor found = document->find(text);
        return found.isNull() ? -1 : found.charFormat().fontWeight();
    };
    QCOMPARE(weightOf(QStringLiteral("Bold value")), int(QFont::Bold));
    QCOMPARE(weightOf(QStringLiteral("Plain value")), int(QFont::Normal));
    QCOMPARE(weightOf(QStringLiteral("Entry one")), int(QFont::Bold));
    QCOMPARE(weightOf(QStringLiteral("Section title")), int(QFont::Bold));
    QCOMPARE(document->toPlainText().count(QStringLiteral("Section title")), 1);
    QVERIFY(!document->find(Lang(5344)).isNull());  // the legend
    QVERIFY(!document->find(QString::fromStdU16String(FormatLangText(5349, 1u))).isNull());
}

void SettingsReportTest::cliExitCodes_data() {
    QTest::addColumn<QString>("input");  // "good": a settings file; otherwise a file name
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // in stdout (exit 0) or stderr

    QTest::newRow("saved") << "good"
                           << "out.pdf" << 0 << "Saved the report of";
    QTest::newRow("no settings file") << "missing.ini"
                                      << "out.pdf" << 1 << "missing.ini";
    QTest::newRow("not a settings file") << "notes.txt"
                                         << "out.pdf" << 1 << "notes.txt";
    QTest::newRow("no folder for the report")
        << "good"
        << "nowhere/out.pdf" << 1 << "Cannot write the report";
    QTest::newRow("no report named") << "good"
                                     << "" << 2 << "OUT is required";
}

// A failure leaves an existing report as it was; a success replaces it.
void SettingsReportTest::cliExitCodes() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString in = input == QLatin1String("good")
                           ? WriteChangedSettings(folder.filePath(QStringLiteral("good.ini")))
                           : folder.filePath(input);
    QVERIFY(!in.isEmpty());
    WriteFile(folder.filePath(QStringLiteral("notes.txt")), "not settings\r\n");
    const QByteArray before("an older report");
    WriteFile(folder.filePath(QStringLiteral("out.pdf")), before);

    QStringList args{QStringLiteral("report"), in};
    if (!output.isEmpty()) args << folder.filePath(output);
    const CliRun run = RunCliProgram(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? run.out : run.err).contains(message), qPrintable(run.err));
    const QByteArray after = ReadFile(folder.filePath(QStringLiteral("out.pdf")));
    if (exitCode == 0) {
        QVERIFY(after.startsWith("%PDF-"));
        QVERIFY(run.err.isEmpty());
    } else {
        QCOMPARE(after, before);
    }
    // Nothing else is left behind (no partly written file).
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), in.endsWith("good.ini") ? 3 : 2);
}

void SettingsReportTest::pdfHasASectionPerFolderAndTheChangedValue() {
    const QString in = WriteChangedSettings(folder_.filePath(QStringLiteral("sections.ini")));
    const QString out = folder_.filePath(QStringLiteral("sections.pdf"));
    QCOMPARE(RunCliProgram({QStringLiteral("report"), in, out}).exitCode, 0);
    const QStringList lines = TrimmedLines(PdfText(out));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^File +sections\\.ini$"))).size(), 1);

    // The report's sections are the tree's folders (and the screens directly under its root),
    // each once, in tree order.
    CloneSoftDoc doc;
    const std::vector<IndexedScreen> index = BuildScreenCellIndex(doc, &CreateSettingScreen);
    const report::SettingsReportContent content = report::ReportContentFromIndex(index, {});
    QStringList sections;
    for (const report::ReportFolder& folder : content.folders)
        sections << folder.title;
    QCOMPARE(sections, ExpectedSections());
    qsizetype at = 0;
    for (const QString& section : sections) {
        at = lines.indexOf(section, at);
        QVERIFY2(at >= 0, qPrintable(section));
    }
    // The changed values, on the row of their label.
    QCOMPARE(lines.filter(QStringLiteral("Zebra Team")).size(), 1);
    QVERIFY(lines.filter(QStringLiteral("Zebra Team")).first().contains(QStringLiteral("00777")));
    QCOMPARE(
        lines.filter(QRegularExpression(QStringLiteral("^Talk Permission Check +Off$"))).size(), 1);
}

void SettingsReportTest::japaneseReportNamesTheFoldersInJapanese() {
    LoadLanguage("0411");
    const QString transmit = Lang(kMsgTransmitFolder);
    LoadLanguage("0409");
    QVERIFY(transmit != Lang(kMsgTransmitFolder));
    const QString in = WriteChangedSettings(folder_.filePath(QStringLiteral("ja.ini")));
    const QString out = folder_.filePath(QStringLiteral("ja.pdf"));
    QCOMPARE(RunCliProgram({QStringLiteral("report"), in, out}, "0411").exitCode, 0);
    QVERIFY(TrimmedLines(PdfText(out)).contains(transmit));
}

void SettingsReportTest::exportFromTheMenu_data() {
    QTest::addColumn<QString>("target");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << "menu.pdf" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("folder missing") << "nowhere/menu.pdf" << false;
}

// The report of the window's document; a report that cannot be saved says so in one message.
void SettingsReportTest::exportFromTheMenu() {
    QFETCH(QString, target);
    QFETCH(bool, saved);
    CloneSoftDoc doc;
    QCOMPARE(doc.SetValueByKey(u"name_01_03", u"Menu Entry"), 1);
    QCOMPARE(doc.SetValueByKey(u"id_type_01_03", u"indi"), 1);
    CMainFrame frame(doc, &CreateSettingScreen);
    const QString path = target.isEmpty() ? QString() : folder_.filePath(target);
    SetNextFileName(path);
    frame.RunCommand(cmd::kFileExportPdf);
    QCOMPARE(ShownFileSuffixes(), std::vector<QString>{QStringLiteral("pdf")});
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        const QStringList lines = TrimmedLines(PdfText(path));
        QCOMPARE(lines.filter(QStringLiteral("Menu Entry")).size(), 1);
        QVERIFY(lines.contains(Lang(2405)));  // "Operation", a screen's heading
    }
    const bool failed = !target.isEmpty() && !saved;
    QCOMPARE(ShownMessages().size(), size_t{failed ? 1u : 0u});
    if (failed) QCOMPARE(ShownMessages().front().icon, MessageIcon::Error);
}

void SettingsReportTest::printFromTheMenu_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

// The report goes to the printer as the print dialog set it up (here: a PDF file).
void SettingsReportTest::printFromTheMenu() {
    QFETCH(bool, accepted);
    CloneSoftDoc doc;
    QCOMPARE(doc.SetValueByKey(u"tac_01", u"off"), 1);
    CMainFrame frame(doc, &CreateSettingScreen);
    const QString path = folder_.filePath(QStringLiteral("printed-%1.pdf").arg(accepted));
    SetDialogHandler([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (print == nullptr) return int(QDialog::Rejected);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    });
    frame.RunCommand(cmd::kFilePrint);
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("printDialog")});
    QCOMPARE(QFile::exists(path), accepted);
    if (accepted) {
        QCOMPARE(TrimmedLines(PdfText(path))
                     .filter(QRegularExpression(QStringLiteral("^Talk Permission Check +Off$")))
                     .size(),
                 1);
    }
    QVERIFY(ShownMessages().empty());
}

QTEST_MAIN(SettingsReportTest)
#include "SettingsReportTest.moc"
