/*
 * Checks the six receive screens, each opened by node number through ScreenFixture: that a node
 * opens the expected list view class with its row and column counts, that a refresh shows document
 * values, which choices each list offers, the rules of the telephone time edit, what a commit
 * through an editor stores and shows, which tone rows are available, and that closing a list with
 * no choice leaves an unoffered stored value alone. Each test function starts from SetUpCase and
 * reads results back through test::Stored, GetValue or the cells. The suite loads kRxTexts, so
 * every expected cell text is written literally.
 */
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// The texts the receive screens show, worded so that each can be told apart.
constexpr std::u16string_view kRxTexts =
    u"2502\tOff\n2503\tOn\n"
    u"2511\tTone 1\n2512\tTone 2\n2513\tTone 3\n2514\tTone 4\n2515\tTone 5\n2516\tTone 6\n"
    u"2517\tTone 7\n2518\tTone 8\n"
    u"2550\tContinuous\n2551\tOnce\n2552\t3 Times\n2553\t10 Times\n2554\t20 Times\n"
    u"2555\tBeep\n2556\tBell\n"
    u"8155\tBad phone time\n8252\tAutomatic\n";

// Node numbers passed to Open, one per receive screen; registered checks which list view class
// each one opens.
constexpr int kNotify = 1013;
constexpr int kNotifyTone = 1014;
constexpr int kEndTone = 1015;
constexpr int kTalkBack = 1016;
constexpr int kMsgTone = 1017;
constexpr int kSetting = 1018;

// The choices of every tone list in this suite, in their order, with Off first.
const QStringList kTones{"Off",    "Tone 1", "Tone 2", "Tone 3", "Tone 4",
                         "Tone 5", "Tone 6", "Tone 7", "Tone 8"};

}  // namespace

// ScreenFixture supplies doc_, Open and the suite and case set-up that the slots below call.
class RxScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // Loads the texts above once, so Off, Tone 1 and the other words are what the screens show.
    void initTestCase() { SetUpSuite({kRxTexts}); }
    // A new document and screen state for each test function and each data row.
    void init() { SetUpCase(); }

    void registered_data();
    void registered();
    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void listChoices_data();
    void listChoices();
    void phoneTimeEditRules();
    void commit_data();
    void commit();
    void availabilityRules_data();
    void availabilityRules();
    void closingWithoutChoiceKeepsUnofferedValue_data();
    void closingWithoutChoiceKeepsUnofferedValue();
};

void RxScreensTest::registered_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("rows");

    QTest::newRow("notification") << kNotify << "pelion::CListViewRxNotify" << 2;
    QTest::newRow("notification tone") << kNotifyTone << "pelion::CListViewRxNotifyTone" << 16;
    QTest::newRow("end tone") << kEndTone << "pelion::CListViewRxEndTone" << 5;
    QTest::newRow("talk back") << kTalkBack << "pelion::CListViewRxTalkBack" << 5;
    QTest::newRow("message tone") << kMsgTone << "pelion::CListViewRxMsgTone" << 3;
    QTest::newRow("receive settings") << kSetting << "pelion::CListViewRxSetting" << 2;
}

// Checks that each node is wired to its own class and layout, not just that a screen opens.
void RxScreensTest::registered() {
    QFETCH(int, node);
    QFETCH(QString, className);
    QFETCH(int, rows);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), className);
    // Every receive screen is expected at index 0.
    QCOMPARE(screen->m_nScreenIndex, 0);
    // The row count includes row 0; data rows start at 1, as the other tests' row numbers show.
    QCOMPARE(screen->RowCount(), rows);
    // Column 1 holds the value of each row; column 0 is the other of the two columns.
    QCOMPARE(screen->ColumnCount(), 2);
}

void RxScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");

    QTest::newRow("tone volume") << kNotify << "tone_vol_01=32" << 1 << "32";
    QTest::newRow("individual tone") << kNotifyTone << "call_indi_tone_01=tone2" << 1 << "Tone 2";
    // The ring sound row shows its value only once a tone is set, so the tone is set as well.
    QTest::newRow("individual ring sound")
        << kNotifyTone << "call_indi_tone_01=tone1;call_indi_tone_notice_01=beep" << 2 << "Beep";
    // Repeat counts map stored words to texts: continuous shows Continuous, cnt Once, cnt20 20
    // Times.
    QTest::newRow("group repeat continuous")
        << kNotifyTone << "call_group_tone_01=tone1;call_group_tone_cnt_01=continuous" << 7
        << "Continuous";
    QTest::newRow("all repeat once")
        << kNotifyTone << "call_all_tone_01=tone8;call_all_tone_cnt_01=cnt" << 11 << "Once";
    QTest::newRow("telephone repeat 20")
        << kNotifyTone << "call_tel_tone_01=tone4;call_tel_tone_cnt_01=cnt20" << 15 << "20 Times";
    // A stored none shows as Off, the first entry of the tone list.
    QTest::newRow("end tone none") << kEndTone << "rx_end_indi_tone_01=none" << 1 << "Off";
    QTest::newRow("end tone telephone") << kEndTone << "rx_end_tel_tone_01=tone7" << 4 << "Tone 7";
    QTest::newRow("phone time") << kTalkBack << "talk_back_time_phone_01=600" << 1 << "600";
    // Talk-back times store 0 for Off, so 0 shows Off and 30 shows its number.
    QTest::newRow("talk-back time 0") << kTalkBack << "talk_back_time_01=0" << 2 << "Off";
    QTest::newRow("talk-back time 30") << kTalkBack << "talk_back_time_01=30" << 2 << "30";
    // Kept as written; only its value decides whether it reads Off.
    QTest::newRow("talk-back time 05") << kTalkBack << "talk_back_time_01=05" << 2 << "05";
    // 00 is zero by value and so reads Off, while 05 in the row above is shown as written.
    QTest::newRow("talk-back time 00") << kTalkBack << "talk_back_time_01=00" << 2 << "Off";
    QTest::newRow("emergency time 0") << kTalkBack << "talk_back_time_emer_01=0" << 3 << "Off";
    QTest::newRow("emergency time 12") << kTalkBack << "talk_back_time_emer_01=12" << 3 << "12";
    QTest::newRow("talk back to caller") << kTalkBack << "talk_back_calling_01=off" << 4 << "Off";
    QTest::newRow("message tone") << kMsgTone << "msg_tone_01=tone5" << 1 << "Tone 5";
    QTest::newRow("message repeat")
        << kMsgTone << "msg_tone_01=tone5;msg_tone_cnt_01=cnt10" << 2 << "10 Times";
    QTest::newRow("jitter 480") << kSetting << "jitter_size_01=480" << 1 << "480";
    // Values the jitter list does not offer still show as stored rather than as an empty cell.
    QTest::newRow("jitter 60, not offered") << kSetting << "jitter_size_01=60" << 1 << "60";
    QTest::newRow("jitter 500, not offered") << kSetting << "jitter_size_01=500" << 1 << "500";
    // Accepted by the catalogue yet in no list: shown as stored rather than as an empty cell.
    QTest::newRow("jitter 30, in no list") << kSetting << "jitter_size_01=30" << 1 << "30";
}

void RxScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, shown);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The cell is read before the settings change so the check below can prove the refresh changed
    // it.
    const QString before = screen->GetCellText(row, 1);
    test::ApplySettings(*doc_, settings);
    // ShowScreen refreshes the open screen from the document without reopening it.
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // Each expected text differs from what a fresh document shows, so a refresh that did nothing
    // cannot pass.
    QVERIFY(before != shown);
}

void RxScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    const QStringList repeats{"Continuous", "Once", "3 Times", "10 Times", "20 Times"};
    // Off followed by the numbers from test::Numbers(1, 30, 1); the emergency time uses the same
    // list.
    const QStringList times = QStringList{"Off"} + test::Numbers(1, 30, 1);
    QTest::newRow("tone volume") << kNotify << "" << 1 << test::Numbers(0, 32, 1);
    QTest::newRow("individual tone") << kNotifyTone << "" << 1 << kTones;
    QTest::newRow("telephone tone") << kNotifyTone << "" << 13 << kTones;
    // The ring sound list offers only Beep and Bell, and only once a tone is set for that block.
    QTest::newRow("group ring sound")
        << kNotifyTone << "call_group_tone_01=tone1" << 6 << QStringList{"Beep", "Bell"};
    QTest::newRow("all repeat") << kNotifyTone << "call_all_tone_01=tone1" << 11 << repeats;
    QTest::newRow("end tone") << kEndTone << "" << 3 << kTones;
    QTest::newRow("talk-back time") << kTalkBack << "" << 2 << times;
    QTest::newRow("emergency talk-back time") << kTalkBack << "" << 3 << times;
    QTest::newRow("talk back to caller") << kTalkBack << "" << 4 << QStringList{"Off", "On"};
    QTest::newRow("message tone") << kMsgTone << "" << 1 << kTones;
    // The message repeat list has no Continuous, unlike the call repeat lists.
    QTest::newRow("message repeat") << kMsgTone << "msg_tone_01=tone1" << 2
                                    << QStringList{"Once", "3 Times", "10 Times", "20 Times"};
    // Automatic first, then numbers from test::Numbers(40, 480, 40); 80 is stored so the row is
    // filled.
    QTest::newRow("jitter") << kSetting << "jitter_size_01=80" << 1
                            << QStringList{"Automatic"} + test::Numbers(40, 480, 40);
}

void RxScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QStringList, choices);

    // Settings go in before Open, since whether a row is available and what its list offers depend
    // on other stored values.
    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices);
}

void RxScreensTest::phoneTimeEditRules() {
    CListViewBase* screen = Open(kTalkBack);
    QVERIFY(screen != nullptr);
    // Row 1, the telephone time, opens a text edit rather than a list.
    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(test::OpenEditor(*screen, 1));
    QVERIFY(edit != nullptr);
    // Only digits, at most three of them, ASCII only; these bound what the edit accepts before the
    // commit check runs.
    QCOMPARE(edit->m_strAllowedChars, QStringLiteral("0123456789"));
    QCOMPARE(edit->m_nMaxChars, 3);
    QCOMPARE(edit->m_nMaxWideBytes, 0);
    QVERIFY(edit->m_bAsciiOnly);
    // A fresh document holds 15, and the editor opens with it.
    QCOMPARE(edit->text(), QStringLiteral("15"));
    // Cancelled so the editor does not commit when the screen closes.
    test::CancelEditor(edit);
}

void RxScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    // Lists store the value behind the chosen text and show the text.
    QTest::newRow("tone volume") << kNotify << "" << 1 << "0"
                                 << "tone_vol_01"
                                 << "0"
                                 << "0"
                                 << "";
    // Lists store the value behind the text: Tone 3 is stored as tone3.
    QTest::newRow("individual tone 3") << kNotifyTone << "" << 1 << "Tone 3"
                                       << "call_indi_tone_01"
                                       << "tone3"
                                       << "Tone 3"
                                       << "";
    // The telephone tone is set first so its ring sound row is available and can be edited.
    QTest::newRow("telephone ring sound") << kNotifyTone << "call_tel_tone_01=tone1" << 14 << "Beep"
                                          << "call_tel_tone_notice_01"
                                          << "beep"
                                          << "Beep"
                                          << "";
    QTest::newRow("group repeat continuous")
        << kNotifyTone << "call_group_tone_01=tone1" << 7 << "Continuous"
        << "call_group_tone_cnt_01"
        << "continuous"
        << "Continuous"
        << "";
    // Choosing Off stores none, the same word a refresh shows as Off.
    QTest::newRow("end tone off") << kEndTone << "" << 2 << "Off"
                                  << "rx_end_group_tone_01"
                                  << "none"
                                  << "Off"
                                  << "";
    // Off on the talk back to caller row stores off, not 0.
    QTest::newRow("talk back to caller off") << kTalkBack << "" << 4 << "Off"
                                             << "talk_back_calling_01"
                                             << "off"
                                             << "Off"
                                             << "";
    // The message tone is set so the repeat row is available.
    QTest::newRow("message repeat") << kMsgTone << "msg_tone_01=tone2" << 2 << "20 Times"
                                    << "msg_tone_cnt_01"
                                    << "cnt20"
                                    << "20 Times"
                                    << "";
    // The time lists store 0 for Off and the number otherwise.
    QTest::newRow("talk-back time off") << kTalkBack << "" << 2 << "Off"
                                        << "talk_back_time_01"
                                        << "0"
                                        << "Off"
                                        << "";
    // A number chosen from a time list is stored and shown as that number.
    QTest::newRow("talk-back time 15") << kTalkBack << "" << 2 << "15"
                                       << "talk_back_time_01"
                                       << "15"
                                       << "15"
                                       << "";
    // The emergency time follows the same rule as the talk-back time: Off stores 0.
    QTest::newRow("emergency time off") << kTalkBack << "" << 3 << "Off"
                                        << "talk_back_time_emer_01"
                                        << "0"
                                        << "Off"
                                        << "";
    // 30 is the last number the time lists offer.
    QTest::newRow("emergency time 30") << kTalkBack << "" << 3 << "30"
                                       << "talk_back_time_emer_01"
                                       << "30"
                                       << "30"
                                       << "";
    // The jitter list stores 0 for Automatic and the number otherwise.
    QTest::newRow("jitter 40") << kSetting << "" << 1 << "40"
                               << "jitter_size_01"
                               << "40"
                               << "40"
                               << "";
    // Starts from 60 so that choosing Automatic is a change; it stores 0.
    QTest::newRow("jitter automatic") << kSetting << "jitter_size_01=60" << 1 << "Automatic"
                                      << "jitter_size_01"
                                      << "0"
                                      << "Automatic"
                                      << "";
    // The telephone time is a guarded edit: accepted times show as stored, refused ones leave
    // the cell and the value alone.
    QTest::newRow("phone time 600") << kTalkBack << "" << 1 << "600"
                                    << "talk_back_time_phone_01"
                                    << "600"
                                    << "600"
                                    << "";
    // 0 is accepted as a telephone time and shown as 0, not as Off.
    QTest::newRow("phone time 0") << kTalkBack << "" << 1 << "0"
                                  << "talk_back_time_phone_01"
                                  << "0"
                                  << "0"
                                  << "";
    // Leading zeros are dropped before storing: 007 is stored and shown as 7.
    QTest::newRow("phone time normalised") << kTalkBack << "" << 1 << "007"
                                           << "talk_back_time_phone_01"
                                           << "7"
                                           << "7"
                                           << "";
    // 601 is refused with Bad phone time, so the 15 of a fresh document stays both stored and
    // shown.
    QTest::newRow("phone time 601") << kTalkBack << "" << 1 << "601"
                                    << "talk_back_time_phone_01"
                                    << "15"
                                    << "15"
                                    << "Bad phone time";
    // An empty entry is refused the same way as 601.
    QTest::newRow("phone time empty") << kTalkBack << "" << 1 << ""
                                      << "talk_back_time_phone_01"
                                      << "15"
                                      << "15"
                                      << "Bad phone time";
}

void RxScreensTest::commit() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(QString, entered);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    test::ApplySettings(*doc_, settings);
    // Starts from an unmodified document so CompareCommitOutcome judges only what this commit did.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The editor must open and accept the entry; a refused value still counts as a commit that was
    // tried.
    QVERIFY(test::CommitThroughEditor(*screen, row, entered));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // Checks the message against the expected one; an empty expected message means none was shown.
    test::CompareCommitOutcome(*doc_, message);
}

void RxScreensTest::availabilityRules_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("choiceRow");  // 0: no choice, only the refresh
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QList<int>>("dependents");  // the rows the rules govern
    QTest::addColumn<QList<int>>("available");   // those of them that are available

    // Rows 1, 5, 9 and 13 choose the tone of a block; the two rows after each depend on it.
    const QList<int> toneDependents{2, 3, 6, 7, 10, 11, 14, 15};
    // A fresh document leaves every dependent row unavailable.
    QTest::newRow("no tones") << kNotifyTone << "" << 0 << "" << toneDependents << QList<int>{};
    // A tone set in every block makes all eight dependent rows available on opening.
    QTest::newRow("every kind has a tone")
        << kNotifyTone
        << "call_indi_tone_01=tone1;call_group_tone_01=tone2;call_all_tone_01=tone3;"
           "call_tel_tone_01=tone8"
        << 0 << "" << toneDependents << toneDependents;
    // Choosing a tone in row 5 opens rows 6 and 7; the telephone block, set before opening, stays
    // available.
    QTest::newRow("group tone chosen, other blocks stay")
        << kNotifyTone << "call_tel_tone_01=tone1" << 5 << "Tone 3" << toneDependents
        << QList<int>{6, 7, 14, 15};
    // Switching the all block's tone to Off closes rows 10 and 11, while rows 2 and 3 stay
    // available.
    QTest::newRow("all tone switched off, other blocks stay")
        << kNotifyTone << "call_indi_tone_01=tone1;call_all_tone_01=tone1" << 9 << "Off"
        << toneDependents << QList<int>{2, 3};
    // The message screen has one dependent row, the repeat count in row 2.
    QTest::newRow("no message tone") << kMsgTone << "" << 0 << "" << QList<int>{2} << QList<int>{};
    QTest::newRow("message tone") << kMsgTone << "msg_tone_01=tone6" << 0 << "" << QList<int>{2}
                                  << QList<int>{2};
    // Choosing a tone opens row 2 on the screen already shown, with no reopening.
    QTest::newRow("message tone chosen")
        << kMsgTone << "" << 1 << "Tone 1" << QList<int>{2} << QList<int>{2};
    // Switching a set tone Off closes row 2 again.
    QTest::newRow("message tone switched off")
        << kMsgTone << "msg_tone_01=tone6" << 1 << "Off" << QList<int>{2} << QList<int>{};
}

void RxScreensTest::availabilityRules() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, choiceRow);
    QFETCH(QString, choice);
    QFETCH(QList<int>, dependents);
    QFETCH(QList<int>, available);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // Records each dependent row's stored value first, so the loop can prove the rules left them
    // untouched.
    QStringList storedBefore;
    for (const int row : dependents)
        storedBefore << QString::fromStdU16String(
            doc_->GetValue(screen->LayoutRow(row)->setting, 0, 0));
    // Row 0 in the data means no choice: only the state after opening is checked.
    if (choiceRow != 0) QVERIFY(test::CommitThroughEditor(*screen, choiceRow, choice));

    for (qsizetype i = 0; i < dependents.size(); ++i) {
        const int row = dependents[i];
        const bool expected = available.contains(row);
        // The row number is the failure message, so a mismatch names which row broke the rule.
        QVERIFY2(screen->IsCellEditable(row, 1) == expected, qPrintable(QString::number(row)));
        // An available row shows its stored value, an unavailable one nothing.
        QCOMPARE(screen->GetCellText(row, 1).isEmpty(), !expected);
        // Availability must hold in three places: editability, the cell text and whether an editor
        // opens.
        QCOMPARE(test::OpensEditor(*screen, row), expected);
        // A rule never changes what is stored.
        QCOMPARE(QString::fromStdU16String(doc_->GetValue(screen->LayoutRow(row)->setting, 0, 0)),
                 storedBefore[i]);
    }
}

void RxScreensTest::closingWithoutChoiceKeepsUnofferedValue_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    // 60 is stored but not offered by the jitter list.
    QTest::newRow("jitter 60") << kSetting << 1 << "jitter_size_01"
                               << "60";
    // Stored as written with its leading zero, which the time list does not offer.
    QTest::newRow("talk-back time 05") << kTalkBack << 2 << "talk_back_time_01"
                                       << "05";
    // Stored as 07, which the emergency time list does not offer.
    QTest::newRow("emergency time 07") << kTalkBack << 3 << "talk_back_time_emer_01"
                                       << "07";
}

void RxScreensTest::closingWithoutChoiceKeepsUnofferedValue() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, stored);

    // Only this one setting is applied, so the unoffered value is the row's whole state.
    test::ApplySettings(*doc_, key + u'=' + stored);
    // The modified flag starts clear so the last check can show that closing changed nothing.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The list does not offer the stored value, so it opens without a choice; closing it
    // reports the empty text as a change.
    auto* combo = qobject_cast<pelion::ui::KGridListCtrlCombo*>(test::OpenEditor(*screen, row));
    QVERIFY(combo != nullptr);
    // Index -1 confirms the list opened with no entry chosen, since none matched the stored text.
    QCOMPARE(combo->currentIndex(), -1);
    // Closing with no choice reports an empty text; the checks below require that it is neither
    // stored nor shown.
    test::CancelEditor(combo);
    // The unoffered value survives as written, leading zero included.
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, 1), stored);
    // The document must not be marked modified by the empty report.
    QVERIFY(!doc_->IsModified());
}

// Creates the application object the screens need and runs every slot, data rows included.
QTEST_MAIN(RxScreensTest)
#include "RxScreensTest.moc"
