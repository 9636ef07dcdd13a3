/*
 * Data-driven Qt tests for the option-key screen and the ten-key screen. Each case loads
 * semicolon-separated key=value settings into the fixture's document, opens a screen by node, and
 * checks what its value column shows and which cells can be edited. It also checks what a choice
 * or an entry commits to the document and which list choices and edit rules the editors offer. The
 * ten-key cases also check the row labels built from a text template. The shared texts are loaded
 * once per suite, and the fixture is set up again before every case.
 */
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// Node ids passed to Open, which opens the screen under test.
constexpr int kOptionKeys = pelion::kNodeOptionKeys;
constexpr int kTenKey = pelion::kNodeTenKey;

// The texts these screens show, worded so that arguments show.
constexpr std::u16string_view kKeyTexts =
    u"2502\tOff\n2503\tOn\n2531\tAll\n2533\tGroup\n2535\tIndividual\n2539\tTelephone\n"
    u"8964\tOne-touch\n8965\tMessage\n8966\tMessage edit\n8967\tDisconnect\n8968\tRx mute\n"
    u"8970\tEmergency\n8971\tCmd mic\n8972\tHorn\n8973\tAddress\n8982\tRemote monitor\n"
    u"8983\tSilent emergency\n"
    u"8980\tBad time\n8981\tID from %u to %u\n"
    u"8988\tKey %s type\n8989\tKey %s target\n8990\tTen-key one-touch\n8991\tID list\n";

// What a value cell offers: its text when it can be edited, "-" when it is disabled and empty,
// "-<text>" when it is disabled yet shows a text (never wanted).
QString CellState(const CListViewBase& screen, int row) {
    // Column 1 is the value column. An editable cell showing "Off" gives "Off", and a disabled
    // empty cell gives "-".
    const QString text = screen.GetCellText(row, 1);
    return screen.IsCellEditable(row, 1) ? text : u'-' + text;
}

// The states come back in the order of the rows. They are compared to the expected list as a
// whole, so a failure prints every row at once.
QStringList CellStates(const CListViewBase& screen, const QList<int>& rows) {
    QStringList states;
    for (const int row : rows)
        states.append(CellState(screen, row));
    return states;
}

// Both ends are included, so RowRange(1, 4) gives {1, 2, 3, 4}. When first is greater than last
// the list is empty.
QList<int> RowRange(int first, int last) {
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

// Builds the runs of identical expected states, such as the 24 disabled per-key rows of the
// ten-key screen.
QStringList Repeated(const QString& state, qsizetype count) {
    return QStringList(count, state);
}

}  // namespace

// QObject supplies the slots QtTest runs. The fixture supplies doc_ and Open, which every test
// uses.
class KeyScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // QtTest calls initTestCase once before any test, and calls init before every test function
    // and every data row.
    void initTestCase() { SetUpSuite({kKeyTexts}); }
    void init() { SetUpCase(); }

    // Each test has a _data partner, which QtTest runs first to build the named rows that QFETCH
    // reads.
    void rowsFollowTheDocument_data();
    void rowsFollowTheDocument();
    void rowsFollowAChoice_data();
    void rowsFollowAChoice();
    void listChoices_data();
    void listChoices();
    void editedValue_data();
    void editedValue();
    void messageChoicesAreReadOnOpening();
    void tenKeyLabelsNameTheKey_data();
    void tenKeyLabelsNameTheKey();
};

// An empty settings string means the document's defaults. The states use the notation of
// CellState.
void KeyScreensTest::rowsFollowTheDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("states");

    // Option keys: rows 1 to 4 are opt_key, 6 to 9 opt_key2, 11 to 14 opt_key3 (element 3),
    // 16 to 19 opt_emer (element 2).
    QTest::newRow("defaults") << kOptionKeys << "" << RowRange(1, 4)
                              << QStringList{"Off", "-", "-", "-"};
    // With the message function set, the one-touch type and ID rows are disabled. The message row
    // shows message 2 as " 2 : Hi", with the number right-aligned to two characters.
    QTest::newRow("message") << kOptionKeys << "opt_key_01=msg;opt_key_msg_idx_01=2;msg_01_02=Hi"
                             << RowRange(1, 4) << QStringList{"Message", "-", "-", " 2 : Hi"};
    // A stored individual ID of 123 is shown as five zero-padded digits, "00123".
    QTest::newRow("one-touch individual")
        << kOptionKeys
        << "opt_key2_01=onetouch;opt_key2_onetouch_id_type_01=indi;opt_key2_onetouch_id_01=123"
        << RowRange(6, 9) << QStringList{"One-touch", "Individual", "00123", "-"};
    // When no ID type is stored the type shows "All", and the ID row beside it is disabled.
    QTest::newRow("one-touch all") << kOptionKeys << "opt_key2_01=onetouch" << RowRange(6, 9)
                                   << QStringList{"One-touch", "All", "-", "-"};
    // A telephone target shows the stored number as it is, '#' included, from a key separate from
    // the one that holds the ID.
    QTest::newRow("one-touch telephone")
        << kOptionKeys
        << "opt_key3_01=onetouch;opt_key3_onetouch_id_type_01=tel;"
           "opt_key3_onetouch_number_01=0312#"
        << RowRange(11, 14) << QStringList{"One-touch", "Telephone", "0312#", "-"};
    // A two-digit message index fills the width, so it shows "10 : Help" with no leading space.
    QTest::newRow("emergency key")
        << kOptionKeys << "opt_emer_01=msg;opt_emer_msg_idx_01=10;msg_01_10=Help"
        << RowRange(16, 19) << QStringList{"Message", "-", "-", "10 : Help"};
    // A function that takes no target disables all three dependent rows.
    QTest::newRow("other function") << kOptionKeys << "opt_key_01=rem_moni" << RowRange(1, 4)
                                    << QStringList{"Remote monitor", "-", "-", "-"};
    // A stored time is not shown while auto release is off: the time row is disabled and empty.
    // The disconnect row shows On when it is not set.
    QTest::newRow("key options, release off") << kOptionKeys << "opt_key_rx_mute_auto_time_01=30"
                                              << RowRange(21, 23) << QStringList{"Off", "-", "On"};
    // With release on, the time row shows the stored 30, and the disconnect setting shows Off.
    QTest::newRow("key options, release on")
        << kOptionKeys
        << "opt_key_rx_mute_auto_rel_01=on;opt_key_rx_mute_auto_time_01=30;"
           "opt_key_disc_phone_01=off"
        << RowRange(21, 23) << QStringList{"On", "30", "Off"};

    // Ten-key: rows 4 + 2k and 5 + 2k are key k (0 to 9, * and #).
    const QStringList offWithKeysOff = QStringList{"Individual", "Off", "Off"} + Repeated("-", 24);
    // With call type none, rows 2 to 27 are all disabled even though the ten-key function is
    // one-touch. Only row 1 and the ID list search row 28 stay editable, giving 1 + 26 + 1 = 28
    // states.
    QTest::newRow("no call type") << kTenKey << "cmdmic_id_type_01=none;opt_tenkey_01=onetouch"
                                  << RowRange(1, 28)
                                  << QStringList{"Off"} + Repeated("-", 26) + QStringList{"Off"};
    QTest::newRow("ten-key defaults")
        << kTenKey << "" << RowRange(1, 28) << offWithKeysOff + QStringList{"Off"};
    // The checked rows are: 4/5 for key 0, whose type is unset, so Off and a disabled target; 6/7
    // for key 1, All with no target; and 22/23 for key 9. Then come 24/25 for *, 26/27 for #, and
    // 28 for the search. Unlike the option keys, an unset ten-key type shows Off, not All.
    QTest::newRow("ten-key one-touch")
        << kTenKey
        << "cmdmic_id_type_01=tel;tenkey_call_inhibit_01=on;tenkey_search_idlist_01=on;"
           "opt_tenkey_01=onetouch;"
           "opt_tenkey_onetouch_id_type_1_01=all;"
           "opt_tenkey_onetouch_id_type_9_01=indi;opt_tenkey_onetouch_id_9_01=9;"
           "opt_tenkey_onetouch_id_type_ast_01=tel;opt_tenkey_onetouch_number_ast_01=*1#;"
           "opt_tenkey_onetouch_id_type_num_01=group;opt_tenkey_onetouch_id_num_01=42"
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 22, 23, 24, 25, 26, 27, 28}
        << QStringList{"Telephone",  "On",    "Ten-key one-touch", "Off", "-",     "All",   "-",
                       "Individual", "00009", "Telephone",         "*1#", "Group", "00042", "On"};
    // The ID list function disables the per-key rows, even for key 0, which has a stored type.
    QTest::newRow("ten-key ID list")
        << kTenKey << "opt_tenkey_01=idlist;opt_tenkey_onetouch_id_type_0_01=tel" << RowRange(3, 5)
        << QStringList{"ID list", "-", "-"};
}

void KeyScreensTest::rowsFollowTheDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, states);

    // The settings go in before the screen opens, so these cases check what the screen shows when
    // it is first opened.
    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QCOMPARE(CellStates(*screen, rows), states);
    // A disabled row opens no editor.
    for (const int row : rows) {
        if (screen->IsCellEditable(row, 1)) continue;
        // The row number is the failure message, so a failing row can be told apart from the
        // others.
        QVERIFY2(test::OpenEditor(*screen, row) == nullptr, qPrintable(QString::number(row)));
    }
}

// A row starts from the settings and commits the text chosen in one cell. It then checks the token
// stored under key and the states of the given rows.
void KeyScreensTest::rowsFollowAChoice_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("states");

    // The message function comes with an already stored one-touch type (group) and ID (7).
    // Switching to one-touch must show these stored values, not defaults.
    const QString messageKey =
        "opt_key_01=msg;opt_key_msg_idx_01=2;msg_01_02=Hi;"
        "opt_key_onetouch_id_type_01=group;opt_key_onetouch_id_01=7";
    // Choosing One-touch stores the token "onetouch" and shows Group 00007 from the document. The
    // message row becomes disabled.
    QTest::newRow("message to one-touch")
        << kOptionKeys << messageKey << 1 << "One-touch"
        << "opt_key_01"
        << "onetouch" << RowRange(1, 4) << QStringList{"One-touch", "Group", "00007", "-"};
    // The message index 2 is kept while the key is not on Message, so choosing Message shows " 2 :
    // Hi" again.
    QTest::newRow("one-touch to message")
        << kOptionKeys << messageKey + ";opt_key_01=onetouch" << 1 << "Message"
        << "opt_key_01"
        << "msg" << RowRange(1, 4) << QStringList{"Message", "-", "-", " 2 : Hi"};
    // The displayed "Off" is stored as "none". The shown text and the stored token differ.
    QTest::newRow("one-touch to off")
        << kOptionKeys << messageKey + ";opt_key_01=onetouch" << 1 << "Off"
        << "opt_key_01"
        << "none" << RowRange(1, 4) << QStringList{"Off", "-", "-", "-"};
    // Row 2 is the ID type. Choosing All stores "all" and disables the ID row.
    QTest::newRow("ID type to all")
        << kOptionKeys << messageKey + ";opt_key_01=onetouch" << 2 << "All"
        << "opt_key_onetouch_id_type_01"
        << "all" << RowRange(1, 4) << QStringList{"One-touch", "All", "-", "-"};
    // Switching to Telephone shows the number stored under opt_key_onetouch_number_01, not the ID.
    QTest::newRow("ID type to telephone")
        << kOptionKeys << "opt_key_01=onetouch;opt_key_onetouch_number_01=110" << 2 << "Telephone"
        << "opt_key_onetouch_id_type_01"
        << "tel" << RowRange(1, 4) << QStringList{"One-touch", "Telephone", "110", "-"};
    // The third block edits element 3, the fourth element 2; the other blocks stay as they are.
    QTest::newRow("option key 3") << kOptionKeys << "opt_key3_onetouch_id_type_01=indi" << 11
                                  << "One-touch"
                                  << "opt_key3_01"
                                  << "onetouch" << QList<int>{2, 3, 12, 13, 17, 18}
                                  << QStringList{"-", "-", "Individual", "00001", "-", "-"};
    // Row 16 is the emergency key's function. Of the four message rows (4, 9, 14, 19), only row
    // 19, the emergency key's own, shows its message.
    QTest::newRow("emergency key")
        << kOptionKeys << "opt_emer_msg_idx_01=4;msg_01_04=SOS" << 16 << "Message"
        << "opt_emer_01"
        << "msg" << QList<int>{4, 9, 14, 19} << QStringList{"-", "-", "-", " 4 : SOS"};
    // With no time stored, turning release on shows 60 in the time row.
    QTest::newRow("receive mute release on")
        << kOptionKeys << "" << 21 << "On"
        << "opt_key_rx_mute_auto_rel_01"
        << "on" << RowRange(21, 23) << QStringList{"On", "60", "On"};
    QTest::newRow("receive mute release off")
        << kOptionKeys << "opt_key_rx_mute_auto_rel_01=on" << 21 << "Off"
        << "opt_key_rx_mute_auto_rel_01"
        << "off" << RowRange(21, 23) << QStringList{"Off", "-", "On"};

    // Call type none to Individual enables inhibit and ten-key function (both Off). Key 0 stays
    // disabled because the ten-key function is Off.
    QTest::newRow("call type to individual")
        << kTenKey << "cmdmic_id_type_01=none" << 1 << "Individual"
        << "cmdmic_id_type_01"
        << "indi" << RowRange(1, 5) << QStringList{"Individual", "Off", "Off", "-", "-"};
    // Choosing Off for the call type stores "none" and disables rows 2 to 27 at once, whatever the
    // per-key settings.
    QTest::newRow("call type to off")
        << kTenKey << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_0_01=group" << 1 << "Off"
        << "cmdmic_id_type_01"
        << "none" << RowRange(1, 28) << QStringList{"Off"} + Repeated("-", 26) + QStringList{"Off"};
    // The stored group 3 of key 0 appears as soon as one-touch is chosen. Key 1 shows Off with a
    // disabled target.
    QTest::newRow("ten-key to one-touch")
        << kTenKey << "opt_tenkey_onetouch_id_type_0_01=group;opt_tenkey_onetouch_id_0_01=3" << 3
        << "Ten-key one-touch"
        << "opt_tenkey_01"
        << "onetouch" << RowRange(3, 7)
        << QStringList{"Ten-key one-touch", "Group", "00003", "Off", "-"};
    QTest::newRow("ten-key to ID list")
        << kTenKey << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_0_01=group" << 3
        << "ID list"
        << "opt_tenkey_01"
        << "idlist" << RowRange(3, 5) << QStringList{"ID list", "-", "-"};
    // Row 26 is the # type (4 + 2 * 11). The * rows 24/25 stay Off with a disabled target, and the
    // # target shows the stored "#7".
    QTest::newRow("# key to telephone")
        << kTenKey << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_number_num_01=#7" << 26
        << "Telephone"
        << "opt_tenkey_onetouch_id_type_num_01"
        << "tel" << RowRange(24, 27) << QStringList{"Off", "-", "Telephone", "#7"};
    // Key 5 rows are 14 and 15 (4 + 2 * 5). Choosing All disables its target row.
    QTest::newRow("key 5 to all") << kTenKey
                                  << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_5_01=indi"
                                  << 14 << "All"
                                  << "opt_tenkey_onetouch_id_type_5_01"
                                  << "all" << RowRange(14, 15) << QStringList{"All", "-"};
}

void KeyScreensTest::rowsFollowAChoice() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, chosen);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, states);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The commit must succeed. Checking again after ShowScreen shows that the states come from the
    // document, not only from the update made during the commit.
    QVERIFY(test::CommitThroughEditor(*screen, row, chosen));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(CellStates(*screen, rows), states);
    // The next refresh shows the same.
    screen->ShowScreen();
    QCOMPARE(CellStates(*screen, rows), states);
}

// Each row names a value cell and the full list of choices its combo editor must offer, in order.
void KeyScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    const QStringList offOn{"Off", "On"};
    // Row 16 is the emergency key's function row. It offers the same twelve functions in this
    // order.
    QTest::newRow("key function")
        << kOptionKeys << "" << 16
        << QStringList{"Off",     "Message", "Message edit", "One-touch",        "Disconnect",
                       "Rx mute", "Cmd mic", "Emergency",    "Silent emergency", "Remote monitor",
                       "Horn",    "Address"};
    // Row 7 is the ID type of block 2. Its four types have no Off, unlike the ten-key type list.
    QTest::newRow("one-touch ID type") << kOptionKeys << "opt_key2_01=onetouch" << 7
                                       << QStringList{"Individual", "Group", "All", "Telephone"};
    QTest::newRow("receive mute release") << kOptionKeys << "" << 21 << offOn;
    QTest::newRow("telephone disconnect") << kOptionKeys << "" << 23 << offOn;
    QTest::newRow("call type") << kTenKey << "" << 1
                               << QStringList{"Off", "Individual", "Group", "Telephone"};
    QTest::newRow("ten-key call inhibit") << kTenKey << "" << 2 << offOn;
    QTest::newRow("ten-key function")
        << kTenKey << "" << 3 << QStringList{"Off", "Ten-key one-touch", "ID list"};
    // Row 24 is the * key type. Its list starts with Off, which leaves the key unused.
    QTest::newRow("key ID type") << kTenKey << "opt_tenkey_01=onetouch" << 24
                                 << QStringList{"Off", "Individual", "Group", "All", "Telephone"};
    // The ID list search row keeps its choices even when the call type is none.
    QTest::newRow("ID list search") << kTenKey << "cmdmic_id_type_01=none" << 28 << offOn;
}

void KeyScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QStringList, choices);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices);
}

// allowed and maxChars are the edit rules expected of the editor. entered is typed in and
// committed, then the token stored under key is checked.
void KeyScreensTest::editedValue_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");  // empty: accepted, the cell shows the stored value

    const QString digits = "0123456789";
    const QString dialDigits = "0123456789#*";
    // A single digit is stored padded to five digits, "00005".
    QTest::newRow("key 3 ID normalised")
        << kOptionKeys << "opt_key3_01=onetouch;opt_key3_onetouch_id_type_01=indi" << 13 << digits
        << 5 << "5"
        << "opt_key3_onetouch_id_01"
        << "00005"
        << "";
    // 60001 is over the range, so the entry is not stored and the key stays at "00001". The
    // message fills the two %u of text 8981 with 1 and 60000.
    QTest::newRow("emergency key ID 60001")
        << kOptionKeys << "opt_emer_01=onetouch;opt_emer_onetouch_id_type_01=group" << 18 << digits
        << 5 << "60001"
        << "opt_emer_onetouch_id_01"
        << "00001"
        << "ID from 1 to 60000";
    // 0 is rejected like 60001: 1 is the lowest ID.
    QTest::newRow("key 2 ID 0") << kOptionKeys
                                << "opt_key2_01=onetouch;opt_key2_onetouch_id_type_01=group" << 8
                                << digits << 5 << "0"
                                << "opt_key2_onetouch_id_01"
                                << "00001"
                                << "ID from 1 to 60000";
    // A telephone number takes digits, # and *, up to 31 characters, and is stored as typed.
    QTest::newRow("key 2 telephone number")
        << kOptionKeys << "opt_key2_01=onetouch;opt_key2_onetouch_id_type_01=tel" << 8 << dialDigits
        << 31 << "*0312#"
        << "opt_key2_onetouch_number_01"
        << "*0312#"
        << "";
    // The release time takes up to three digits. 600 is accepted.
    QTest::newRow("release time") << kOptionKeys << "opt_key_rx_mute_auto_rel_01=on" << 22 << digits
                                  << 3 << "600"
                                  << "opt_key_rx_mute_auto_time_01"
                                  << "600"
                                  << "";
    // 9 is rejected with "Bad time", and the time keeps 60, the value shown when no time is
    // stored.
    QTest::newRow("release time too short")
        << kOptionKeys << "opt_key_rx_mute_auto_rel_01=on" << 22 << digits << 3 << "9"
        << "opt_key_rx_mute_auto_time_01"
        << "60"
        << "Bad time";
    QTest::newRow("* key telephone number")
        << kTenKey << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_ast_01=tel" << 25
        << dialDigits << 31 << "#12*"
        << "opt_tenkey_onetouch_number_ast_01"
        << "#12*"
        << "";
    // 60000 is the highest ID accepted and is stored as is.
    QTest::newRow("key 0 ID") << kTenKey
                              << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_0_01=indi" << 5
                              << digits << 5 << "60000"
                              << "opt_tenkey_onetouch_id_0_01"
                              << "60000"
                              << "";
    QTest::newRow("key 9 ID 0") << kTenKey
                                << "opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_9_01=group"
                                << 23 << digits << 5 << "0"
                                << "opt_tenkey_onetouch_id_9_01"
                                << "00001"
                                << "ID from 1 to 60000";
}

void KeyScreensTest::editedValue() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);
    QFETCH(QString, entered);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    // The modified flag is cleared after the settings are applied, so only the commit can set it
    // before CompareCommitOutcome looks at the document.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareEditRules(*screen, row, allowed, maxChars);

    QVERIFY(test::CommitThroughEditor(*screen, row, entered));
    QCOMPARE(test::Stored(*doc_, key), stored);
    test::CompareCommitOutcome(*doc_, message);
    // Accepted or not, the cell shows what the document holds afterwards: "00001" or "60" after a
    // rejection.
    QCOMPARE(screen->GetCellText(row, 1), stored);
}

void KeyScreensTest::messageChoicesAreReadOnOpening() {
    // No message index is stored for option key 1, yet its choice opens on message 1.
    test::ApplySettings(*doc_, "opt_key_01=msg;opt_emer_01=msg;msg_01_01=First;msg_01_03=Third");
    CListViewBase* screen = Open(kOptionKeys);
    QVERIFY(screen != nullptr);
    // Row 4 is option key 1's message row. Its combo lists all ten numbers, the empty ones as " 2
    // : " and so on.
    QWidget* editor = test::OpenEditor(*screen, 4);
    QCOMPARE(test::ComboChoices(editor),
             (QStringList{" 1 : First", " 2 : ", " 3 : Third",
                          " 4 : ", " 5 : ", " 6 : ", " 7 : ", " 8 : ", " 9 : ", "10 : "}));
    QCOMPARE(qobject_cast<QComboBox*>(editor)->currentText(), QStringLiteral(" 1 : First"));
    // The editor is cancelled, so opening it commits nothing.
    test::CancelEditor(editor);

    // A message changed elsewhere is offered with its new text the next time.
    test::ApplySettings(*doc_, "msg_01_03=Changed");
    QVERIFY(!test::CommitThroughEditor(*screen, 19, " 3 : Third"));
    QVERIFY(test::CommitThroughEditor(*screen, 19, " 3 : Changed"));
    // Row 19 is the emergency key's message row. Its commit stores index 3, while option key 1
    // keeps index 1 and its cell still shows " 1 : First".
    QCOMPARE(test::Stored(*doc_, "opt_emer_msg_idx_01"), QStringLiteral("3"));
    QCOMPARE(test::Stored(*doc_, "opt_key_msg_idx_01"), QStringLiteral("1"));
    QCOMPARE(screen->GetCellText(19, 1), QStringLiteral(" 3 : Changed"));
    QCOMPARE(screen->GetCellText(4, 1), QStringLiteral(" 1 : First"));
}

// The labels come from the templates "Key %s type" and "Key %s target". Key k has rows 4 + 2k and
// 5 + 2k, so key 9's target is row 23 and # takes rows 26 and 27.
void KeyScreensTest::tenKeyLabelsNameTheKey_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");

    QTest::newRow("key 0 type") << 4 << "Key 0 type";
    QTest::newRow("key 0 target") << 5 << "Key 0 target";
    QTest::newRow("key 9 target") << 23 << "Key 9 target";
    QTest::newRow("* type") << 24 << "Key * type";
    QTest::newRow("* target") << 25 << "Key * target";
    QTest::newRow("# type") << 26 << "Key # type";
    QTest::newRow("# target") << 27 << "Key # target";
}

void KeyScreensTest::tenKeyLabelsNameTheKey() {
    QFETCH(int, row);
    QFETCH(QString, label);

    // Labels are read from column 0 with the default settings.
    CListViewBase* screen = Open(kTenKey);
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->GetCellText(row, 0), label);
}

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(KeyScreensTest)
#include "KeyScreensTest.moc"
