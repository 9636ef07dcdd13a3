/*
 * A Qt Test suite that opens list-view screens by node number over a shared document and checks
 * four things: stored settings reach the cells, list cells offer the expected choices, text cells
 * limit what can be typed, and commits through the editor store, show and refuse values as they
 * should. Each `_data` function feeds rows to the test of the same name. Settings are applied to
 * `doc_` either before `Open`, when the screen must see them at opening, or after it, when only
 * `ShowScreen` should pick them up. The refused-ID test drives real key presses and window focus
 * to follow the editor after a rejected value.
 */
#include <QLineEdit>
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "screens/CListViewTxCallee.h"
#include "ui/dialog/Dialogs.h"

using pelion::CListViewBase;
namespace test = pelion::test;
namespace dialogs = pelion::ui;

// Inherits QObject so moc can register the private slots as test functions, and ScreenFixture for
// the setup calls; the tests use `Open` and `doc_` without declaring them here.
class TxScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before any test function runs.
    void initTestCase() { SetUpSuite({test::kScreenTexts}); }
    // Qt Test calls this before every test function and before every data row, so each row starts
    // from the state SetUpCase leaves rather than from an earlier row's edits.
    void init() { SetUpCase(); }

    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void listChoices_data();
    void listChoices();
    void editRules_data();
    void editRules();
    void commit_data();
    void commit();
    void calleeDefaultIdRule_data();
    void calleeDefaultIdRule();
    void refusedIdComesBackInTheEditor_data();
    void refusedIdComesBackInTheEditor();
    void talkGroupChoices();
    void talkGroupCommit();
    void talkGroupCellText_data();
    void talkGroupCellText();
};

// Each `settings` string is a semicolon-separated list of key=value pairs for ApplySettings, and
// `row` is the screen row whose column 1 text must become `shown`.
void TxScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");

    QTest::newRow("callee id type") << 1006 << "def_id_type_01=indi" << 1 << "Individual";
    // The ID row is only filled while the type is not "all", so this row also sets "group"; the
    // stored 123 is shown padded to five digits as "00123".
    QTest::newRow("callee id") << 1006 << "def_id_type_01=group;def_id_01=123" << 2 << "00123";
    QTest::newRow("tac") << 1008 << "tac_01=off" << 1 << "Off";
    // A stored "none" tone is shown as "Off", as are the tone rows that follow.
    QTest::newRow("tac tone none") << 1008 << "tac_ok_tone_01=none" << 2 << "Off";
    QTest::newRow("tac second tone none") << 1008 << "tac_ng_tone_01=none" << 3 << "Off";
    QTest::newRow("tx inhibit") << 1009 << "tx_inhibit_01=on" << 1 << "On";
    QTest::newRow("standby call") << 1009 << "standby_call_01=off" << 2 << "Off";
    QTest::newRow("start tone none") << 1010 << "tx_start_indi_tone_01=none" << 1 << "Off";
    QTest::newRow("start tone 8") << 1010 << "tx_start_tel_tone_01=tone8" << 4 << "Tone 8";
    QTest::newRow("priority call") << 1011 << "pri_call_01=on" << 1 << "On";
    QTest::newRow("mic gain") << 1012 << "mic_gain_01=-9" << 1 << "-9";
    QTest::newRow("auto tx mic") << 1012 << "auto_tx_micsel_01=extport" << 3 << "Ext port";
    QTest::newRow("ear vox") << 1012 << "ear_vox_01=bluetooth" << 5 << "Bluetooth";
    QTest::newRow("ear nc") << 1012 << "ear_nc_01=off" << 7 << "Off";
    QTest::newRow("ear ec") << 1012 << "ear_ec_01=off" << 8 << "Off";
    QTest::newRow("vox attack") << 1012 << "vox_attack_time_01=105" << 10 << "105";
    QTest::newRow("vox release") << 1012 << "vox_release_time_01=2000" << 11 << "2000";
    QTest::newRow("vox delay") << 1012 << "vox_delay_01=0" << 12 << "0";
    QTest::newRow("vox threshold") << 1012 << "vox_thresh_01=77" << 13 << "77";
}

void TxScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, shown);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::ApplySettings(*doc_, settings);
    // The settings are applied after Open, and the cell must still differ here, so the test proves
    // that `ShowScreen` brings the value in, not the opening. Any new row must pick a value that
    // differs from what the screen shows before refresh, or this check fails.
    QVERIFY(screen->GetCellText(row, 1) != shown);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, 1), shown);
}

void TxScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    const QStringList offOn{"Off", "On"};
    // Each row lists the exact choices, in order, that CompareListChoices expects the cell's list
    // to offer.
    QTest::newRow("callee id type") << 1006 << 1 << QStringList{"Individual", "Group", "All"};
    QTest::newRow("tac") << 1008 << 1 << offOn;
    QTest::newRow("tac tone") << 1008 << 3 << offOn;
    QTest::newRow("tx inhibit") << 1009 << 1 << offOn;
    QTest::newRow("start tone") << 1010 << 2
                                << QStringList{"Off",    "Tone 1", "Tone 2", "Tone 3", "Tone 4",
                                               "Tone 5", "Tone 6", "Tone 7", "Tone 8"};
    QTest::newRow("priority call") << 1011 << 1 << offOn;
    // Number lists are produced by test::Numbers from a start, an end and a step, so that long
    // ranges need not be written out.
    QTest::newRow("mic gain") << 1012 << 1 << test::Numbers(-12, 12, 3);
    QTest::newRow("auto tx mic") << 1012 << 3 << QStringList{"Front mic", "Ext port", "BT mic"};
    QTest::newRow("ear vox") << 1012 << 5 << QStringList{"Off", "Bluetooth"};
    QTest::newRow("ear ec") << 1012 << 8 << offOn;
    QTest::newRow("vox threshold") << 1012 << 13 << test::Numbers(0, 100, 1);
}

void TxScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(QStringList, choices);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices);
}

void TxScreensTest::editRules_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");

    // The ID row is editable only when the type is not "all", so the type is set to group first.
    // The 5-character limit matches the five-digit padded display.
    QTest::newRow("callee id") << 1006 << "def_id_type_01=group" << 2 << "0123456789" << 5;
    QTest::newRow("vox attack") << 1012 << "" << 10 << "0123456789" << 4;
    QTest::newRow("vox release") << 1012 << "" << 11 << "0123456789" << 4;
    QTest::newRow("vox delay") << 1012 << "" << 12 << "0123456789" << 3;
}

void TxScreensTest::editRules() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);

    // The settings go in before Open here, because the edit rules for the ID row depend on the
    // type when the screen is opened.
    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareEditRules(*screen, row, allowed, maxChars);
}

void TxScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // `message` is the text that CompareCommitOutcome expects to have been reported; the rows that
    // expect no message pass an empty string.
    QTest::addColumn<QString>("message");

    // Lists store the value behind the chosen text and show the text.
    QTest::newRow("tac off") << 1008 << "" << 1 << "Off"
                             << "tac_01"
                             << "off"
                             << "Off"
                             << "";
    QTest::newRow("tac tone none") << 1008 << "" << 2 << "Off"
                                   << "tac_ok_tone_01"
                                   << "none"
                                   << "Off"
                                   << "";
    // The value is seeded as "none" first, so that choosing "On" is a real change; it is stored as
    // "tone1".
    QTest::newRow("tac tone tone1") << 1008 << "tac_ng_tone_01=none" << 3 << "On"
                                    << "tac_ng_tone_01"
                                    << "tone1"
                                    << "On"
                                    << "";
    QTest::newRow("standby call") << 1009 << "" << 2 << "Off"
                                  << "standby_call_01"
                                  << "off"
                                  << "Off"
                                  << "";
    QTest::newRow("start tone 5") << 1010 << "" << 3 << "Tone 5"
                                  << "tx_start_all_tone_01"
                                  << "tone5"
                                  << "Tone 5"
                                  << "";
    QTest::newRow("priority call") << 1011 << "" << 1 << "On"
                                   << "pri_call_01"
                                   << "on"
                                   << "On"
                                   << "";
    QTest::newRow("auto tx mic") << 1012 << "" << 3 << "Front mic"
                                 << "auto_tx_micsel_01"
                                 << "frontmic"
                                 << "Front mic"
                                 << "";
    QTest::newRow("ear vox") << 1012 << "" << 5 << "Bluetooth"
                             << "ear_vox_01"
                             << "bluetooth"
                             << "Bluetooth"
                             << "";
    QTest::newRow("callee id type") << 1006 << "" << 1 << "Individual"
                                    << "def_id_type_01"
                                    << "indi"
                                    << "Individual"
                                    << "";
    // Number lists store the text itself.
    QTest::newRow("mic gain") << 1012 << "" << 1 << "-12"
                              << "mic_gain_01"
                              << "-12"
                              << "-12"
                              << "";
    QTest::newRow("vox threshold") << 1012 << "" << 13 << "100"
                                   << "vox_thresh_01"
                                   << "100"
                                   << "100"
                                   << "";
    // Guarded edits: accepted values show as stored, rejected ones keep the cell and the value.
    QTest::newRow("vox attack accepted") << 1012 << "" << 10 << "105"
                                         << "vox_attack_time_01"
                                         << "105"
                                         << "105"
                                         << "";
    // 52 is refused because it is not a multiple of 5. Both the stored value and the cell stay at
    // 50, the value before the edit, and "Bad attack" is reported.
    QTest::newRow("vox attack not a multiple of 5") << 1012 << "" << 10 << "52"
                                                    << "vox_attack_time_01"
                                                    << "50"
                                                    << "50"
                                                    << "Bad attack";
    QTest::newRow("vox release too short") << 1012 << "" << 11 << "3"
                                           << "vox_release_time_01"
                                           << "200"
                                           << "200"
                                           << "Bad release";
    QTest::newRow("vox delay too long") << 1012 << "" << 12 << "505"
                                        << "vox_delay_01"
                                        << "200"
                                        << "200"
                                        << "Bad delay";
    // An accepted ID is normalised to five digits: typing 5 stores and shows "00005".
    QTest::newRow("callee id normalised") << 1006 << "def_id_type_01=group" << 2 << "5"
                                          << "def_id_01"
                                          << "00005"
                                          << "00005"
                                          << "";
    // 0 is below the range and 60001, two rows down, is above it. Both are refused with the same
    // message and leave the previous "00001" stored, whichever ID type is set.
    QTest::newRow("callee id 0") << 1006 << "def_id_type_01=group" << 2 << "0"
                                 << "def_id_01"
                                 << "00001"
                                 << "00001"
                                 << "ID from 1 to 60000";
    QTest::newRow("callee id 60001") << 1006 << "def_id_type_01=indi" << 2 << "60001"
                                     << "def_id_01"
                                     << "00001"
                                     << "00001"
                                     << "ID from 1 to 60000";
}

void TxScreensTest::commit() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, entered);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    // The document is marked unmodified after seeding, so that any modified state seen when the
    // outcome is checked comes from the commit alone.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // CommitThroughEditor returns false if it cannot complete the edit; the checks below would
    // then be meaningless, so the test stops here.
    QVERIFY(test::CommitThroughEditor(*screen, row, entered));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, 1), shown);
    test::CompareCommitOutcome(*doc_, message);
}

// With type "all" the ID row is not editable and shows blank. With "group" or "indi" it shows the
// stored ID. Choosing the type through the editor in rows 1 to 4 must switch this at once, without
// a separate refresh.
void TxScreensTest::calleeDefaultIdRule_data() {
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("chosen");  // empty: no commit, only the refresh
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("shown");

    QTest::newRow("all") << "all"
                         << "" << false << "";
    QTest::newRow("group") << "group"
                           << "" << true << "00042";
    QTest::newRow("indi") << "indi"
                          << "" << true << "00042";
    QTest::newRow("choosing group") << "all"
                                    << "Group" << true << "00042";
    QTest::newRow("choosing all") << "indi"
                                  << "All" << false << "";
}

void TxScreensTest::calleeDefaultIdRule() {
    QFETCH(QString, storedType);
    QFETCH(QString, chosen);
    QFETCH(bool, editable);
    QFETCH(QString, shown);

    test::ApplySettings(*doc_, "def_id_01=42;def_id_type_01=" + storedType);
    CListViewBase* screen = Open(1006);
    QVERIFY(screen != nullptr);
    if (!chosen.isEmpty()) QVERIFY(test::CommitThroughEditor(*screen, 1, chosen));
    QCOMPARE(screen->IsCellEditable(2, 1), editable);
    QCOMPARE(screen->GetCellText(2, 1), shown);
    // An unavailable row opens no editor.
    QCOMPARE(test::OpensEditor(*screen, 2), editable);
    // Whatever the type, the stored ID stays "00042": making the row unavailable hides the value
    // but does not clear it.
    QCOMPARE(test::Stored(*doc_, "def_id_01"), QStringLiteral("00042"));
}

void TxScreensTest::refusedIdComesBackInTheEditor_data() {
    QTest::addColumn<int>("endKey");    // ends the edit of "0"; 0: the focus goes elsewhere
    QTest::addColumn<QString>("then");  // typed into the editor that came back, or "<Escape>"
    QTest::addColumn<QString>("stored");

    // Both key-ended rows get the editor back. The first types 42 into it and Enter stores
    // "00042"; the second presses Escape and leaves "00001" stored.
    QTest::newRow("enter, then corrected") << int(Qt::Key_Return) << "42"
                                           << "00042";
    QTest::newRow("tab, then given up") << int(Qt::Key_Tab) << "<Escape>"
                                        << "00001";
    // The user went elsewhere: the box says why, the editor does not pull the user back.
    QTest::newRow("left for another window") << 0 << ""
                                             << "00001";
}

void TxScreensTest::refusedIdComesBackInTheEditor() {
    QFETCH(int, endKey);
    QFETCH(QString, then);

    test::ApplySettings(*doc_, "def_id_type_01=group");
    CListViewBase* screen = Open(1006);
    QVERIFY(screen != nullptr);
    // The window must be active and focused for the simulated key presses to reach the screen and
    // for the later focus change to count as leaving the editor.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    screen->setFocus();
    screen->SelectRow(2);
    screen->SetCurColumn(1);

    // Enter opens the editor with the value all selected, so that typing replaces it.
    QTest::keyClick(screen, Qt::Key_Return);
    // `Editor()` returns the open editor widget; it is cast to KGridListCtrlEdit to read its text
    // and selection.
    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(screen->Editor());
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->selectedText(), QStringLiteral("00001"));
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // Declared outside the branch so the other window lives until the end of the test; if it were
    // destroyed early, focus could return to the screen and change the outcome.
    QLineEdit elsewhere;
    if (endKey != 0) {
        QTest::keyClick(edit, Qt::Key(endKey));
    } else {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    }
    // Whether the edit ended by Return, Tab or a focus change, the refused "0" raises exactly one
    // message and the cell keeps its previous value.
    QCOMPARE(dialogs::ShownMessages().size(), size_t{1});
    QCOMPARE(dialogs::ShownMessages()[0].text, QStringLiteral("ID from 1 to 60000"));
    QCOMPARE(screen->GetCellText(2, 1), QStringLiteral("00001"));

    // An empty `then` is used only in the focus-away row. After pending editor work settles, no
    // editor may be open, so the screen does not pull the user back.
    if (then.isEmpty()) {
        test::SettleEditors();
        QVERIFY(!screen->Editor());
    } else {
        // The editor comes back with what was typed, all selected.
        QTRY_VERIFY(screen->Editor() != nullptr);
        edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(screen->Editor());
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(edit->selectedText(), QStringLiteral("0"));
        if (then == u"<Escape>") {
            QTest::keyClick(edit, Qt::Key_Escape);
        } else {
            QTest::keyClicks(edit, then);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        test::SettleEditors();
        QVERIFY(!screen->Editor());
    }
    // Still one message: neither the corrected commit nor Escape may raise a second one.
    QCOMPARE(dialogs::ShownMessages().size(), size_t{1});
    // QTEST reads the `stored` column directly, and the cell must show the same text; "42" is
    // padded to "00042".
    QTEST(test::Stored(*doc_, "def_id_01"), "stored");
    QTEST(screen->GetCellText(2, 1), "stored");
}

// The talk-group list starts with "Off", then adds one choice per user_group entry, formatted as
// "No." plus the three-digit entry number, the name, and the five-digit ID in brackets. Entries 4
// and 5 have other types and do not appear.
void TxScreensTest::talkGroupChoices() {
    // Entries 3 and 7 (element indexes 2 and 6) are user groups; the others are not.
    test::ApplySettings(*doc_,
                        "id_type_01_03=user_group;name_01_03=Alpha;id_01_03=12;"
                        "id_type_01_07=user_group;name_01_07=Bravo;id_01_07=34;"
                        "id_type_01_04=indi;id_type_01_05=group");
    CListViewBase* screen = Open(1006);
    QVERIFY(screen != nullptr);
    QWidget* editor = test::OpenEditor(*screen, 3);
    QCOMPARE(test::ComboChoices(editor),
             (QStringList{"Off", "No.003: Alpha (00012)", "No.007: Bravo (00034)"}));
    test::CancelEditor(editor);

    // The list is read afresh at every opening.
    test::ApplySettings(*doc_, "id_type_01_03=indi");
    editor = test::OpenEditor(*screen, 3);
    QCOMPARE(test::ComboChoices(editor), (QStringList{"Off", "No.007: Bravo (00034)"}));
    test::CancelEditor(editor);
}

void TxScreensTest::talkGroupCommit() {
    test::ApplySettings(*doc_, "id_type_01_07=user_group;name_01_07=Bravo;id_01_07=34");
    CListViewBase* screen = Open(1006);
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->GetCellText(3, 1), QStringLiteral("Off"));
    QVERIFY(test::CommitThroughEditor(*screen, 3, "No.007: Bravo (00034)"));
    // The stored value is the entry number, 7, not the group's ID 34; choosing "Off" stores 0.
    QCOMPARE(test::Stored(*doc_, "def_id_list_talkgrp_01"), QStringLiteral("7"));
    QCOMPARE(screen->GetCellText(3, 1), QStringLiteral("No.007: Bravo (00034)"));
    QVERIFY(test::CommitThroughEditor(*screen, 3, "Off"));
    QCOMPARE(test::Stored(*doc_, "def_id_list_talkgrp_01"), QStringLiteral("0"));
}

void TxScreensTest::talkGroupCellText_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("shown");

    // Stored 0 shows "Off". Any other stored number shows "No." and three digits; the name and ID
    // follow only when that entry is a user group. Otherwise "Off" appears after the colon, as for
    // the individual entry 4 and the unset entry 500.
    QTest::newRow("none") << "def_id_list_talkgrp_01=0"
                          << "Off";
    QTest::newRow("user group")
        << "id_type_01_03=user_group;name_01_03=Alpha;id_01_03=12;def_id_list_talkgrp_01=3"
        << "No.003: Alpha (00012)";
    QTest::newRow("individual entry") << "id_type_01_04=indi;def_id_list_talkgrp_01=4"
                                      << "No.004: Off";
    QTest::newRow("free entry") << "def_id_list_talkgrp_01=500"
                                << "No.500: Off";
}

void TxScreensTest::talkGroupCellText() {
    QFETCH(QString, settings);
    QFETCH(QString, shown);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(1006);
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->GetCellText(3, 1), shown);
}

// QTEST_MAIN supplies `main()`, which creates the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TxScreensTest)
#include "TxScreensTest.moc"
