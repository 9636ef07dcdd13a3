/*
 * Checks the address book screens against the document. The settings screen has a list switch, a
 * top entry and an all-call display row. The ID list screen holds 500 entries, each with type, ID
 * and name columns. Each test writes "key=value" settings into the fixture's document, opens a
 * screen by node id and drives it through editors or key clicks. It then compares the cells with
 * what the document stores. Qt Test runs each row of a *_data slot as its own case, with init
 * calling SetUpCase before every row. Several cases also refresh the screen with ShowScreen and
 * check that the cells stay the same, so what a commit shows must be what the document holds.
 */
#include <QComboBox>
#include <QFontMetrics>
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "screens/IdEntryText.h"
#include "ui/dialog/Dialogs.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
using pelion::CloneSoftDoc;
namespace test = pelion::test;
namespace dialogs = pelion::ui;

namespace {

// The texts the address book tests compare with, worded so that arguments show.
constexpr std::u16string_view kAddressBookTexts =
    u"2502\tOff\n2503\tOn\n"
    u"2531\tAll\n2533\tGroup\n2535\tIndividual\n2537\tTalk group\n2539\tTelephone\n"
    u"2580\tNo.%03u: %s (G %s)\n2581\tNo.%03u: %s (I %s)\n2582\tNo.%03u: %s (TG %s)\n"
    u"2583\tNo.%03u: %s (T %s)\n2584\tNo.%03u: \n"
    u"8701\tEntries\n8702\tName\n8703\tType\n8704\tID or number\n"
    u"8710\tID from %u to %u\n8711\tName needed\n8712\tBad number\n8713\tName too long\n";

// Grid rows of the ID list screen: entry e (0-based) is in row e + 2.
constexpr int kFirstEntryRow = 2;
// Entry 500 sits in row 501, so with the title and caption rows the grid has 502 rows, as
// listLayout checks.
constexpr int kLastEntryRow = 501;

// Every "key=value" of `expected` holds in the document.
void CompareStored(const CloneSoftDoc& doc, const QString& expected) {
    // Empty pairs are skipped, so an empty expectation checks nothing. A trailing ';' adds
    // nothing, and a pair such as "id_type_01_02=" expects an empty stored value.
    for (const QString& pair : expected.split(u';', Qt::SkipEmptyParts)) {
        const auto parts = pair.split(u'=');
        // Only the text before the first '=' is the key, while the whole pair is the expected
        // text. So a value that holds '=' still compares, and a failing comparison prints the key
        // next to both values.
        QCOMPARE(parts.at(0) + u'=' + test::Stored(doc, parts.at(0)), pair);
    }
}

// What the entry row shows in its type, ID and name columns, "|"-separated.
QString EntryRowText(const CListViewBase& screen, int row) {
    // Column 0, the entry number, and column 4 are left out. A freed entry therefore reads "||".
    return QStringList{screen.GetCellText(row, 1), screen.GetCellText(row, 2),
                       screen.GetCellText(row, 3)}
        .join(u'|');
}

}  // namespace

// initTestCase runs once for the suite, init runs before every test function and every data row,
// and each *_data slot supplies the rows its namesake fetches.
class AddressBookScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // The text table is handed over once for every case in the suite.
    void initTestCase() { SetUpSuite({kAddressBookTexts}); }
    void init() { SetUpCase(); }

    void optionRules_data();
    void optionRules();
    void topEntryChoices();
    void listLayout();
    void listEditors_data();
    void listEditors();
    void listCommit_data();
    void listCommit();
    void listNavigation_data();
    void listNavigation();
};

// --- Address book settings ---

void AddressBookScreensTest::optionRules_data() {
    // On this screen row 1 is the list switch, row 2 the top entry and row 3 the all-call display,
    // each with its value in column 1.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");  // the row edited; 0: only the refresh
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("topShown");
    QTest::addColumn<bool>("topEditable");
    QTest::addColumn<QString>("allCallShown");
    QTest::addColumn<bool>("allCallEditable");

    // Through "No.%03u: %s (I %s)", entry 12 named Car with ID 42 reads "No.012: Car (I 00042)".
    // The entry number is padded to three digits and the ID to five.
    const QString entry12 = "id_type_01_12=indi;name_01_12=Car;id_01_12=42";
    // With the list off, rows 2 and 3 are blank and locked even though a top entry and an all-call
    // value are stored.
    QTest::newRow("list off") << "sel_01=off;id_list_top_01=12;all_call_disp_01=off" << 0 << ""
                              << ""
                              << "" << false << "" << false;
    // With no top entry stored, row 2 shows All and the all-call row shows On but cannot be
    // edited.
    QTest::newRow("list on, no top entry") << "sel_01=on" << 0 << ""
                                           << ""
                                           << "All" << true << "On" << false;
    // A real top entry makes the all-call row editable.
    QTest::newRow("list on, top entry 12")
        << "sel_01=on;id_list_top_01=12;all_call_disp_01=off;" + entry12 << 0 << ""
        << ""
        << "No.012: Car (I 00042)" << true << "Off" << true;
    // Entry 3 is free, so it shows only "No.003: ". The commit changes sel_01 alone.
    QTest::newRow("switching the list on") << "sel_01=off;id_list_top_01=3" << 1 << "On"
                                           << "sel_01=on;id_list_top_01=3"
                                           << "No.003: " << true << "On" << true;
    // Switching the list off leaves the stored top entry and all-call value untouched, while both
    // rows go blank.
    QTest::newRow("switching the list off keeps the top entry")
        << "sel_01=on;id_list_top_01=3;all_call_disp_01=off" << 1 << "Off"
        << "sel_01=off;id_list_top_01=3;all_call_disp_01=off"
        << "" << false << "" << false;
    // Choosing an entry stores its number and also sets the all-call display on.
    QTest::newRow("choosing entry 12") << "sel_01=on;" + entry12 << 2 << "No.012: Car (I 00042)"
                                       << "id_list_top_01=12;all_call_disp_01=on"
                                       << "No.012: Car (I 00042)" << true << "On" << true;
    // A free entry can be the top entry; 500, the last one, is stored as is.
    QTest::newRow("choosing a free entry") << "sel_01=on" << 2 << "No.500: "
                                           << "id_list_top_01=500"
                                           << "No.500: " << true << "On" << true;
    // The top entry 0 makes the document show "All" in the list again.
    QTest::newRow("choosing All again")
        << "sel_01=on;id_list_top_01=12;all_call_disp_01=off" << 2 << "All"
        << "id_list_top_01=0;all_call_disp_01=on"
        << "All" << true << "On" << false;
    // Hiding All writes only all_call_disp_01, and top entry 7 stays stored.
    QTest::newRow("hiding All") << "sel_01=on;id_list_top_01=7" << 3 << "Off"
                                << "all_call_disp_01=off;id_list_top_01=7"
                                << "No.007: " << true << "Off" << true;
}

// Settings are applied before Open, so the screen is built from them. A row of 0 skips the commit
// and checks only the first display.
void AddressBookScreensTest::optionRules() {
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(pelion::kNodeAddressBook);
    QVERIFY(screen != nullptr);
    // Rows other than 0 commit the chosen text through that row's editor before anything is
    // compared.
    if (row != 0) QVERIFY(test::CommitThroughEditor(*screen, row, chosen));
    CompareStored(*doc_, stored);
    QTEST(screen->GetCellText(2, 1), "topShown");
    QTEST(screen->IsCellEditable(2, 1), "topEditable");
    QTEST(screen->GetCellText(3, 1), "allCallShown");
    QTEST(screen->IsCellEditable(3, 1), "allCallEditable");
    // None of these cases may show a message.
    QVERIFY(dialogs::ShownMessages().empty());

    // A refresh shows the same.
    screen->ShowScreen();
    QTEST(screen->GetCellText(2, 1), "topShown");
    QTEST(screen->IsCellEditable(3, 1), "allCallEditable");
}

// Entries 1 to 4 cover the four types and entry 500 the upper end; every other entry stays free.
void AddressBookScreensTest::topEntryChoices() {
    test::ApplySettings(*doc_,
                        "sel_01=on;"
                        "id_type_01_01=indi;name_01_01=Alpha;id_01_01=1;"
                        "id_type_01_02=group;name_01_02=Bravo;id_01_02=20;"
                        "id_type_01_03=user_group;name_01_03=Charlie;id_01_03=300;"
                        "id_type_01_04=tel;name_01_04=Delta;number_01_04=0312#;id_01_04=4;"
                        "id_type_01_500=indi;name_01_500=Last;id_01_500=60000");
    CListViewBase* screen = Open(pelion::kNodeAddressBook);
    QVERIFY(screen != nullptr);
    QWidget* editor = test::OpenEditor(*screen, 2);
    const QStringList choices = test::ComboChoices(editor);
    // 501 choices: All at index 0, then entries 1 to 500, so entry n is at index n.
    QCOMPARE(choices.size(), 501);
    // Each type has its own tag: I, G, TG or T. A telephone entry shows its number 0312#, not its
    // ID 4. A free entry shows only its number.
    QCOMPARE(choices.mid(0, 6),
             (QStringList{"All", "No.001: Alpha (I 00001)", "No.002: Bravo (G 00020)",
                          "No.003: Charlie (TG 00300)", "No.004: Delta (T 0312#)", "No.005: "}));
    QCOMPARE(choices.at(500), QStringLiteral("No.500: Last (I 60000)"));
    // The choice of the stored top entry (none) is the one selected.
    QCOMPARE(qobject_cast<QComboBox*>(editor)->currentIndex(), 0);
    // Cancelled so that nothing is stored before the next step.
    test::CancelEditor(editor);

    // The entries are read afresh at every opening; the cell follows at the next refresh.
    test::ApplySettings(*doc_, "id_type_01_04=;id_list_top_01=4");
    // Clearing entry 4's type frees it, and the next opening of the editor lists it without name
    // or tag.
    editor = test::OpenEditor(*screen, 2);
    QCOMPARE(test::ComboChoices(editor).at(4), QStringLiteral("No.004: "));
    test::CancelEditor(editor);
    // The cell shows the stored top entry 4 only after ShowScreen reads the document again.
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(2, 1), QStringLiteral("No.004: "));
    // Called with -1, IdEntryText gives an empty string.
    QCOMPARE(QString::fromStdU16String(pelion::IdEntryText(*doc_, 0, -1)), QString());
}

// --- ID list ---

void AddressBookScreensTest::listLayout() {
    test::ApplySettings(*doc_, "id_type_01_01=indi");
    CListViewBase* screen = Open(pelion::kNodeIdList);
    QVERIFY(screen != nullptr);
    // 502 rows: the title, the captions and entries 1 to 500.
    QCOMPARE(screen->RowCount(), 502);
    QCOMPARE(screen->ColumnCount(), 5);
    // Columns 1 to 4 must match these widths exactly; column 0 only has a lower bound.
    const int widths[] = {40, 150, 360, 300, 300};
    // The number column grows where the grid's font needs more room for "500".
    QVERIFY(screen->columnWidth(0) >= widths[0]);
    QVERIFY(screen->columnWidth(0) >=
            QFontMetrics(screen->CellFont(0)).horizontalAdvance(QStringLiteral("500")));
    for (int col = 1; col < 5; ++col)
        QCOMPARE(screen->columnWidth(col), widths[col]);
    QCOMPARE(screen->GetCellText(0, 0), QStringLiteral("Entries"));
    // The title in row 0 spans all five columns.
    QCOMPARE(screen->GetCellSpan(0, 0), 5);
    const QStringList captions{"", "Type", "ID or number", "Name", ""};
    for (int col = 0; col < 5; ++col) {
        QCOMPARE(screen->GetCellText(1, col), captions[col]);
        QVERIFY(!screen->IsCellEditable(1, col));
    }
    // Entry numbers are padded to three digits: entry 1 reads "001".
    QCOMPARE(screen->GetCellText(kFirstEntryRow, 0), QStringLiteral("001"));
    QCOMPARE(screen->GetCellText(kLastEntryRow, 0), QStringLiteral("500"));
    // The number column and the last column are never editable, even for an entry in use.
    QVERIFY(!screen->IsCellEditable(kFirstEntryRow, 0));
    QVERIFY(!screen->IsCellEditable(kFirstEntryRow, 4));
    // The screen starts on the first entry's type.
    QCOMPARE(screen->GetFocusedSelectedRow(), kFirstEntryRow);
    QCOMPARE(screen->CurColumn(), 1);

    // Help follows the column, whatever the row.
    const char* pages[] = {nullptr, "id_type.htm", "id.htm", "name.htm"};
    for (int col = 1; col <= 3; ++col) {
        screen->SetCurColumn(col);
        for (int row : {kFirstEntryRow, kLastEntryRow}) {
            screen->SelectRow(row);
            // QVERIFY2 prints the actual URL when the suffix does not match.
            QVERIFY2(screen->GetHelpUrl().endsWith(QLatin1String(pages[col])),
                     qPrintable(screen->GetHelpUrl()));
        }
    }
}

// "list" expects a QComboBox with the given choices. "edit" expects a KGridListCtrlEdit with the
// given limits. "none" expects that no editor opens.
void AddressBookScreensTest::listEditors_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("editor");  // "list", "edit" or "none"
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWideBytes");
    QTest::addColumn<bool>("asciiOnly");

    // The type list starts with an empty choice, which listCommit shows frees the entry.
    const QStringList types{"", "Individual", "Group", "Talk group", "Telephone"};
    const QString digits = "0123456789";
    QTest::newRow("type of a free entry")
        << "" << kFirstEntryRow << 1 << "list" << types << "" << 0 << 0 << false;
    QTest::newRow("type of the last entry")
        << "id_type_01_500=tel" << kLastEntryRow << 1 << "list" << types << "" << 0 << 0 << false;
    // An ID takes at most five ASCII digits, whatever type it belongs to.
    QTest::newRow("individual ID") << "id_type_01_01=indi" << kFirstEntryRow << 2 << "edit"
                                   << QStringList() << digits << 5 << 0 << true;
    QTest::newRow("talk group ID") << "id_type_01_500=user_group" << kLastEntryRow << 2 << "edit"
                                   << QStringList() << digits << 5 << 0 << true;
    // A telephone number also takes # and *, up to 31 characters.
    QTest::newRow("telephone number") << "id_type_01_01=tel" << kFirstEntryRow << 2 << "edit"
                                      << QStringList() << "0123456789#*" << 31 << 0 << true;
    // A name has no character set or character count, only a limit of 32 wide bytes.
    QTest::newRow("name") << "id_type_01_500=group" << kLastEntryRow << 3 << "edit" << QStringList()
                          << "" << 0 << 32 << false;
    // A free entry has no ID or name editor; only its type can be chosen.
    QTest::newRow("ID of a free entry")
        << "" << kFirstEntryRow << 2 << "none" << QStringList() << "" << 0 << 0 << false;
    QTest::newRow("name of a free entry")
        << "" << kLastEntryRow << 3 << "none" << QStringList() << "" << 0 << 0 << false;
    QTest::newRow("entry number") << "id_type_01_01=indi" << kFirstEntryRow << 0 << "none"
                                  << QStringList() << "" << 0 << 0 << false;
    QTest::newRow("empty column") << "id_type_01_01=indi" << kFirstEntryRow << 4 << "none"
                                  << QStringList() << "" << 0 << 0 << false;
    // Caption row 1 never opens an editor.
    QTest::newRow("caption") << "" << 1 << 1 << "none" << QStringList() << "" << 0 << 0 << false;
}

// A "none" case ends once no editor opened; nothing else is checked.
void AddressBookScreensTest::listEditors() {
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, editor);
    QFETCH(QStringList, choices);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(pelion::kNodeIdList);
    QVERIFY(screen != nullptr);
    QWidget* opened = test::OpenEditor(*screen, row, column);
    if (editor == u"none") {
        QVERIFY(opened == nullptr);
        return;
    }
    if (editor == u"list") {
        QCOMPARE(test::ComboChoices(opened), choices);
        // The list opens on the value the cell shows.
        QCOMPARE(qobject_cast<QComboBox*>(opened)->currentText(), screen->GetCellText(row, column));
    } else {
        // qobject_cast yields null if the editor is of another class, which fails the next check.
        auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(opened);
        QVERIFY(edit != nullptr);
        QTEST(edit->m_strAllowedChars, "allowed");
        QTEST(edit->m_nMaxChars, "maxChars");
        QTEST(edit->m_nMaxWideBytes, "maxWideBytes");
        QTEST(edit->m_bAsciiOnly, "asciiOnly");
        QCOMPARE(edit->text(), screen->GetCellText(row, column));
    }
    // Cancelled so that opening an editor never writes to the document.
    test::CancelEditor(opened);
}

void AddressBookScreensTest::listCommit_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("stored");  // "key=value;…" that must hold afterwards
    QTest::addColumn<QString>("shown");   // type|ID|name of the row afterwards
    QTest::addColumn<bool>("inUse");      // ID and name can be entered afterwards
    QTest::addColumn<QString>("message");

    // Types: the row is filled again from the document.
    QTest::newRow("free to individual, first entry") << "" << kFirstEntryRow << 1 << "Individual"
                                                     << "id_type_01_01=indi;id_type_01_02="
                                                     << "Individual|00001|00001" << true << "";
    // Entry 7 is in row 8. Its neighbours 6 and 8 must stay free. The ID and name stored before
    // the type was set appear once the entry is in use.
    QTest::newRow("free to group, entry 7") << "id_01_07=77;name_01_07=Seven" << 8 << 1 << "Group"
                                            << "id_type_01_07=group;id_type_01_06=;id_type_01_08="
                                            << "Group|00077|Seven" << true << "";
    // A telephone entry's ID column shows its number 123#.
    QTest::newRow("free to telephone, last entry")
        << "number_01_500=123#;name_01_500=Office" << kLastEntryRow << 1 << "Telephone"
        << "id_type_01_500=tel;id_type_01_499="
        << "Telephone|123#|Office" << true << "";
    // The ID is kept, and rewritten as 00042, even though the ID column now shows the number.
    QTest::newRow("individual to telephone")
        << "id_type_01_10=indi;id_01_10=42;number_01_10=0312*#;name_01_10=Ten" << 11 << 1
        << "Telephone"
        << "id_type_01_10=tel;id_01_10=00042;number_01_10=0312*#"
        << "Telephone|0312*#|Ten" << true << "";
    // The number stays stored while the row goes back to showing ID 42 as 00042.
    QTest::newRow("telephone to talk group")
        << "id_type_01_10=tel;id_01_10=42;number_01_10=0312*#;name_01_10=Ten" << 11 << 1
        << "Talk group"
        << "id_type_01_10=user_group;number_01_10=0312*#"
        << "Talk group|00042|Ten" << true << "";
    // Freeing an entry empties its row; the document keeps the entry's fields.
    QTest::newRow("individual to free")
        << "id_type_01_10=indi;id_01_10=42;name_01_10=Ten" << 11 << 1 << ""
        << "id_type_01_10=;id_01_10=00042;name_01_10=Ten"
        << "||" << false << "";

    // IDs: stored with five digits; out of range refused with the range.
    QTest::newRow("ID normalised, first entry")
        << "id_type_01_01=indi" << kFirstEntryRow << 2 << "12"
        << "id_01_01=00012;id_01_02=00001"
        << "Individual|00012|00001" << true << "";
    // 60000 is the upper bound and is accepted.
    QTest::newRow("ID 60000, last entry") << "id_type_01_500=group" << kLastEntryRow << 2 << "60000"
                                          << "id_01_500=60000"
                                          << "Group|60000|00001" << true << "";
    // A refused ID leaves the old value in place and raises "ID from %u to %u" filled with 1 and
    // 60000.
    QTest::newRow("ID 0 refused") << "id_type_01_05=indi;id_01_05=5" << 6 << 2 << "0"
                                  << "id_01_05=00005"
                                  << "Individual|00005|00001" << true << "ID from 1 to 60000";
    // Talk groups have the same range as individuals.
    QTest::newRow("ID 60001 refused") << "id_type_01_05=user_group;id_01_05=5" << 6 << 2 << "60001"
                                      << "id_01_05=00005"
                                      << "Talk group|00005|00001" << true << "ID from 1 to 60000";
    // A duplicate ID is the document's to judge at writing; the screen stores it.
    QTest::newRow("ID of another entry")
        << "id_type_01_01=indi;id_01_01=9;id_type_01_02=indi" << 3 << 2 << "9"
        << "id_01_01=00009;id_01_02=00009"
        << "Individual|00009|00001" << true << "";

    // Telephone numbers go to the number, never to the ID.
    QTest::newRow("telephone number") << "id_type_01_03=tel" << 4 << 2 << "0123#*"
                                      << "number_01_03=0123#*;id_01_03=00001"
                                      << "Telephone|0123#*|00001" << true << "";
    // An empty telephone number is accepted, unlike an empty name.
    QTest::newRow("telephone number emptied")
        << "id_type_01_500=tel;number_01_500=55" << kLastEntryRow << 2 << ""
        << "number_01_500="
        << "Telephone||00001" << true << "";
    // Thirty-two digits exceed the editor's 31. The old number 55 stays and "Bad number" is shown.
    QTest::newRow("telephone number too long refused")
        << "id_type_01_03=tel;number_01_03=55" << 4 << 2 << QString(32, u'1') << "number_01_03=55"
        << "Telephone|55|00001" << true << "Bad number";

    // Names.
    QTest::newRow("name, first entry") << "id_type_01_01=indi" << kFirstEntryRow << 3 << "Alpha"
                                       << "name_01_01=Alpha;name_01_02=00001"
                                       << "Individual|00001|Alpha" << true << "";
    // At the 32-byte limit, 16 of these wide characters fit.
    QTest::newRow("name of 16 wide characters, last entry")
        << "id_type_01_500=tel" << kLastEntryRow << 3 << QString(16, QChar(0x30A2))
        << "name_01_500=" + QString(16, QChar(0x30A2)) << "Telephone||" + QString(16, QChar(0x30A2))
        << true << "";
    // An empty name is refused and the old one kept.
    QTest::newRow("empty name refused") << "id_type_01_04=group;name_01_04=Old" << 5 << 3 << ""
                                        << "name_01_04=Old"
                                        << "Group|00001|Old" << true << "Name needed";
    // Seventeen wide characters no longer fit in 32 bytes.
    QTest::newRow("name over 32 bytes refused") << "id_type_01_04=group;name_01_04=Old" << 5 << 3
                                                << QString(17, QChar(0x30A2)) << "name_01_04=Old"
                                                << "Group|00001|Old" << true << "Name too long";
}

// The order is settings, then clearing the modified flag, opening, committing and checking, then a
// refresh that must not change the row.
void AddressBookScreensTest::listCommit() {
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, entered);
    QFETCH(QString, stored);
    QFETCH(bool, inUse);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    // The flag is cleared after the settings, so any modification comes from the commit alone.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(pelion::kNodeIdList);
    QVERIFY(screen != nullptr);
    QVERIFY(test::CommitThroughEditor(*screen, row, entered, column));
    CompareStored(*doc_, stored);
    QTEST(EntryRowText(*screen, row), "shown");
    // The type column stays editable for every row, in use or free.
    QCOMPARE(screen->IsCellEditable(row, 1), true);
    QCOMPARE(screen->IsCellEditable(row, 2), inUse);
    QCOMPARE(screen->IsCellEditable(row, 3), inUse);

    // Checks the commit against the expected message, which is empty when none is wanted.
    test::CompareCommitOutcome(*doc_, message);

    // What the row shows is what the document holds.
    const QString afterCommit = EntryRowText(*screen, row);
    screen->ShowScreen();
    QCOMPARE(EntryRowText(*screen, row), afterCommit);
}

void AddressBookScreensTest::listNavigation_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");

    // Entries 1, 3 and 500 are in use; all others are free.
    const QString used = "id_type_01_01=indi;id_type_01_03=tel;id_type_01_500=group";
    // Modifiers are kept as ints to fit the column type; listNavigation turns them back with
    // fromInt.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    // Row 2 is entry 1, which is in use, so its ID follows its type.
    QTest::newRow("tab to the ID") << used << 2 << 1 << int(Qt::Key_Tab) << none << 2 << 2;
    QTest::newRow("tab from the name to the next type")
        << used << 2 << 3 << int(Qt::Key_Tab) << none << 3 << 1;
    // Row 3 (entry 2) is free, so Tab from its type skips its locked ID and name and lands on row
    // 4's type.
    QTest::newRow("tab past a free entry's ID and name")
        << used << 3 << 1 << int(Qt::Key_Tab) << none << 4 << 1;
    // Shift with Key_Tab and a bare Key_Backtab are both tested as backward moves.
    QTest::newRow("shift+tab back past a free entry")
        << used << 4 << 1 << int(Qt::Key_Tab) << shift << 3 << 1;
    // Back from free row 3 lands on the name, the last editable cell of entry 1.
    QTest::newRow("shift+tab into an entry in use")
        << used << 3 << 1 << int(Qt::Key_Backtab) << none << 2 << 3;
    // Backward moves stop at the first editable cell instead of wrapping.
    QTest::newRow("shift+tab stops at the first entry")
        << used << 2 << 1 << int(Qt::Key_Backtab) << none << 2 << 1;
    // Tab on entry 500's name stays put instead of wrapping to the top.
    QTest::newRow("tab stays on the last cell")
        << used << kLastEntryRow << 3 << int(Qt::Key_Tab) << none << kLastEntryRow << 3;
    QTest::newRow("right to the name") << used << 2 << 2 << int(Qt::Key_Right) << none << 2 << 3;
    // A free entry's type is its only editable cell, so Right does not move.
    QTest::newRow("right stops at a free entry's type")
        << used << 3 << 1 << int(Qt::Key_Right) << none << 3 << 1;
    QTest::newRow("left to the type") << used << 2 << 2 << int(Qt::Key_Left) << none << 2 << 1;
    // From row 2's ID, Down skips row 3, whose ID is locked, and lands on row 4's ID.
    QTest::newRow("down over free entries' IDs")
        << used << 2 << 2 << int(Qt::Key_Down) << none << 4 << 2;
    QTest::newRow("down through the types")
        << used << 2 << 1 << int(Qt::Key_Down) << none << 3 << 1;
    // The caption row is never reached; row 2 is the top.
    QTest::newRow("up stops below the captions")
        << used << 2 << 1 << int(Qt::Key_Up) << none << 2 << 1;
    // End goes to the last editable cell of the row: the name if the entry is in use, the type if
    // it is free.
    QTest::newRow("end of an entry in use") << used << 2 << 1 << int(Qt::Key_End) << none << 2 << 3;
    QTest::newRow("end of a free entry") << used << 3 << 1 << int(Qt::Key_End) << none << 3 << 1;
    // Entry 500 is in use, so its name is the last editable cell of the grid.
    QTest::newRow("ctrl+end to the last name")
        << used << 2 << 1 << int(Qt::Key_End) << ctrl << kLastEntryRow << 3;
    QTest::newRow("ctrl+home to the first type")
        << used << kLastEntryRow << 3 << int(Qt::Key_Home) << ctrl << 2 << 1;
}

// The key is sent to the screen widget itself. Afterwards no editor may be open, so moving never
// starts an edit.
void AddressBookScreensTest::listNavigation() {
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(pelion::kNodeIdList);
    QVERIFY(screen != nullptr);
    screen->SelectRow(row);
    screen->SetCurColumn(column);
    QTest::keyClick(screen, Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));
    QTEST(screen->GetFocusedSelectedRow(), "toRow");
    QTEST(screen->CurColumn(), "toColumn");
    QVERIFY(screen->Editor() == nullptr);
}

// QTEST_MAIN supplies main for this suite; the moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_MAIN(AddressBookScreensTest)
#include "AddressBookScreensTest.moc"
