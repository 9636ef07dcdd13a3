// The tone, communication, display, volume, password and setting mode screens.
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "screens/CListViewDispView.h"
#include "screens/CListViewMaintenanceSetMode.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// The same id-tab-text form as the address book table, handed to SetUpSuite once.
constexpr std::u16string_view kDeviceTexts =
    u"2502\tOff\n2503\tOn\n2585\tNo\n2586\tYes\n"
    u"9160\tFull\n9161\tHalf\n"
    u"9210\tDate\n9211\tName\n9212\tTX\n9213\tTX/RX\n9214\tAll\n9224\tFunc\n9225\tID list\n"
    u"9230\tYMD 24\n9231\tYMD 12\n9232\tMDY 24\n9233\tMDY 12\n9234\tDMY 24\n9235\tDMY 12\n"
    u"9247\tNone\n9248\tLast\n9249\tUser\n"
    u"9269\tDark\n9270\tMic key\n9271\tKey\n9272\tDim auto\n9273\tDim fix\n9274\tLit\n"
    u"9510\tReset\n9874\tMin above max\n";

// Short names for the node ids that Open takes.
constexpr int kRadioTones = pelion::kNodeRadioTones;
constexpr int kKeyTones = pelion::kNodeKeyTones;
constexpr int kCommunication = pelion::kNodeCommunication;
constexpr int kNoService = pelion::kNodeNoService;
constexpr int kDisplay = pelion::kNodeDisplay;
constexpr int kVolume = pelion::kNodeVolume;
constexpr int kPassword = pelion::kNodePassword;
constexpr int kSettingMode = pelion::kNodeSettingMode;

// The display screen as it would be with its time zone switch on, which the document lacks.
class DispViewWithTimeZone : public pelion::CListViewDispView {
  public:
    using CListViewDispView::CListViewDispView;

  protected:
    // Rows 2 and 3 hold the UTC offset and daylight saving. Reporting them available lets
    // utcOffset reach cells that the availability cases show stay blank and locked on the plain
    // screen. Every other row is left to the base class.
    bool IsRowAvailable(int row) const override {
        return row == 2 || row == 3 || CListViewDispView::IsRowAvailable(row);
    }
};

}  // namespace

// Uses the same fixture and slot scheme as the address book tests.
class DeviceScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpSuite({kDeviceTexts}); }
    void init() { SetUpCase(); }

    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void listChoices_data();
    void listChoices();
    void commit_data();
    void commit();
    void availability_data();
    void availability();
    void utcOffset_data();
    void utcOffset();
    void passwordEditor_data();
    void passwordEditor();
    void setModeLayout();
};

// Each case names a screen, a setting that differs from what the screen first shows, and the cell
// that must show it after a refresh.
void DeviceScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("shown");

    QTest::newRow("radio tone gain") << kRadioTones << "radio_tone_gain_01=32" << 1 << 1 << "32";
    // Stored values and shown texts differ: none is shown as Off.
    QTest::newRow("key tone") << kKeyTones << "key_tone_01=none" << 1 << 1 << "Off";
    QTest::newRow("key tone gain") << kKeyTones << "key_tone_gain_01=0" << 2 << 1 << "0";
    QTest::newRow("half duplex") << kCommunication << "mode_01=half" << 1 << 1 << "Half";
    QTest::newRow("no service tone") << kNoService << "no_service_tone_01=tone1" << 1 << 1 << "On";
    QTest::newRow("standby display") << kDisplay << "disp_item_01=name" << 1 << 1 << "Name";
    QTest::newRow("display name") << kDisplay << "disp_name_01=Unit 7" << 4 << 1 << "Unit 7";
    QTest::newRow("destination") << kDisplay << "lcd_dest_mode_01=txrx" << 5 << 1 << "TX/RX";
    // The stored date type 17 is shown as the choice MDY 12.
    QTest::newRow("date format 17") << kDisplay << "date_type_01=17" << 6 << 1 << "MDY 12";
    QTest::newRow("history") << kDisplay << "sw_history_01=off" << 7 << 1 << "Off";
    QTest::newRow("talk group selection")
        << kDisplay << "talkgrp_sel_01=idlist" << 8 << 1 << "ID list";
    QTest::newRow("network selection") << kDisplay << "nw_sel_01=user_select" << 10 << 1 << "User";
    QTest::newRow("sim selection") << kDisplay << "simsel_01=on" << 11 << 1 << "On";
    QTest::newRow("gps icon") << kDisplay << "icon_gps_01=off" << 12 << 1 << "Off";
    QTest::newRow("backlight") << kDisplay << "backlight_01=dim_auto" << 14 << 1 << "Dim auto";
    QTest::newRow("contrast") << kDisplay << "contrast_01=16" << 15 << 1 << "16";
    // An off mic backlight is shown as Dark, not Off.
    QTest::newRow("mic backlight key") << kDisplay << "backlight_mic_01=off" << 17 << 1 << "Dark";
    QTest::newRow("mic contrast") << kDisplay << "contrast_mic_01=1" << 18 << 1 << "1";
    QTest::newRow("minimum volume") << kVolume << "audio_af_min_01=7" << 1 << 1 << "7";
    QTest::newRow("maximum volume") << kVolume << "audio_af_max_01=20" << 2 << 1 << "20";
    // Four characters, the space included, give four asterisks.
    QTest::newRow("password masked") << kPassword << "access_pass=a b!" << 1 << 1 << "****";
    // With value 1, column 1 shows bit 0 set (Yes) and column 2 shows bit 1 clear (No). With 3,
    // column 1 still shows Yes.
    QTest::newRow("setting mode bit 0") << kSettingMode << "setmode_reset_01=1" << 2 << 1 << "Yes";
    QTest::newRow("setting mode bit 1") << kSettingMode << "setmode_reset_01=1" << 2 << 2 << "No";
    QTest::newRow("setting mode both") << kSettingMode << "setmode_reset_01=3" << 2 << 1 << "Yes";
}

// The screen is opened before the settings change, so only the refresh can bring the new value
// into the cell.
void DeviceScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, shown);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::ApplySettings(*doc_, settings);
    // The cell must differ before the refresh; otherwise the case would pass without ShowScreen
    // doing anything.
    QVERIFY(screen->GetCellText(row, col) != shown);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, col), shown);
}

// Choices are compared in the screen's order, which can differ from the text table's. Duplex lists
// Half before Full, and the backlight order is not that of its text ids.
void DeviceScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("choices");

    const QStringList offOn{"Off", "On"};
    // Numeric rows are compared with test::Numbers lists over the given bounds.
    QTest::newRow("radio tone gain") << kRadioTones << 1 << 1 << test::Numbers(0, 32);
    QTest::newRow("key tone") << kKeyTones << 1 << 1 << offOn;
    QTest::newRow("key tone gain") << kKeyTones << 2 << 1 << test::Numbers(0, 32);
    QTest::newRow("duplex") << kCommunication << 1 << 1 << QStringList{"Half", "Full"};
    QTest::newRow("no service tone") << kNoService << 1 << 1 << offOn;
    QTest::newRow("standby display") << kDisplay << 1 << 1 << QStringList{"Date", "Name"};
    QTest::newRow("destination") << kDisplay << 5 << 1 << QStringList{"Off", "TX", "TX/RX", "All"};
    QTest::newRow("date format") << kDisplay << 6 << 1 << QStringList{"YMD 24", "YMD 12", "MDY 24",
                                                                      "MDY 12", "DMY 24", "DMY 12"};
    QTest::newRow("talk group selection") << kDisplay << 8 << 1 << QStringList{"Func", "ID list"};
    QTest::newRow("network selection")
        << kDisplay << 10 << 1 << QStringList{"None", "Last", "User"};
    QTest::newRow("backlight") << kDisplay << 14 << 1
                               << QStringList{"Dark", "Dim fix", "Dim auto", "Key", "Lit"};
    QTest::newRow("contrast") << kDisplay << 15 << 1 << test::Numbers(1, 16);
    QTest::newRow("mic backlight") << kDisplay << 17 << 1 << QStringList{"Dark", "Lit", "Mic key"};
    QTest::newRow("maximum volume") << kVolume << 2 << 1 << test::Numbers(0, 32);
    QTest::newRow("setting mode bit 1") << kSettingMode << 2 << 2 << QStringList{"No", "Yes"};
}

void DeviceScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, choices);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices, col);
}

// key names the single setting the commit must write; stored is its raw value and shown the cell
// text afterwards.
void DeviceScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    // 0, the lowest gain, is stored as "0".
    QTest::newRow("radio tone gain") << kRadioTones << "" << 1 << 1 << "0"
                                     << "radio_tone_gain_01"
                                     << "0"
                                     << "0"
                                     << "";
    // Off is stored as none, the raw value refreshShowsDocument reads back as Off.
    QTest::newRow("key tone off") << kKeyTones << "" << 1 << 1 << "Off"
                                  << "key_tone_01"
                                  << "none"
                                  << "Off"
                                  << "";
    QTest::newRow("half duplex") << kCommunication << "" << 1 << 1 << "Half"
                                 << "mode_01"
                                 << "half"
                                 << "Half"
                                 << "";
    QTest::newRow("no service tone") << kNoService << "" << 1 << 1 << "On"
                                     << "no_service_tone_01"
                                     << "tone1"
                                     << "On"
                                     << "";
    // DMY 12 is stored as 33.
    QTest::newRow("date format") << kDisplay << "" << 6 << 1 << "DMY 12"
                                 << "date_type_01"
                                 << "33"
                                 << "DMY 12"
                                 << "";
    QTest::newRow("backlight") << kDisplay << "" << 14 << 1 << "Dim fix"
                               << "backlight_01"
                               << "dim_fix"
                               << "Dim fix"
                               << "";
    // The mic backlight starts off, so choosing Mic key is a real change, stored as key.
    QTest::newRow("mic backlight") << kDisplay << "backlight_mic_01=off" << 17 << 1 << "Mic key"
                                   << "backlight_mic_01"
                                   << "key"
                                   << "Mic key"
                                   << "";
    // Last is stored as last_access.
    QTest::newRow("network selection") << kDisplay << "" << 10 << 1 << "Last"
                                       << "nw_sel_01"
                                       << "last_access"
                                       << "Last"
                                       << "";
    // The display name is an unguarded edit: the cell shows what was typed.
    QTest::newRow("display name") << kDisplay << "" << 4 << 1 << "Dispatch 3"
                                  << "disp_name_01"
                                  << "Dispatch 3"
                                  << "Dispatch 3"
                                  << "";
    // The minimum never goes above the maximum, nor the maximum below the minimum; equal
    // values are fine.
    QTest::newRow("minimum above maximum")
        << kVolume << "audio_af_max_01=20;audio_af_min_01=3" << 1 << 1 << "25"
        << "audio_af_min_01"
        << "3"
        << "3"
        << "Min above max";
    // An equal minimum is accepted: 20 with a maximum of 20.
    QTest::newRow("minimum equal to maximum")
        << kVolume << "audio_af_max_01=20;audio_af_min_01=3" << 1 << 1 << "20"
        << "audio_af_min_01"
        << "20"
        << "20"
        << "";
    // A maximum of 5 under the minimum of 10 is refused, and 30 is kept.
    QTest::newRow("maximum below minimum")
        << kVolume << "audio_af_min_01=10;audio_af_max_01=30" << 2 << 1 << "5"
        << "audio_af_max_01"
        << "30"
        << "30"
        << "Min above max";
    QTest::newRow("maximum equal to minimum")
        << kVolume << "audio_af_min_01=10;audio_af_max_01=30" << 2 << 1 << "10"
        << "audio_af_max_01"
        << "10"
        << "10"
        << "";
    // Both bounds at 0 count as equal and are accepted.
    QTest::newRow("maximum to 0 over minimum 0") << kVolume << "audio_af_min_01=0" << 2 << 1 << "0"
                                                 << "audio_af_max_01"
                                                 << "0"
                                                 << "0"
                                                 << "";
    // The password cell shows its mask; a space is a password character like any other.
    QTest::newRow("password") << kPassword << "" << 1 << 1 << "open sesame"
                              << "access_pass"
                              << "open sesame"
                              << "***********"
                              << "";
    // Sixteen characters, the editor's m_nMaxChars, are taken whole and masked as 16 asterisks.
    QTest::newRow("password of 16")
        << kPassword << "access_pass=x" << 1 << 1 << QString(16, u'~') << "access_pass"
        << QString(16, u'~') << QString(16, u'*') << "";
    // A cleared password is stored and shown empty, with no message.
    QTest::newRow("password cleared") << kPassword << "access_pass=secret" << 1 << 1 << ""
                                      << "access_pass"
                                      << ""
                                      << ""
                                      << "";
    // Only bit 1 of the setting mode reset changes; bit 0 stays as it was.
    QTest::newRow("setting mode bit 1 cleared")
        << kSettingMode << "setmode_reset_01=2" << 2 << 2 << "No"
        << "setmode_reset_01"
        << "0"
        << "No"
        << "";
    // 3 with bit 1 cleared gives 1.
    QTest::newRow("setting mode bit 1 cleared, bit 0 kept")
        << kSettingMode << "setmode_reset_01=3" << 2 << 2 << "No"
        << "setmode_reset_01"
        << "1"
        << "No"
        << "";
    // 1 with bit 1 set gives 3.
    QTest::newRow("setting mode bit 1 set")
        << kSettingMode << "setmode_reset_01=1" << 2 << 2 << "Yes"
        << "setmode_reset_01"
        << "3"
        << "Yes"
        << "";
}

// Settings, then a cleared modified flag, then the commit in the given column; only the named key
// is compared with the document.
void DeviceScreensTest::commit() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, entered);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QVERIFY(test::CommitThroughEditor(*screen, row, entered, col));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, col), shown);
    test::CompareCommitOutcome(*doc_, message);
}

// Row 1 is the switch row of the screen; row is the cell whose availability follows from it.
void DeviceScreensTest::availability_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("chosen");  // chosen in row 1 first; empty: only the refresh
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("shown");

    // With the key tone set to none, the gain row is blank and locked though 12 stays stored.
    QTest::newRow("key tone off") << kKeyTones << "key_tone_01=none;key_tone_gain_01=12"
                                  << "" << 2 << false << "";
    QTest::newRow("key tone on") << kKeyTones << "key_tone_01=tone1;key_tone_gain_01=12"
                                 << "" << 2 << true << "12";
    // Choosing On in row 1 unlocks row 2 at once and shows the stored 12.
    QTest::newRow("key tone switched on") << kKeyTones << "key_tone_01=none;key_tone_gain_01=12"
                                          << "On" << 2 << true << "12";
    QTest::newRow("key tone switched off") << kKeyTones << "key_tone_01=tone1;key_tone_gain_01=12"
                                           << "Off" << 2 << false << "";
    // Network selection only where the radio offers it.
    QTest::newRow("no network selection, display")
        << kDisplay << "actv_nwsel_func_01=0x00;disp_nwsel_01=on"
        << "" << 9 << false << "";
    QTest::newRow("no network selection, mode")
        << kDisplay << "actv_nwsel_func_01=0x00;nw_sel_01=last_access"
        << "" << 10 << false << "";
    // Both 0x01 and 0x7F unlock rows 9 and 10, while 0x00 locks them.
    QTest::newRow("network selection 0x01, display")
        << kDisplay << "actv_nwsel_func_01=0x01;disp_nwsel_01=on"
        << "" << 9 << true << "On";
    QTest::newRow("network selection 0x7F, mode")
        << kDisplay << "actv_nwsel_func_01=0x7F;nw_sel_01=last_access"
        << "" << 10 << true << "Last";
    // Other rows of the display do not follow the network selection.
    QTest::newRow("sim selection") << kDisplay << "actv_nwsel_func_01=0x00;simsel_01=on"
                                   << "" << 11 << true << "On";
    // The time zone rows follow a switch the document does not hold: never available.
    QTest::newRow("utc offset") << kDisplay << "utc_offset_01=540"
                                << "" << 2 << false << "";
    // A commit in row 1 first still leaves the daylight saving row locked.
    QTest::newRow("daylight saving") << kDisplay << "daylight_save_01=on"
                                     << "Date" << 3 << false << "";
}

// Checks availability three ways: the editable flag, the shown text and whether an editor opens.
// Then it checks that the row's stored value survived.
void DeviceScreensTest::availability() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(QString, chosen);
    QFETCH(int, row);
    QFETCH(bool, editable);
    QFETCH(QString, shown);

    test::ApplySettings(*doc_, settings);
    // The row's own setting is the last one of the case.
    const QStringList rowSetting = settings.section(u';', -1).split(u'=');
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // Row 1 is committed first, so the rule is tested after a change as well as at opening.
    if (!chosen.isEmpty()) QVERIFY(test::CommitThroughEditor(*screen, 1, chosen));
    QCOMPARE(screen->IsCellEditable(row, 1), editable);
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // An editor must open exactly when the cell reports itself editable.
    QCOMPARE(test::OpensEditor(*screen, row), editable);
    // A rule only hides a value, it never changes it.
    QCOMPARE(test::Stored(*doc_, rowSetting.at(0)), rowSetting.at(1));
}

// stored is the offset in minutes. shown is its ±HH:MM form, so -570 reads -09:30 and 345 reads
// +05:45; 0 reads 00:00 with no sign.
void DeviceScreensTest::utcOffset_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");  // empty: only the refresh
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("west") << "-300"
                          << "-05:00"
                          << ""
                          << "-300";
    QTest::newRow("first") << "-840"
                           << "-14:00"
                           << ""
                           << "-840";
    QTest::newRow("half hour") << "-570"
                               << "-09:30"
                               << ""
                               << "-570";
    QTest::newRow("utc") << "0"
                         << "00:00"
                         << ""
                         << "0";
    QTest::newRow("quarter hour") << "345"
                                  << "+05:45"
                                  << ""
                                  << "345";
    QTest::newRow("last") << "840"
                          << "+14:00"
                          << ""
                          << "840";
    // 841 lies past +14:00, so the cell is blank while the stored text stays.
    QTest::newRow("beyond the list") << "841"
                                     << ""
                                     << ""
                                     << "841";
    // A stored value that is not a number also leaves the cell blank and the document unchanged.
    QTest::newRow("not a number") << "abc"
                                  << ""
                                  << ""
                                  << "abc";
    QTest::newRow("choosing +09:00") << "0"
                                     << "00:00"
                                     << "+09:00"
                                     << "540";
    // Choices go in steps of one minute: -00:01 is stored as -1.
    QTest::newRow("choosing -00:01") << "0"
                                     << "00:00"
                                     << "-00:01"
                                     << "-1";
}

// The screen is built directly rather than through Open so that the override applies. It is shown,
// then given its header, then filled.
void DeviceScreensTest::utcOffset() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, storedAfter);

    test::ApplySettings(*doc_, "daylight_save_01=on;utc_offset_01=" + stored);
    DispViewWithTimeZone screen(*doc_);
    screen.resize(720, 600);
    screen.show();
    screen.InitHeader();
    screen.ShowScreen();
    QCOMPARE(screen.GetCellText(2, 1), shown);
    // Row 3 shows the daylight saving value because the override also makes it available.
    QCOMPARE(screen.GetCellText(3, 1), QStringLiteral("On"));

    QWidget* editor = test::OpenEditor(screen, 2);
    const QStringList choices = test::ComboChoices(editor);
    // 1681 choices: 840 minutes each side of zero plus zero itself. Index 840 is therefore 00:00
    // and the last index is 1680.
    QCOMPARE(choices.size(), 1681);
    QCOMPARE(choices.first(), QStringLiteral("-14:00"));
    QCOMPARE(choices.at(840), QStringLiteral("00:00"));
    QCOMPARE(choices.last(), QStringLiteral("+14:00"));
    test::CancelEditor(editor);

    if (!chosen.isEmpty()) {
        QVERIFY(test::CommitThroughEditor(screen, 2, chosen));
        QCOMPARE(screen.GetCellText(2, 1), chosen);
    }
    // With no choice made, the stored value must stay as written, even when the cell showed
    // nothing.
    QCOMPARE(test::Stored(*doc_, "utc_offset_01"), storedAfter);
}

void DeviceScreensTest::passwordEditor_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");  // "<none>": the editor is left as it opened
    QTest::addColumn<QString>("stored");

    QTest::newRow("opens on the password") << "a b~"
                                           << "<none>"
                                           << "a b~";
    // A password read from a file may hold characters the editor does not take: leaving the
    // editor as it opened keeps the password as it was.
    const QString foreign = QStringLiteral("p\u00e4sse");
    QTest::newRow("untouched password with a foreign letter") << foreign << "<none>" << foreign;
    QTest::newRow("password with a foreign letter replaced") << foreign << "passe"
                                                             << "passe";
}

void DeviceScreensTest::passwordEditor() {
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    test::ApplySettings(*doc_, "access_pass=" + password);
    CListViewBase* screen = Open(kPassword);
    QVERIFY(screen != nullptr);
    // The mask has one asterisk per stored character, the foreign letter included.
    QCOMPARE(screen->GetCellText(1, 1), QString(password.size(), u'*'));

    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(test::OpenEditor(*screen, 1));
    QVERIFY(edit != nullptr);
    // What is typed is masked too; the rules are the radio's password prompt's.
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // 95 characters: printable ASCII from space to tilde.
    QCOMPARE(edit->m_strAllowedChars.size(), 95);
    QVERIFY(edit->m_strAllowedChars.startsWith(u' '));
    QVERIFY(edit->m_strAllowedChars.endsWith(u'~'));
    QCOMPARE(edit->m_nMaxChars, 16);
    QVERIFY(edit->m_bAsciiOnly);
    // The editor opens without the letter 0xE4, since it lies outside the allowed set.
    QCOMPARE(edit->text(), QString(password).remove(QChar(0xE4)));
    if (typed != u"<none>") edit->setText(typed);
    // Ending an untouched edit leaves the stored password as it was, foreign letter and all, while
    // typed text replaces it.
    edit->EndEdit();
    test::SettleEditors();
    QCOMPARE(test::Stored(*doc_, "access_pass"), stored);
    // The mask follows the stored length, not the editor's text.
    QCOMPARE(screen->GetCellText(1, 1), QString(stored.size(), u'*'));
}

// The screen is built directly inside test::FontProbe and set up in the same order as in
// utcOffset.
void DeviceScreensTest::setModeLayout() {
    test::ApplySettings(*doc_, "setmode_reset_01=2");
    test::FontProbe<pelion::CListViewMaintenanceSetMode> screen(*doc_);
    screen.resize(720, 400);
    screen.show();
    screen.InitHeader();
    screen.ShowScreen();
    // Three columns: the caption, then bits 0 and 1.
    QCOMPARE(screen.ColumnCount(), 3);
    QCOMPARE(screen.GetCellText(2, 0), QStringLiteral("Reset"));
    // Value 2 has bit 0 clear (No) and bit 1 set (Yes).
    QCOMPARE(screen.GetCellText(2, 1), QStringLiteral("No"));
    QCOMPARE(screen.GetCellText(2, 2), QStringLiteral("Yes"));
    // Bit 0 is shown only: its cell never opens an editor.
    QVERIFY(!screen.IsCellEditable(2, 1));
    QVERIFY(screen.IsCellEditable(2, 2));
    // OpenEditor without a column gives no editor for this row.
    QVERIFY(test::OpenEditor(screen, 2) == nullptr);
    // The captions in the bold face, the other rows in the face of their column.
    for (int col = 0; col < 3; ++col) {
        // Row 1 uses font index 0 in every column, and row 2 uses the index of its column.
        QCOMPARE(screen.GetCellFontIndex(1, col), 0);
        QCOMPARE(screen.GetCellFontIndex(2, col), col);
    }
}

// QTEST_MAIN supplies main for this suite; the moc include is needed for the Q_OBJECT class
// defined here.
QTEST_MAIN(DeviceScreensTest)
#include "DeviceScreensTest.moc"
