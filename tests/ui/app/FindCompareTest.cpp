// Edit > Find and Find Next, File > Compare with File and Clone > Compare with Radio in the main
// window with the real screens: the jump to a cell, the walk through the hits, the list of
// differences with Go To and its CSV file, and the simulated radio.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "radiosim/RadioSimulator.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CDlgCompare.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/CompareCommands.h"
#include "ui/app/FindCommands.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/dialog/Dialogs.h"
#include "ui/help/CHelpView.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/screenapi/NodeIds.h"
#include "ui/screenbase/CListViewBase.h"

using namespace pelion;
using namespace pelion::ui;

namespace {

// Returns the text with this id from the language file loaded in initTestCase, so expectations
// follow the English texts rather than fixed strings.
QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

// Returns the setting's key for one element; the tests pair element 1 with entry 02 and element 6
// with entry 07 of kEntries, so elements count from zero.
QString Key(SettingId id, int element) {
    return QString::fromStdU16String(ElementKey(id, element));
}

// Entries 2 and 7 of the ID list are in use and share a name part; entry 4 has a name that a
// CSV file must quote.
const QString kEntries = QStringLiteral(
    "id_type_01_02=indi;name_01_02=Zebra North;id_type_01_07=indi;name_01_07=Zebra South;"
    "id_type_01_04=group;name_01_04=Smith, \"J\"");

}  // namespace

// Qt Test calls initTestCase once, then init, the test slot and cleanup around every slot, so each
// test starts from an empty document and a new main window.
class FindCompareTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findGoesToTheCell_data();
    void findGoesToTheCell();
    void findNextWalksOnAndWraps();
    void compareWithFile();
    void compareWithEqualOrUnreadableFile();
    void compareWithRadio();

  private:
    // Sets each "key=value" pair of a semicolon list on the document, failing unless SetValueByKey
    // returns 1; empty pieces are skipped, and a piece without '=' passes the whole piece as both
    // key and value.
    void Apply(const QString& settings);
    // The cell of `key` on the screens of the frame, as the index gives it.
    bool CellOfKey(const QString& key, int& node, int& row, int& column);
    // Whether the frame shows `key`'s cell as the current cell, with its help page.
    void VerifyAtKey(const QString& key);
    // Texts of the messages recorded while dialogs are in testing mode, in the order they were
    // shown.
    QStringList MessageTexts() const;

    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<CloneSoftDoc> doc_;
    // Built on *doc_, so cleanup must destroy it before the document.
    std::unique_ptr<CMainFrame> frame_;
};

void FindCompareTest::initTestCase() {
    // Qt's test mode points standard paths at test locations, so runs leave the user's own folders
    // alone.
    QStandardPaths::setTestModeEnabled(true);
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    // LoadLangFile gives 0 on success; every Lang() expectation depends on this file being loaded
    // first.
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
    qputenv("PELION_ANSI_CODEPAGE", "1252");
}

void FindCompareTest::init() {
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    // Clears the stored application settings so values saved by an earlier test or run cannot
    // change what a test sees.
    QSettings(QString::fromLatin1(kSettingsCompany), QString::fromLatin1(kSettingsApplication))
        .clear();
    // In testing mode, message boxes are recorded for ShownMessages and file choosers take the
    // name set by SetNextFileName, so no modal dialog blocks the test.
    SetDialogsForTesting(true);
    doc_ = std::make_unique<CloneSoftDoc>();
    frame_ = std::make_unique<CMainFrame>(*doc_, &CreateSettingScreen);
    frame_->show();
}

void FindCompareTest::cleanup() {
    // Frame first, then the document it refers to; dialogs leave testing mode before the temporary
    // folder and its files are removed.
    frame_.reset();
    doc_.reset();
    SetDialogsForTesting(false);
    temp_.reset();
}

void FindCompareTest::Apply(const QString& settings) {
    for (const QString& pair : settings.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        QCOMPARE(doc_->SetValueByKey(pair.left(equals).toStdU16String(),
                                     pair.mid(equals + 1).toStdU16String()),
                 1);
    }
}

bool FindCompareTest::CellOfKey(const QString& key, int& node, int& row, int& column) {
    // The index is rebuilt on each call from the frame's current screens; the lambda yields null
    // for a node whose widget is not a SettingScreen.
    const auto index = BuildScreenCellIndex(*doc_, [this](int nodeId) {
        return dynamic_cast<SettingScreen*>(frame_->ScreenWidget(nodeId));
    });
    for (const IndexedScreen& screen : index) {
        for (const ScreenCellInfo& cell : screen.cells) {
            // The first matching cell wins; on no match it returns false and leaves node, row and
            // column as the caller set them.
            if (cell.key != key) continue;
            node = screen.nodeId;
            row = cell.row;
            column = cell.column;
            return true;
        }
    }
    return false;
}

void FindCompareTest::VerifyAtKey(const QString& key) {
    int node = -1;
    int row = -1;
    int column = -1;
    // QVERIFY and QCOMPARE return only from this helper, so after a failure here the calling test
    // keeps running with the failure recorded.
    QVERIFY2(CellOfKey(key, node, row, column), qPrintable(key));
    QCOMPARE(frame_->CurrentScreen(), frame_->ScreenWidget(node));
    auto* grid = dynamic_cast<CListViewBase*>(frame_->CurrentScreen());
    QVERIFY(grid != nullptr);
    QVERIFY2(grid->IsRowSelected(row), qPrintable(key));
    QCOMPARE(grid->CurColumn(), column);
    QVERIFY(!grid->HelpUrl().isEmpty());
    // The help pane must follow the cell: it shows the same address the grid gives for its current
    // cell.
    QCOMPARE(frame_->HelpPane()->CurrentAddress(), grid->HelpUrl());
}

QStringList FindCompareTest::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : ShownMessages())
        texts << message.text;
    return texts;
}

// ---------------------------------------------------------------------------------------------

void FindCompareTest::findGoesToTheCell_data() {
    // Each row gives the text typed into the box and the key of the cell that Find Next must
    // reach.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");  // the cell found
    QTest::newRow("by label") << Lang(SettingLabelId(SettingId::Tac)) << "tac_01";
    // The upper-cased key must still find its cell, so key matching ignores case.
    QTest::newRow("by key") << Key(SettingId::Name, 6).toUpper() << Key(SettingId::Name, 6);
    QTest::newRow("by value") << "zebra south" << Key(SettingId::Name, 6);
    // Full-width letters and mixed case must match the stored "Zebra South" as well.
    QTest::newRow("full-width and case alike")
        << "ＺＥＢＲＡ ｓｏｕｔｈ" << Key(SettingId::Name, 6);
}

void FindCompareTest::findGoesToTheCell() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    Apply(kEntries);
    // Cleared after Apply so the check below shows that finding a cell does not mark the document
    // modified.
    doc_->SetModifiedFlag(false);
    frame_->RunCommand(cmd::kEditFind);
    QDialog* box = frame_->Finds().FindBox();
    QVERIFY(box != nullptr && box->isVisible());
    // These object names must match the find box's widgets; findChild gives null otherwise.
    box->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("findNext")), Qt::LeftButton);
    VerifyAtKey(key);
    QVERIFY(!doc_->IsModified());
    // Escape closes the box.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
}

void FindCompareTest::findNextWalksOnAndWraps() {
    Apply(kEntries);
    FindCommands& finds = frame_->Finds();
    // F3 before anything was looked for opens the box.
    frame_->RunCommand(cmd::kEditFindNext);
    QVERIFY(finds.FindBox() != nullptr && finds.FindBox()->isVisible());

    // "Zebra" is in entries 02 and 07; the first hit is entry 02 (element 1).
    QVERIFY(finds.FindNext(QStringLiteral("Zebra")));
    VerifyAtKey(Key(SettingId::Name, 1));
    frame_->RunCommand(cmd::kEditFindNext);
    VerifyAtKey(Key(SettingId::Name, 6));
    const QString second = frame_->StatusPanes()->currentMessage();
    // The second of the two hits reports its place as "2 of 2: " before the cell text.
    QVERIFY2(second.startsWith(QStringLiteral("2 of 2: ")), qPrintable(second));
    frame_->RunCommand(cmd::kEditFindNext);
    // A third Find Next wraps round to the first hit, and the status then starts with text 5365.
    VerifyAtKey(Key(SettingId::Name, 1));
    QVERIFY(frame_->StatusPanes()->currentMessage().startsWith(Lang(5365)));

    // Nothing found: said plainly, and the current cell stays.
    QVERIFY(!finds.FindNext(QStringLiteral("no such text")));
    // Text 5364 is formatted with the searched text, and the box's note repeats the status
    // message.
    QCOMPARE(frame_->StatusPanes()->currentMessage(),
             QString::fromStdU16String(FormatLangText(5364, u"no such text")));
    QCOMPARE(finds.FindBox()->findChild<QLabel*>(QStringLiteral("findNote"))->text(),
             frame_->StatusPanes()->currentMessage());
    VerifyAtKey(Key(SettingId::Name, 1));
}

void FindCompareTest::compareWithFile() {
    // The other file: entries and a changed TAC; this document: three settings otherwise.
    Apply(kEntries);
    QCOMPARE(doc_->SetTac(0, u"off"), 1);
    const QString other = temp_->filePath(QStringLiteral("other.ini"));
    QVERIFY(SaveConfigurationFile(*doc_, std::filesystem::path(other.toStdU16String())).Saved());
    Apply(QStringLiteral("tac_01=on;%1=Zebra West;%2=Smith, \"K\"")
              .arg(Key(SettingId::Name, 1), Key(SettingId::Name, 3)));
    // Kept to prove that comparing reads the file without loading it into this document.
    const std::u16string before = doc_->GetName(0, 1);

    SetNextFileName(other);
    frame_->RunCommand(cmd::kFileCompare);
    CDlgCompare* dialog = frame_->Compares().CompareDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QTableWidget* table = dialog->Table();
    QStringList rows;
    // Each row is rebuilt as key (column 3), this document (column 1) and file (column 2); column
    // 0 holds the setting's label.
    for (int row = 0; row < table->rowCount(); ++row) {
        rows << QStringLiteral("%1|%2|%3")
                    .arg(table->item(row, 3)->text(), table->item(row, 1)->text(),
                         table->item(row, 2)->text());
    }
    // In the order of the configuration text.
    const QStringList expected{"tac_01|on|off", Key(SettingId::Name, 1) + "|Zebra West|Zebra North",
                               Key(SettingId::Name, 3) + "|Smith, \"K\"|Smith, \"J\""};
    QVERIFY2(rows == expected, qPrintable(rows.join(u'\n')));
    QCOMPARE(doc_->GetName(0, 1), before);
    // A list entry is named by its screen and its cell.
    const QString label = table->item(1, 0)->text();
    // A list entry's label is text 2431 with a colon and ends with its entry number as three
    // digits: element 1 is " 002".
    QVERIFY2(label.startsWith(Lang(2431) + u':') && label.endsWith(QStringLiteral(" 002")),
             qPrintable(label));

    // Go To on the second row, by button and by double-click.
    table->selectRow(1);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("goTo")), Qt::LeftButton);
    VerifyAtKey(Key(SettingId::Name, 1));
    table->selectRow(0);
    // The signal is emitted directly instead of simulating a mouse double-click on the table's
    // viewport.
    emit table->cellDoubleClicked(0, 0);
    VerifyAtKey(QStringLiteral("tac_01"));

    // Export CSV: UTF-8 with a byte order mark, quoted where needed, CR LF.
    const QString csv = temp_->filePath(QStringLiteral("diff.csv"));
    SetNextFileName(csv);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The three bytes are the UTF-8 byte order mark; the text is read after them.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // Splitting on CR LF after the final line end leaves an empty last piece, so 1 heading plus 3
    // rows gives 5.
    QCOMPARE(lines.size(), 5);  // heading, three rows, the empty text after the last line end
    QCOMPARE(lines[0], QStringLiteral("Setting,This Document,File,Key"));
    // Fields with a comma are quoted and inner quotes doubled: Smith, "K" becomes "Smith, ""K""".
    QCOMPARE(lines[3], QStringLiteral("%1,\"Smith, \"\"K\"\"\",\"Smith, \"\"J\"\"\",%2")
                           .arg(table->item(2, 0)->text(), Key(SettingId::Name, 3)));
    QVERIFY(lines[4].isEmpty());
}

void FindCompareTest::compareWithEqualOrUnreadableFile() {
    const QString same = temp_->filePath(QStringLiteral("same.ini"));
    // The file is saved from the untouched document, so comparing it finds no difference.
    QVERIFY(SaveConfigurationFile(*doc_, std::filesystem::path(same.toStdU16String())).Saved());
    SetNextFileName(same);
    frame_->RunCommand(cmd::kFileCompare);
    QVERIFY(frame_->Compares().CompareDialog() == nullptr);
    // No dialog opens; a single message, text 5376, names the file with the platform's native
    // separators.
    QCOMPARE(MessageTexts(), QStringList{QString::fromStdU16String(FormatLangText(
                                 5376, QDir::toNativeSeparators(same).toStdU16String()))});

    // Cleared so the count below covers only the missing-file case.
    ClearShownMessages();
    SetNextFileName(temp_->filePath(QStringLiteral("missing.ini")));
    frame_->RunCommand(cmd::kFileCompare);
    QCOMPARE(ShownMessages().size(), size_t{1});
    QCOMPARE(ShownMessages()[0].icon, MessageIcon::Error);
    QVERIFY(frame_->Compares().CompareDialog() == nullptr);
}

void FindCompareTest::compareWithRadio() {
    // Port 0 lets the system pick a free port; radio.Port() reports the one actually bound, which
    // the connection then uses.
    radiosim::RadioSimulator radio({});
    std::string error;
    QVERIFY2(radio.StartTcp("127.0.0.1", 0, error), error.c_str());
    ConnectionSettings& connection = frame_->Connection();
    connection.tcpEnable = true;
    connection.tcpAddress = u"127.0.0.1";
    connection.tcpPort = radio.Port();
    // The document's TAC differs from the simulated radio's, and that is the only difference
    // expected below.
    QCOMPARE(doc_->SetTac(0, u"off"), 1);

    frame_->RunCommand(cmd::kCloneCompare);

    // Exactly one read from the radio, with no error or other message shown.
    QCOMPARE(radio.Stats().readsCompleted, 1u);
    QVERIFY2(ShownMessages().empty(), qPrintable(MessageTexts().join(u'\n')));
    CDlgCompare* dialog = frame_->Compares().CompareDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->Table()->rowCount(), 1);
    QCOMPARE(dialog->Table()->item(0, 3)->text(), QStringLiteral("tac_01"));
    // For a radio comparison, column 2's heading is text 5372 instead of the file heading.
    QCOMPARE(dialog->Table()->horizontalHeaderItem(2)->text(), Lang(5372));
    // The read went into a document of its own.
    QCOMPARE(doc_->GetTac(0), u"off");
    QVERIFY(doc_->IsModified());
}

// QTEST_MAIN creates the application object and runs the slots; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FindCompareTest)
#include "FindCompareTest.moc"
