/*
 * Checks the row clipboard of the ID list screen: the tab-separated text that rows are written to
 * and read from, Ctrl+C on a range of selected grid rows, and Ctrl+V into the document from the
 * current row and column. Each test function gets a fresh CloneSoftDoc and screen from init, with
 * dialogs in their test mode so the messages a paste raises are collected by pelion::ui and
 * compared rather than shown. The language file is loaded once for the suite, so expected
 * clipboard text and messages are built from the same texts the screen uses. Paste results are
 * read back from both the document's stored settings and the screen's cells.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <filesystem>
#include <memory>

#include "ScreenTestSupport.h"
#include "lang/LangText.h"
#include "ui/screenapi/NodeIds.h"
#include "ui/screenbase/RowClipboard.h"

using pelion::CListViewBase;
using pelion::CloneSoftDoc;
using pelion::test::ApplySettings;
using pelion::test::Stored;

namespace {

using Rows = std::vector<QStringList>;

// Language texts are UTF-16 strings; this turns one into a QString for comparison with clipboard
// and message text.
QString Lang(uint32_t id) {
    return QString::fromStdU16String(pelion::GetLangText(id));
}

// The ID list screen: entry e in grid row e + 1, columns type, ID and name.
constexpr int kTypeColumn = 1;
constexpr int kIdColumn = 2;
constexpr int kNameColumn = 3;

// One line of the paste's message: row, column caption, value, reason.
QString Refusal(const QString& row, uint32_t captionId, const QString& value,
                const QString& reason) {
    // Builds the expected line from language template 5325 with four arguments in this order, so a
    // test can state a refusal as row, caption id, value and reason.
    return QString::fromStdU16String(
        pelion::FormatLangText(5325, row.toStdU16String(), pelion::GetLangText(captionId),
                               value.toStdU16String(), reason.toStdU16String()));
}

// The one message of a paste that did not take every value.
QString NotAll(const QStringList& lines) {
    // The heading text, a blank line, then one refusal or other report per line; a paste shows
    // this as a single message box.
    return Lang(5324) + QStringLiteral("\n\n") + lines.join(u'\n');
}

}  // namespace

// Registers Rows as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Rows)

class RowClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tsvRoundTrip_data();
    void tsvRoundTrip();
    void copySelectedRows();
    void paste_data();
    void paste();

  private:
    // Owns the document; each test gets a new one in init and loses it in cleanup.
    std::unique_ptr<CloneSoftDoc> doc_;
    // Owns what OpenScreen created; it is reset before doc_ in cleanup so the screen goes before
    // the document it was opened on.
    std::unique_ptr<pelion::SettingScreen> made_;
    // Filled in by OpenScreen and not owned; it is only valid while made_ holds the screen.
    CListViewBase* screen_ = nullptr;
};

void RowClipboardTest::initTestCase() {
    // The texts must load, with LoadLangFile returning 0, or every Lang() expectation below would
    // be wrong.
    const QString file = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    QCOMPARE(pelion::LoadLangFile(std::filesystem::path(file.toStdU16String())), 0);
}

void RowClipboardTest::init() {
    pelion::ui::SetDialogsForTesting(true);
    doc_ = std::make_unique<CloneSoftDoc>();
    // OpenScreen sets screen_ through its last argument, so the check below fails the test
    // function when the ID list node yields no list view.
    made_ = pelion::test::OpenScreen(pelion::kNodeIdList, *doc_, screen_);
    QVERIFY(screen_ != nullptr);
}

void RowClipboardTest::cleanup() {
    made_.reset();
    doc_.reset();
    pelion::ui::SetDialogsForTesting(false);
}

void RowClipboardTest::tsvRoundTrip_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("tsv");

    // Every row ends with CR LF, including the last, and an empty field is just nothing between
    // two tabs.
    QTest::newRow("plain fields, an empty one")
        << Rows{{"Individual", "00012", "Alpha"}, {"", "", ""}}
        << "Individual\t00012\tAlpha\r\n\t\t\r\n";
    // A field holding a quote is wrapped in quotes and each inner quote is doubled: Say "hi"
    // becomes "Say ""hi""".
    QTest::newRow("quotes are doubled inside quotes")
        << Rows{{"Say \"hi\"", "x"}} << "\"Say \"\"hi\"\"\"\tx\r\n";
    // CR LF and tab would otherwise end the field or the row, so fields holding them are quoted
    // with their content kept as is.
    QTest::newRow("a line break or tab is quoted")
        << Rows{{"Two\r\nlines", "a\tb"}} << "\"Two\r\nlines\"\t\"a\tb\"\r\n";
}

void RowClipboardTest::tsvRoundTrip() {
    QFETCH(Rows, rows);
    QFETCH(QString, tsv);

    // Writing and then reading must give back the same rows, so one table row tests both RowsToTsv
    // and ReadTsv.
    QCOMPARE(pelion::RowsToTsv(rows), tsv);
    const pelion::DelimitedText read = pelion::ReadTsv(tsv);
    QVERIFY(read.Ok());
    Rows back;
    // ReadTsv yields UTF-16 fields per record; they are turned back into QStringLists so the whole
    // table compares in one QCOMPARE.
    for (const pelion::DelimitedRecord& record : read.records) {
        QStringList fields;
        for (const std::u16string& field : record.fields)
            fields.append(QString::fromStdU16String(field));
        back.push_back(fields);
    }
    QCOMPARE(back, rows);
}

void RowClipboardTest::copySelectedRows() {
    // Only entries 1 and 2 are filled, so entry 3 stays free and must copy as a row of empty
    // fields.
    ApplySettings(*doc_,
                  "id_type_01_01=indi;id_01_01=12;name_01_01=Alpha;"
                  "id_type_01_02=group;id_01_02=3;name_01_02=Say \"hi\"");
    screen_->RefreshFromDocument();
    // A known text on the clipboard first, so a copy that wrote nothing cannot pass by leaving an
    // old value that happens to match.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Entries 1 to 3, the last one free, selected by a click and a Shift+click; Ctrl+C copies
    // the rows, not the current cell.
    const auto cellCentre = [this](int row) {
        // Grid row r holds entry r - 1, so clicking rows 2 to 4 selects entries 1 to 3; the type
        // column is used only as a spot to click.
        return screen_->visualRect(screen_->model()->index(row, kTypeColumn)).center();
    };
    // The plain click sets the anchor and the Shift+click extends the selection, giving three
    // whole rows.
    QTest::mouseClick(screen_->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2));
    QTest::mouseClick(screen_->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(4));
    QTest::keyClick(screen_, Qt::Key_C, Qt::ControlModifier);
    // Lets the key press and the clipboard change be handled before the clipboard is read.
    QCoreApplication::processEvents();

    // The copy shows the screen's texts, not the stored ones: indi becomes Lang(2535), 12 becomes
    // 00012, and the quoted name is quoted and doubled as in tsvRoundTrip.
    QCOMPARE(QApplication::clipboard()->text(), Lang(2535) + "\t00012\tAlpha\r\n" + Lang(2533) +
                                                    "\t00003\t\"Say \"\"hi\"\"\"\r\n" + "\t\t\r\n");
}

void RowClipboardTest::paste_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");  // empty: none

    const QString individual = Lang(2535);
    const QString group = Lang(2533);
    // The reason line for the refused 70000 in the first table row; it comes from template 8710
    // formatted with the two numbers shown.
    const QString idRefused = QString::fromStdU16String(pelion::FormatLangText(8710, 1u, 60000u));

    // As a spreadsheet puts it on the clipboard: CR LF, a quoted field with "" in it, an ID out
    // of range in the middle and a tab inside a quoted name; the other values are kept.
    QTest::newRow("spreadsheet rows with refused values")
        << "" << 2 << kTypeColumn
        << individual + "\t12\tAlpha\r\n" + group + "\t70000\t\"Say \"\"hi\"\"\"\r\n" + individual +
               "\t5\t\"Tab\there\"\r\n"
        << "id_type_01_01=indi;id_01_01=00012;name_01_01=Alpha;"
           "id_type_01_02=group;id_01_02=00001;name_01_02=Say \"hi\";"
           "id_type_01_03=indi;id_01_03=00005;name_01_03=00001"
        << NotAll({Refusal("002", 8704, "70000", idRefused),
                   Refusal("003", 8702, "Tab here", Lang(5326))});
    // Row 501 is entry 500, so only the first pasted line fits; the report shows the line break of
    // "Two\nlines" as a space, and the second line is reported by template 5331 rather than
    // stored.
    QTest::newRow("a quoted line break, rows beyond the list")
        << "" << 501 << kTypeColumn
        << individual + "\t7\t\"Two\nlines\"\r\n" + group + "\t8\tLost\r\n"
        << "id_type_01_500=indi;id_01_500=00007;name_01_500=00001"
        << NotAll({Refusal("500", 8702, "Two lines", Lang(5327)),
                   QString::fromStdU16String(pelion::FormatLangText(5331, 1u))});
    // Narrower than the list: from the current column; entry 2 is free, its name locked.
    QTest::newRow("from the current column")
        << "id_type_01_01=indi;name_01_01=Alpha" << 2 << kNameColumn << "Beta\r\nGamma\r\n"
        << "name_01_01=Beta;id_type_01_02=;name_01_02=00001"
        << NotAll({Refusal("002", 8702, "Gamma", Lang(5328))});
    // Extra lies past the name column, the last one, so only Alpha is stored and the message
    // reports the dropped value through template 5332.
    QTest::newRow("values beyond the last column")
        << "id_type_01_01=indi" << 2 << kNameColumn << "Alpha\tExtra"
        << "name_01_01=Alpha"
        << NotAll({QString::fromStdU16String(pelion::FormatLangText(5332, u"001", 1u))});
    // Entry 1 already holds these values and entry 2 is free, so pasting the same texts and an
    // empty row stores nothing new and raises no message.
    QTest::newRow("unchanged values are no refusal")
        << "id_type_01_01=indi;id_01_01=12;name_01_01=Alpha" << 2 << kTypeColumn
        << individual + "\t00012\tAlpha\r\n\t\t\r\n"
        << "id_type_01_01=indi;id_01_01=00012;id_type_01_02=" << QString();
    // Row -1 selects no entry, so nothing is stored and the only message is Lang(5320).
    QTest::newRow("no row of the list selected")
        << "" << -1 << kTypeColumn << individual + "\t12\tAlpha"
        << "id_type_01_01=" << Lang(5320);
    // The second line opens a quote that never closes; neither line is stored, not even the
    // complete first one, so a reading error stops the paste before any value is written.
    QTest::newRow("unterminated quote")
        << "" << 2 << kTypeColumn << individual + "\t12\r\n" + group + "\t3\t\"Open"
        << "id_type_01_01=;id_type_01_02="
        << QString::fromStdU16String(pelion::FormatLangText(5322, 2u));
}

void RowClipboardTest::paste() {
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    ApplySettings(*doc_, settings);
    screen_->RefreshFromDocument();
    // Row and column together give where the paste starts: the selected row's entry and the
    // current column.
    screen_->SelectRow(row);
    screen_->SetCurColumn(column);
    // Messages left by earlier steps would otherwise count as this paste's message.
    pelion::ui::ClearShownMessages();
    // Ctrl+V pastes what the clipboard holds.
    QApplication::clipboard()->setText(text);
    // The paste raises any message through the dialog layer in test mode, where it is recorded for
    // ShownMessages.
    QTest::keyClick(screen_, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();

    // Each key=value pair is checked on its own; an empty value after = asserts that the key
    // stores nothing, as id_type_01_02= does for a free entry.
    for (const QString& pair : stored.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        // The key is rebuilt with its stored value so a failure prints the whole pair that
        // differed.
        QCOMPARE(key + u'=' + Stored(*doc_, key), pair);
    }
    QStringList shown;
    for (const pelion::ui::ShownMessage& box : pelion::ui::ShownMessages())
        shown.append(box.text);
    // A paste shows at most one message: none for the empty column value, otherwise exactly the
    // expected text.
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    // The cells show what the document holds.
    if (row >= 2) {
        // Grid row r maps to document index r - 2, so row 2 reads entry index 0 and row 501 reads
        // index 499; a free entry must show an empty ID cell.
        QCOMPARE(screen_->GetCellText(row, kIdColumn),
                 doc_->GetIdType(0, row - 2).empty()
                     ? QString()
                     : QString::fromStdU16String(doc_->GetId(0, row - 2)));
    }
}

QTEST_MAIN(RowClipboardTest)
#include "RowClipboardTest.moc"
