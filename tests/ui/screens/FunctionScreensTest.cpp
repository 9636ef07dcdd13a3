/*
 * Qt Test suite for the emergency and Bluetooth function screens, driven by data tables. Each test
 * function fetches one data row, writes its settings into the fixture's document, opens the screen
 * for the node and checks cell text, editability, editor lists, stored values and reported
 * messages. initTestCase loads the texts once and init gives every data row a fresh case through
 * SetUpCase. Order matters: most tests apply settings before Open so the first fill sees them,
 * while rowState opens first and then calls ShowScreen, so it also proves that a refresh picks up
 * changed settings.
 */
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// Short aliases for the two node ids so the data rows stay on one line.
constexpr int kEmergency = pelion::kNodeFnEmergency;
constexpr int kBluetooth = pelion::kNodeFnBluetooth;

// The texts of these screens' lists and messages beyond the shared ones, each one distinct so
// that a wrong mapping shows.
constexpr std::u16string_view kFunctionTexts =
    u"2537\tTalk group\n2539\tTelephone\n"
    u"7600\tEmergency ID from %u to %u\n"
    u"8556\tAlways\n8557\tAuto link\n"
    u"8560\tAuto mic\n8561\tRadio mic\n8562\tBT mic\n"
    u"8566\tBT out\n8567\tRadio+BT out\n";

// Off for 0, then the numbers 1 to last.
QStringList OffThenNumbers(int last) {
    // Concatenation keeps "Off" first, the order in which the editor lists are compared; e.g.
    // OffThenNumbers(10) is the end-time list Off, 1 … 10.
    return QStringList{"Off"} + test::Numbers(1, last);
}

}  // namespace

// ScreenFixture supplies doc_, Open, SetUpSuite and SetUpCase; QObject and Q_OBJECT are needed so
// Qt Test can find the private slots below.
class FunctionScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // Loads the shared screen texts plus kFunctionTexts, so ids such as 8561 or 7600 resolve to
    // the distinct strings the expectations use.
    void initTestCase() { SetUpSuite({test::kScreenTexts, kFunctionTexts}); }
    // Qt Test calls init before every test function and every data row, so no row sees settings
    // left by another.
    void init() { SetUpCase(); }

    void masterSwitch_data();
    void masterSwitch();
    void rowState_data();
    void rowState();
    void listChoices_data();
    void listChoices();
    void commit_data();
    void commit();
    void targetFollowsIdType_data();
    void targetFollowsIdType();
};

// Row 1 switches every other setting row of the screen; some rows also need their own switch.
void FunctionScreensTest::masterSwitch_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QList<int>>("dependentRows");
    QTest::addColumn<QList<int>>("stillUnavailable");  // after switching row 1 on

    // Rows gated by row 1 on each screen; rows not listed here are not checked by this test.
    const QList<int> emergencyRows{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 20};
    const QList<int> bluetoothRows{2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16};

    // With each sub-switch off, rows 7, 9, 15 and 18 to 20 stay closed after row 1 goes on,
    // matching the single-row cases in rowState_data (tone volume, target of all, reception
    // volume, lone-worker rows).
    QTest::newRow("emergency, sub-switches off")
        << kEmergency
        << "emer_enabled_01=off;emer_tx_tone_01=off;emer_id_type_01=all;"
           "emer_rcv_rx_tone_01=off;emer_lw_enabled_01=off"
        << emergencyRows << QList<int>{7, 9, 15, 18, 19, 20};
    // With every sub-switch on and an individual ID type, switching row 1 on opens every dependent
    // row.
    QTest::newRow("emergency, sub-switches on")
        << kEmergency
        << "emer_enabled_01=off;emer_tx_tone_01=on;emer_id_type_01=indi;"
           "emer_rcv_rx_tone_01=on;emer_lw_enabled_01=on"
        << emergencyRows << QList<int>{};
    // The echo canceller off keeps echo gain (row 9) and echo delay (row 10) closed.
    QTest::newRow("bluetooth, echo canceller off")
        << kBluetooth << "bluetooth_01=off;bt_ec_01=off" << bluetoothRows << QList<int>{9, 10};
    QTest::newRow("bluetooth, echo canceller on")
        << kBluetooth << "bluetooth_01=off;bt_ec_01=on" << bluetoothRows << QList<int>{};
}

void FunctionScreensTest::masterSwitch() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(QList<int>, dependentRows);
    QFETCH(QList<int>, stillUnavailable);

    // Settings go in before Open, so the screen's first fill reads them; every row stores the
    // master switch off.
    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // Row 1 itself shows the stored "Off" and stays editable, since it is the only way to open the
    // rest.
    QCOMPARE(screen->GetCellText(1, 1), QStringLiteral("Off"));
    QVERIFY(screen->IsCellEditable(1, 1));
    // Reused before switching on and after switching off; QVERIFY2 reports the failing row number.
    const auto expectAllUnavailable = [&] {
        for (int row : dependentRows) {
            QVERIFY2(screen->GetCellText(row, 1).isEmpty(), qPrintable(QString::number(row)));
            QVERIFY2(!screen->IsCellEditable(row, 1), qPrintable(QString::number(row)));
        }
    };
    expectAllUnavailable();

    // Committing "On" must open the rows without reopening the screen.
    QVERIFY(test::CommitThroughEditor(*screen, 1, "On"));
    for (int row : dependentRows) {
        // A row is expected open unless listed; e.g. in "bluetooth, echo canceller off" row 9
        // gives available false, so it must be empty and not editable.
        const bool available = !stillUnavailable.contains(row);
        QVERIFY2(screen->IsCellEditable(row, 1) == available, qPrintable(QString::number(row)));
        // Every available row of these cases holds a non-empty value.
        QVERIFY2(screen->GetCellText(row, 1).isEmpty() != available,
                 qPrintable(QString::number(row)));
    }

    // Switching off hides the rows again without touching their settings.
    const QString before =
        test::Stored(*doc_, node == kEmergency ? "emer_tx_tone_vol_01" : "bt_nc_01");
    QVERIFY(test::CommitThroughEditor(*screen, 1, "Off"));
    expectAllUnavailable();
    // The value must be unchanged after the rows are hidden again.
    QCOMPARE(test::Stored(*doc_, node == kEmergency ? "emer_tx_tone_vol_01" : "bt_nc_01"), before);
}

// What a row shows after a refresh, and whether it can be entered.
void FunctionScreensTest::rowState_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");

    // Prefix switching the screen on, so only the row's own gate decides its state.
    const QString on = "emer_enabled_01=on;";
    QTest::newRow("mic gain") << kEmergency << on + "emer_mic_gain_01=-6" << 2 << "-6" << true;
    // A stored 0 shows as "Off", the first entry of the end-time list.
    QTest::newRow("end time 0 is off")
        << kEmergency << on + "emer_end_time_01=0" << 5 << "Off" << true;
    QTest::newRow("end time 7") << kEmergency << on + "emer_end_time_01=7" << 5 << "7" << true;
    // The cell shows the stored text as written: "05" is not reformatted to "5".
    QTest::newRow("end time as written")
        << kEmergency << on + "emer_end_time_01=05" << 5 << "05" << true;
    QTest::newRow("stop time 255")
        << kEmergency << on + "emer_stop_time_01=255" << 12 << "255" << true;
    QTest::newRow("tone volume, tone off")
        << kEmergency << on + "emer_tx_tone_01=off;emer_tx_tone_vol_01=20" << 7 << "" << false;
    QTest::newRow("tone volume, tone on")
        << kEmergency << on + "emer_tx_tone_01=on;emer_tx_tone_vol_01=20" << 7 << "20" << true;
    QTest::newRow("tone volume as written")
        << kEmergency << on + "emer_tx_tone_01=on;emer_tx_tone_vol_01=05" << 7 << "05" << true;
    QTest::newRow("id type talk group")
        << kEmergency << on + "emer_id_type_01=talkgrp" << 8 << "Talk group" << true;
    // ID type "all" closes the target row even with an ID stored.
    QTest::newRow("target of all")
        << kEmergency << on + "emer_id_type_01=all;emer_id_01=123" << 9 << "" << false;
    QTest::newRow("target telephone")
        << kEmergency << on + "emer_id_type_01=tel;emer_id_01=123;emer_number_01=110#" << 9
        << "110#" << true;
    // For an individual type the target shows the ID padded to five digits (123 becomes 00123) and
    // ignores the stored number.
    QTest::newRow("target individual")
        << kEmergency << on + "emer_id_type_01=indi;emer_id_01=123;emer_number_01=110#" << 9
        << "00123" << true;
    QTest::newRow("target talk group")
        << kEmergency << on + "emer_id_type_01=talkgrp;emer_id_01=7" << 9 << "00007" << true;
    QTest::newRow("reception volume, tone off")
        << kEmergency << on + "emer_rcv_rx_tone_01=off" << 15 << "" << false;
    QTest::newRow("monitoring time, lone worker off")
        << kEmergency << on + "emer_lw_enabled_01=off" << 18 << "" << false;
    QTest::newRow("warning time, lone worker on")
        << kEmergency << on + "emer_lw_enabled_01=on;emer_lw_warn_time_01=1" << 19 << "1" << true;
    QTest::newRow("PTT delay 0 is off")
        << kEmergency << on + "emer_lw_enabled_01=on;emer_lw_ptt_delay_time_01=0" << 20 << "Off"
        << true;

    const QString bt = "bluetooth_01=on;";
    QTest::newRow("sco link") << kBluetooth << bt + "bt_sco_link_01=auto" << 3 << "Auto link"
                              << true;
    QTest::newRow("ptt microphone")
        << kBluetooth << bt + "ptt_mic_sw_01=bt" << 4 << "BT mic" << true;
    QTest::newRow("audio output") << kBluetooth << bt + "bt_afout_01=radio_bt" << 5
                                  << "Radio+BT out" << true;
    QTest::newRow("echo gain, canceller off")
        << kBluetooth << bt + "bt_ec_01=off;bt_ec_gain_01=-40" << 9 << "" << false;
    QTest::newRow("echo delay, canceller off")
        << kBluetooth << bt + "bt_ec_01=off;bt_ec_delay_01=160" << 10 << "" << false;
    QTest::newRow("echo gain, canceller on")
        << kBluetooth << bt + "bt_ec_01=on;bt_ec_gain_01=-40" << 9 << "-40" << true;
    // 200 lies outside the 0 to 160 list of listChoices, yet is shown and editable; rowState then
    // checks that closing the editor keeps it.
    QTest::newRow("echo delay not offered")
        << kBluetooth << bt + "bt_ec_01=on;bt_ec_delay_01=200" << 10 << "200" << true;
    QTest::newRow("noise canceller, echo canceller off")
        << kBluetooth << bt + "bt_ec_01=off;bt_nc_01=off" << 11 << "Off" << true;
    QTest::newRow("headset beep") << kBluetooth << bt + "bt_hs_ptt_beep_01=on" << 16 << "On"
                                  << true;
    // The setting takes any text; only "on" switches Bluetooth on.
    QTest::newRow("bluetooth in capitals")
        << kBluetooth << "bluetooth_01=ON;bt_autocon_01=on" << 2 << "" << false;
}

void FunctionScreensTest::rowState() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, shown);
    QFETCH(bool, editable);

    // The screen is opened before the settings are applied, so only ShowScreen can bring them into
    // the cells.
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::ApplySettings(*doc_, settings);
    // Cleared so the final IsModified check sees only what the editor did.
    doc_->SetModifiedFlag(false);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, 1), shown);
    QCOMPARE(screen->IsCellEditable(row, 1), editable);
    // An unavailable row opens no editor.
    QCOMPARE(test::OpensEditor(*screen, row), editable);
    // An editor closed without a choice changes nothing, also on a value its list lacks.
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // Opening and closing an editor without a choice must leave the document unmodified.
    QVERIFY(!doc_->IsModified());
}

void FunctionScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    const QStringList offOn{"Off", "On"};
    QTest::newRow("emergency") << kEmergency << 1 << offOn;
    // Listed in display order; mic gain steps by 3 from -12 to 12.
    QTest::newRow("mic gain") << kEmergency << 2
                              << QStringList{"-12", "-9", "-6", "-3", "0", "3", "6", "9", "12"};
    QTest::newRow("start time") << kEmergency << 4 << test::Numbers(1, 10);
    QTest::newRow("end time") << kEmergency << 5 << OffThenNumbers(10);
    QTest::newRow("tone volume") << kEmergency << 7 << test::Numbers(0, 32);
    QTest::newRow("id type") << kEmergency << 8
                             << QStringList{"Individual", "Group", "Talk group", "All",
                                            "Telephone"};
    QTest::newRow("stop time") << kEmergency << 12 << OffThenNumbers(255);
    QTest::newRow("monitoring time") << kEmergency << 18 << test::Numbers(1, 255);
    QTest::newRow("PTT delay") << kEmergency << 20 << OffThenNumbers(255);
    QTest::newRow("bluetooth") << kBluetooth << 1 << offOn;
    QTest::newRow("sco link") << kBluetooth << 3 << QStringList{"Always", "Auto link"};
    QTest::newRow("ptt microphone")
        << kBluetooth << 4 << QStringList{"Auto mic", "Radio mic", "BT mic"};
    QTest::newRow("audio output") << kBluetooth << 5 << QStringList{"BT out", "Radio+BT out"};
    QTest::newRow("echo gain") << kBluetooth << 9 << test::Numbers(-40, 40);
    QTest::newRow("echo delay") << kBluetooth << 10 << test::Numbers(0, 160);
}

void FunctionScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(QStringList, choices);

    // Every switch on, so that every row can be entered.
    test::ApplySettings(*doc_, node == kEmergency ? "emer_enabled_01=on;emer_lw_enabled_01=on"
                                                  : "bluetooth_01=on;bt_ec_01=on");
    // Settings precede Open so every row is already open for the list check.
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // Compares the editor list of the row with the expected choices, order included.
    test::CompareListChoices(*screen, row, choices);
}

// entered is what the editor commits, key the document setting it writes, stored and shown the
// expected setting text and cell text, message the text CompareCommitOutcome expects.
void FunctionScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    const QString on = "emer_enabled_01=on;";
    // Choosing "Off" stores "0", replacing the earlier 4.
    QTest::newRow("end time off") << kEmergency << on + "emer_end_time_01=4" << 5 << "Off"
                                  << "emer_end_time_01"
                                  << "0"
                                  << "Off"
                                  << "";
    QTest::newRow("end time 7") << kEmergency << on << 5 << "7"
                                << "emer_end_time_01"
                                << "7"
                                << "7"
                                << "";
    QTest::newRow("stop time 255") << kEmergency << on << 12 << "255"
                                   << "emer_stop_time_01"
                                   << "255"
                                   << "255"
                                   << "";
    QTest::newRow("PTT delay off") << kEmergency << on + "emer_lw_enabled_01=on" << 20 << "Off"
                                   << "emer_lw_ptt_delay_time_01"
                                   << "0"
                                   << "Off"
                                   << "";
    // The shown choice maps to the stored token "talkgrp"; the same token reads back as "Talk
    // group" in rowState.
    QTest::newRow("id type talk group") << kEmergency << on << 8 << "Talk group"
                                        << "emer_id_type_01"
                                        << "talkgrp"
                                        << "Talk group"
                                        << "";
    QTest::newRow("mic gain") << kEmergency << on << 2 << "-12"
                              << "emer_mic_gain_01"
                              << "-12"
                              << "-12"
                              << "";
    // The telephone number is stored and shown as typed, up to 31 dial digits.
    QTest::newRow("telephone number")
        << kEmergency << on + "emer_id_type_01=tel" << 9 << "0123456789#*0123456789#*0123456"
        << "emer_number_01"
        << "0123456789#*0123456789#*0123456"
        << "0123456789#*0123456789#*0123456"
        << "";
    // An ID is stored with five digits; the radio takes 0 as well.
    QTest::newRow("id normalised") << kEmergency << on + "emer_id_type_01=group" << 9 << "5"
                                   << "emer_id_01"
                                   << "00005"
                                   << "00005"
                                   << "";
    QTest::newRow("id 0") << kEmergency << on + "emer_id_type_01=indi" << 9 << "0"
                          << "emer_id_01"
                          << "00000"
                          << "00000"
                          << "";
    // 70000 exceeds the upper bound, so 00042 stays and the message fills text 7600's two %u with
    // 1 and 60000.
    QTest::newRow("id too large") << kEmergency << on + "emer_id_type_01=indi;emer_id_01=42" << 9
                                  << "70000"
                                  << "emer_id_01"
                                  << "00042"
                                  << "00042"
                                  << "Emergency ID from 1 to 60000";
    // 60000 itself is accepted, the top of the range in the message above.
    QTest::newRow("talk group id") << kEmergency << on + "emer_id_type_01=talkgrp" << 9 << "60000"
                                   << "emer_id_01"
                                   << "60000"
                                   << "60000"
                                   << "";

    const QString bt = "bluetooth_01=on;";
    // Choices map to lowercase tokens: "Auto link" to auto, "Radio mic" to radio, "Radio+BT out"
    // to radio_bt.
    QTest::newRow("sco link") << kBluetooth << bt << 3 << "Auto link"
                              << "bt_sco_link_01"
                              << "auto"
                              << "Auto link"
                              << "";
    QTest::newRow("ptt microphone") << kBluetooth << bt << 4 << "Radio mic"
                                    << "ptt_mic_sw_01"
                                    << "radio"
                                    << "Radio mic"
                                    << "";
    QTest::newRow("audio output") << kBluetooth << bt << 5 << "Radio+BT out"
                                  << "bt_afout_01"
                                  << "radio_bt"
                                  << "Radio+BT out"
                                  << "";
    QTest::newRow("echo gain") << kBluetooth << bt + "bt_ec_01=on" << 9 << "-40"
                               << "bt_ec_gain_01"
                               << "-40"
                               << "-40"
                               << "";
    // Row 15 stores the lowercase "on" for the shown "On".
    QTest::newRow("one-touch PTT display") << kBluetooth << bt << 15 << "On"
                                           << "disp_bt_ot_ptt_01"
                                           << "on"
                                           << "On"
                                           << "";
}

void FunctionScreensTest::commit() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, entered);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    // Cleared after applying the settings, so CompareCommitOutcome can judge the document state
    // the commit left.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QVERIFY(test::CommitThroughEditor(*screen, row, entered));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, 1), shown);
    test::CompareCommitOutcome(*doc_, message);
}

// Row 9 edits the ID or the telephone number of the emergency call, by the ID type of row 8.
void FunctionScreensTest::targetFollowsIdType_data() {
    // storedType is the ID type before the screen opens; chosen is the row-8 choice; allowed and
    // maxChars are the expected character filter and length of the row-9 editor.
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("chosen");  // empty: no commit, only the refresh
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("allowed");  // empty: the row opens no editor
    QTest::addColumn<int>("maxChars");

    // IDs take plain digits, five at most; telephone numbers also take # and *, up to 31.
    const QString digits = "0123456789";
    const QString dialDigits = "0123456789#*";
    QTest::newRow("telephone") << "tel"
                               << ""
                               << "119" << dialDigits << 31;
    QTest::newRow("telephone to individual") << "tel"
                                             << "Individual"
                                             << "00042" << digits << 5;
    QTest::newRow("individual to telephone") << "indi"
                                             << "Telephone"
                                             << "119" << dialDigits << 31;
    // ID type "all" empties and closes row 9; maxChars 0 is never compared since no editor opens.
    QTest::newRow("group to all") << "group"
                                  << "All"
                                  << ""
                                  << "" << 0;
    QTest::newRow("all to talk group") << "all"
                                       << "Talk group"
                                       << "00042" << digits << 5;
}

void FunctionScreensTest::targetFollowsIdType() {
    QFETCH(QString, storedType);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);

    // Both the ID and the number are stored, so row 9 can show either one depending on the type.
    test::ApplySettings(
        *doc_, "emer_enabled_01=on;emer_id_01=42;emer_number_01=119;emer_id_type_01=" + storedType);
    CListViewBase* screen = Open(kEmergency);
    QVERIFY(screen != nullptr);
    // Rows with an empty choice test only the state from the first fill.
    if (!chosen.isEmpty()) QVERIFY(test::CommitThroughEditor(*screen, 8, chosen));
    QCOMPARE(screen->GetCellText(9, 1), shown);
    QCOMPARE(screen->IsCellEditable(9, 1), !allowed.isEmpty());

    // qobject_cast yields null both when no editor opens and when the widget is not a
    // KGridListCtrlEdit.
    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(test::OpenEditor(*screen, 9));
    QCOMPARE(edit != nullptr, !allowed.isEmpty());
    if (edit) {
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->m_strAllowedChars, allowed);
        QCOMPARE(edit->m_nMaxChars, maxChars);
        QVERIFY(edit->m_bAsciiOnly);
        // Cancelled, so no commit happens before the stored values are checked.
        test::CancelEditor(edit);
    }
    // Choosing the type changes neither the ID nor the number.
    QCOMPARE(test::Stored(*doc_, "emer_id_01"), QStringLiteral("00042"));
    // The number stays "119" although the type changed away from or to telephone.
    QCOMPARE(test::Stored(*doc_, "emer_number_01"), QStringLiteral("119"));
}

// Generates main, running every private slot with its data rows.
QTEST_MAIN(FunctionScreensTest)
#include "FunctionScreensTest.moc"
