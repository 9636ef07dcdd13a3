/*
 * Data-driven Qt tests for the message, message-list, presence, presence-list and remote-monitor
 * screens, using one fixture document per case. They check how a message number becomes choice
 * text, and that a refresh shows settings changed after opening. They check which editor each cell
 * opens with its choices or edit rules, and what a commit stores and shows, including rejected
 * IDs. They also check that on/off switches enable or blank dependent rows without touching stored
 * values. Last, they check the layout of the two list screens: captions, numbering, font indexes
 * and one help address for every entry row.
 */
#include <QTest>
#include <functional>
#include <memory>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "screens/CListViewMsgList.h"
#include "screens/CListViewPresenceList.h"
#include "screens/MessageChoiceText.h"
#include "ui/help/HelpFile.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// The texts these screens show beyond the shared ones: captions and the ID rejection.
constexpr std::u16string_view kTexts =
    u"8802\tText\n8902\tStatus\n8903\tUse\n"
    u"3030\tMonitor ID from %u to %u\n";

// Sixteen characters above U+007F: 32 bytes, the most a message or status text holds.
const QString kSixteenWide = QStringLiteral("ÄÖÜäöüßéèêàâçñøå");

}  // namespace

// Reuses the shared screen texts and adds kTexts on top.
class MessagePresenceScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpSuite({test::kScreenTexts, kTexts}); }
    void init() { SetUpCase(); }

    void messageChoiceText_data();
    void messageChoiceText();
    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void editors_data();
    void editors();
    void commit_data();
    void commit();
    void availability_data();
    void availability();
    void listLayout_data();
    void listLayout();
};

// The expected text is the number right-aligned to two characters, " : ", then the message.
// Numbers 0, 11 and -1 give an empty string.
void MessagePresenceScreensTest::messageChoiceText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");  // stored as message `number`, when it exists
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << 1 << "Call base"
                           << " 1 : Call base";
    QTest::newRow("empty message still listed") << 5 << ""
                                                << " 5 : ";
    QTest::newRow("two digits") << 10 << "Done"
                                << "10 : Done";
    QTest::newRow("wide characters") << 2 << kSixteenWide << " 2 : " + kSixteenWide;
    QTest::newRow("none") << 0 << ""
                          << "";
    QTest::newRow("beyond the list") << 11 << ""
                                     << "";
    QTest::newRow("negative") << -1 << ""
                              << "";
}

void MessagePresenceScreensTest::messageChoiceText() {
    QFETCH(int, number);
    QFETCH(QString, message);
    QFETCH(QString, text);

    // Only numbers from 1 to kMessages are stored. SetMsg takes the zero-based index, so number 5
    // goes to index 4. Out-of-range rows leave the document alone and expect an empty text.
    if (number >= 1 && number <= pelion::kMessages)
        QCOMPARE(doc_->SetMsg(0, number - 1, message.toStdU16String()), 1);
    QCOMPARE(QString::fromStdU16String(pelion::MessageChoiceText(*doc_, 0, number)), text);
}

// Each row names one cell and the text it must show after the settings are applied and the screen
// refreshed.
void MessagePresenceScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("shown");

    using namespace pelion;
    QTest::newRow("send messages") << kNodeMessage << "msg_tx_01=on" << 1 << 1 << "On";
    QTest::newRow("initial message")
        << kNodeMessage << "msg_tx_01=on;msg_top_01=3;msg_01_03=Hi" << 2 << 1 << " 3 : Hi";
    // Initial message 10 with no text shows "10 : ".
    QTest::newRow("initial message 10")
        << kNodeMessage << "msg_tx_01=on;msg_top_01=10" << 2 << 1 << "10 : ";
    // On the message list, row n + 1 holds message n, so message 1 is row 2 and message 10 is row
    // 11.
    QTest::newRow("first message") << kNodeMessageList << "msg_01_01=Hello" << 2 << 1 << "Hello";
    QTest::newRow("last message") << kNodeMessageList << "msg_01_10=Bye" << 11 << 1 << "Bye";
    QTest::newRow("send status") << kNodePresence << "stat_tx_01=on" << 1 << 1 << "On";
    // Status 4's use switch is in row 5, column 1. Its text is in column 2, as for status 10
    // below.
    QTest::newRow("status use") << kNodePresenceList << "sw_presence_01_04=off" << 5 << 1 << "Off";
    QTest::newRow("last status text")
        << kNodePresenceList << "stat_01_10=In a meeting" << 11 << 2 << "In a meeting";
    QTest::newRow("accept requests") << kNodeRemoteMonitor << "rmon_req_rx_01=on" << 1 << 1 << "On";
    QTest::newRow("accepted id") << kNodeRemoteMonitor
                                 << "rmon_req_rx_01=on;rmon_id_sw_01=on;rmon_id_01=123" << 3 << 1
                                 << "00123";
    QTest::newRow("monitor time") << kNodeRemoteMonitor << "rmon_req_tx_01=on;rmon_time_01=240" << 5
                                  << 1 << "240";
}

void MessagePresenceScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, shown);

    // The screen opens before the settings are applied. The inequality check then shows that
    // ShowScreen, not Open, brought the new value in.
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::ApplySettings(*doc_, settings);
    QVERIFY(screen->GetCellText(row, col) != shown);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, col), shown);
}

// An empty choices list means the cell opens a line edit, whose rules are checked instead of
// choices.
void MessagePresenceScreensTest::editors_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("choices");  // empty: an edit, with the rules below
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxWideBytes");
    QTest::addColumn<bool>("ascii");

    using namespace pelion;
    const QStringList offOn{"Off", "On"};
    // arg(n, 2) right-aligns the number in two characters, giving " 1 : " up to "10 : ". Only
    // message 4 has text.
    QStringList messages;
    for (int n = 1; n <= 10; ++n)
        messages << QStringLiteral("%1 : %2").arg(n, 2).arg(n == 4 ? QStringLiteral("Help")
                                                                   : QString());
    QTest::newRow("send messages") << kNodeMessage << "" << 1 << 1 << offOn << "" << 0 << false;
    // Every number is offered, also those of empty messages.
    QTest::newRow("initial message")
        << kNodeMessage << "msg_tx_01=on;msg_01_04=Help" << 2 << 1 << messages << "" << 0 << false;
    // Row 7 is message 6. Its text takes any characters up to 32 wide bytes and is not limited to
    // ASCII.
    QTest::newRow("message text") << kNodeMessageList << "" << 7 << 1 << QStringList() << "" << 32
                                  << false;
    QTest::newRow("send status") << kNodePresence << "" << 1 << 1 << offOn << "" << 0 << false;
    QTest::newRow("status use") << kNodePresenceList << "" << 3 << 1 << offOn << "" << 0 << false;
    QTest::newRow("status text") << kNodePresenceList << "" << 3 << 2 << QStringList() << "" << 32
                                 << false;
    QTest::newRow("accept requests")
        << kNodeRemoteMonitor << "" << 1 << 1 << offOn << "" << 0 << false;
    // Row 2, the one-ID switch, opens an editor only when requests are accepted.
    QTest::newRow("one id only") << kNodeRemoteMonitor << "rmon_req_rx_01=on" << 2 << 1 << offOn
                                 << "" << 0 << false;
    // The accepted ID takes only digits, at most 5 wide bytes, ASCII only.
    QTest::newRow("accepted id") << kNodeRemoteMonitor << "rmon_req_rx_01=on;rmon_id_sw_01=on" << 3
                                 << 1 << QStringList() << "0123456789" << 5 << true;
    QTest::newRow("send requests")
        << kNodeRemoteMonitor << "" << 4 << 1 << offOn << "" << 0 << false;
    // The monitor time is a fixed list of four values.
    QTest::newRow("monitor time") << kNodeRemoteMonitor << "rmon_req_tx_01=on" << 5 << 1
                                  << QStringList{"30", "60", "120", "240"} << "" << 0 << false;
}

void MessagePresenceScreensTest::editors() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, choices);
    QFETCH(QString, allowed);
    QFETCH(int, maxWideBytes);
    QFETCH(bool, ascii);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QWidget* editor = test::OpenEditor(*screen, row, col);
    QVERIFY(editor != nullptr);
    if (!choices.isEmpty()) {
        // A cell with choices must open the combo type. A cell without choices must open the edit
        // type below.
        auto* combo = qobject_cast<pelion::ui::KGridListCtrlCombo*>(editor);
        QVERIFY(combo != nullptr);
        QCOMPARE(test::ComboChoices(combo), choices);
        // The choice that matches the cell is the one selected.
        QCOMPARE(combo->currentText(), screen->GetCellText(row, col));
    } else {
        auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(editor);
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->m_strAllowedChars, allowed);
        // Every edit here has a character limit of zero. Its length rule is the wide-byte limit.
        QCOMPARE(edit->m_nMaxChars, 0);
        QCOMPARE(edit->m_nMaxWideBytes, maxWideBytes);
        QCOMPARE(edit->m_bAsciiOnly, ascii);
        QCOMPARE(edit->text(), screen->GetCellText(row, col));
    }
    // Cancelling commits nothing.
    test::CancelEditor(editor);
}

void MessagePresenceScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    using namespace pelion;
    // 32 ASCII characters, the same byte count as kSixteenWide.
    const QString full = QString(32, u'x');
    QTest::newRow("send messages") << kNodeMessage << "" << 1 << 1 << "On"
                                   << "msg_tx_01"
                                   << "on"
                                   << "On"
                                   << "";
    // Choosing " 3 : Hi" stores only the number, "3".
    QTest::newRow("initial message")
        << kNodeMessage << "msg_tx_01=on;msg_01_03=Hi" << 2 << 1 << " 3 : Hi"
        << "msg_top_01"
        << "3"
        << " 3 : Hi"
        << "";
    QTest::newRow("initial message 10") << kNodeMessage << "msg_tx_01=on" << 2 << 1 << "10 : "
                                        << "msg_top_01"
                                        << "10"
                                        << "10 : "
                                        << "";
    // Row 4 is message 3.
    QTest::newRow("message text") << kNodeMessageList << "" << 4 << 1 << "Meet at gate 3"
                                  << "msg_01_03"
                                  << "Meet at gate 3"
                                  << "Meet at gate 3"
                                  << "";
    QTest::newRow("message of 32 ascii characters")
        << kNodeMessageList << "" << 11 << 1 << full << "msg_01_10" << full << full << "";
    QTest::newRow("message of 16 wide characters")
        << kNodeMessageList << "" << 2 << 1 << kSixteenWide << "msg_01_01" << kSixteenWide
        << kSixteenWide << "";
    // An emptied message is stored as an empty text and accepted.
    QTest::newRow("message emptied") << kNodeMessageList << "msg_01_02=Old" << 3 << 1 << ""
                                     << "msg_01_02"
                                     << ""
                                     << ""
                                     << "";
    QTest::newRow("send status") << kNodePresence << "" << 1 << 1 << "On"
                                 << "stat_tx_01"
                                 << "on"
                                 << "On"
                                 << "";
    QTest::newRow("status use off") << kNodePresenceList << "" << 5 << 1 << "Off"
                                    << "sw_presence_01_04"
                                    << "off"
                                    << "Off"
                                    << "";
    QTest::newRow("status text") << kNodePresenceList << "" << 11 << 2 << kSixteenWide
                                 << "stat_01_10" << kSixteenWide << kSixteenWide << "";
    QTest::newRow("accept requests") << kNodeRemoteMonitor << "" << 1 << 1 << "On"
                                     << "rmon_req_rx_01"
                                     << "on"
                                     << "On"
                                     << "";
    // The ID is stored and shown zero-padded to five digits.
    QTest::newRow("accepted id normalised")
        << kNodeRemoteMonitor << "rmon_req_rx_01=on;rmon_id_sw_01=on" << 3 << 1 << "5"
        << "rmon_id_01"
        << "00005"
        << "00005"
        << "";
    // 0 and 60001 are both rejected. The stored ID stays "00001", and the message fills text 3030
    // with 1 and 60000.
    QTest::newRow("accepted id 0")
        << kNodeRemoteMonitor << "rmon_req_rx_01=on;rmon_id_sw_01=on" << 3 << 1 << "0"
        << "rmon_id_01"
        << "00001"
        << "00001"
        << "Monitor ID from 1 to 60000";
    QTest::newRow("accepted id 60001")
        << kNodeRemoteMonitor << "rmon_req_rx_01=on;rmon_id_sw_01=on" << 3 << 1 << "60001"
        << "rmon_id_01"
        << "00001"
        << "00001"
        << "Monitor ID from 1 to 60000";
    QTest::newRow("monitor time 30") << kNodeRemoteMonitor << "rmon_req_tx_01=on" << 5 << 1 << "30"
                                     << "rmon_time_01"
                                     << "30"
                                     << "30"
                                     << "";
    QTest::newRow("monitor time 240")
        << kNodeRemoteMonitor << "rmon_req_tx_01=on" << 5 << 1 << "240"
        << "rmon_time_01"
        << "240"
        << "240"
        << "";
}

void MessagePresenceScreensTest::commit() {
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
    // The modified flag is cleared after the settings are applied, so only the commit can set it
    // before CompareCommitOutcome checks the outcome.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // col is passed because status texts are edited in column 2.
    QVERIFY(test::CommitThroughEditor(*screen, row, entered, col));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, col), shown);
    test::CompareCommitOutcome(*doc_, message);
}

void MessagePresenceScreensTest::availability_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("chosenRow");  // 0: no commit, only the refresh
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("shown");

    using namespace pelion;
    // The prefix ends with "msg_tx_01=", and each row adds "off" or "on". msg_top_01=2 is checked
    // below to be unchanged.
    const QString messages = "msg_top_01=2;msg_01_02=Hi;msg_tx_01=";
    // With sending off, the initial-message row is disabled and blank, even though message 2 is
    // stored.
    QTest::newRow("messages off") << kNodeMessage << messages + "off" << 0 << "" << 2 << false
                                  << "";
    QTest::newRow("messages on") << kNodeMessage << messages + "on" << 0 << "" << 2 << true
                                 << " 2 : Hi";
    QTest::newRow("switching messages on")
        << kNodeMessage << messages + "off" << 1 << "On" << 2 << true << " 2 : Hi";
    QTest::newRow("switching messages off")
        << kNodeMessage << messages + "on" << 1 << "Off" << 2 << false << "";

    // ID 42 and time 240 are stored in every remote-monitor row. The final checks require them to
    // stay stored, whether or not their rows are available.
    const QString monitor = "rmon_id_01=42;rmon_time_01=240;";
    QTest::newRow("not accepting: one-id switch")
        << kNodeRemoteMonitor << monitor + "rmon_id_sw_01=on" << 0 << "" << 2 << false << "";
    QTest::newRow("not accepting: id")
        << kNodeRemoteMonitor << monitor + "rmon_id_sw_01=on" << 0 << "" << 3 << false << "";
    // When requests are accepted from anyone, the one-ID switch shows Off and the ID row is blank.
    QTest::newRow("accepting from anyone: switch")
        << kNodeRemoteMonitor << monitor + "rmon_req_rx_01=on" << 0 << "" << 2 << true << "Off";
    QTest::newRow("accepting from anyone: id")
        << kNodeRemoteMonitor << monitor + "rmon_req_rx_01=on" << 0 << "" << 3 << false << "";
    // Row 2 is the one-ID switch. Turning it on reveals the stored ID as "00042".
    QTest::newRow("switching to one id")
        << kNodeRemoteMonitor << monitor + "rmon_req_rx_01=on" << 2 << "On" << 3 << true << "00042";
    // Row 1 is the accept switch. The one-ID switch was already on, so accepting is enough to show
    // the ID.
    QTest::newRow("switching accepting on: id")
        << kNodeRemoteMonitor << monitor + "rmon_id_sw_01=on" << 1 << "On" << 3 << true << "00042";
    QTest::newRow("switching accepting off: switch")
        << kNodeRemoteMonitor << monitor + "rmon_req_rx_01=on;rmon_id_sw_01=on" << 1 << "Off" << 2
        << false << "";
    QTest::newRow("switching accepting off: id")
        << kNodeRemoteMonitor << monitor + "rmon_req_rx_01=on;rmon_id_sw_01=on" << 1 << "Off" << 3
        << false << "";
    QTest::newRow("not sending") << kNodeRemoteMonitor << monitor << 0 << "" << 5 << false << "";
    // Row 4 is the send switch. Turning it on shows the stored time 240 in row 5.
    QTest::newRow("switching sending on")
        << kNodeRemoteMonitor << monitor << 4 << "On" << 5 << true << "240";
    QTest::newRow("switching sending off")
        << kNodeRemoteMonitor << monitor + "rmon_req_tx_01=on" << 4 << "Off" << 5 << false << "";
}

void MessagePresenceScreensTest::availability() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, chosenRow);
    QFETCH(QString, chosen);
    QFETCH(int, row);
    QFETCH(bool, available);
    QFETCH(QString, shown);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // chosenRow 0 means no commit, so the case checks the screen as it opened.
    if (chosenRow > 0) QVERIFY(test::CommitThroughEditor(*screen, chosenRow, chosen));
    QCOMPARE(screen->IsCellEditable(row, 1), available);
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // An unavailable row opens no editor.
    QCOMPARE(test::OpensEditor(*screen, row), available);
    // A rule never changes what is stored.
    QCOMPARE(test::Stored(*doc_, "msg_top_01"), node == pelion::kNodeMessage ? "2" : "1");
    QCOMPARE(test::Stored(*doc_, "rmon_id_01"),
             node == pelion::kNodeRemoteMonitor ? "00042" : "00001");
    QCOMPARE(test::Stored(*doc_, "rmon_time_01"),
             node == pelion::kNodeRemoteMonitor ? "240" : "60");
}

// Column 0 is the label column, with an empty caption. The help page is the file name the help
// address must end with.
void MessagePresenceScreensTest::listLayout_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("helpPage");

    QTest::newRow("messages") << pelion::kNodeMessageList << QStringList{"", "Text"} << "msg.htm";
    QTest::newRow("status texts") << pelion::kNodePresenceList << QStringList{"", "Use", "Status"}
                                  << "stat.htm";
}

void MessagePresenceScreensTest::listLayout() {
    QFETCH(int, node);
    QFETCH(QStringList, captions);
    QFETCH(QString, helpPage);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // 12 rows: row 0 is the section, row 1 the captions, and rows 2 to 11 the entries 1 to 10.
    QCOMPARE(screen->RowCount(), 12);
    QCOMPARE(screen->ColumnCount(), captions.size());
    // The section spans every column.
    QCOMPARE(screen->GetCellSpan(0, 0), captions.size());

    // Font indexes are read through a separate probe screen of the concrete type, built on the
    // same document. The std::function hides which of the two types was built.
    std::function<int(int, int)> fontIndex;
    std::unique_ptr<CListViewBase> probe;
    if (node == pelion::kNodeMessageList) {
        auto* made = new test::FontProbe<pelion::CListViewMsgList>(*doc_);
        // The unique_ptr owns the probe. The lambda keeps only the raw pointer, which stays valid
        // until the function returns.
        probe.reset(made);
        fontIndex = [made](int row, int col) { return made->GetCellFontIndex(row, col); };
    } else {
        auto* made = new test::FontProbe<pelion::CListViewPresenceList>(*doc_);
        probe.reset(made);
        fontIndex = [made](int row, int col) { return made->GetCellFontIndex(row, col); };
    }

    for (int col = 0; col < captions.size(); ++col) {
        QCOMPARE(screen->GetCellText(1, col), captions.at(col));
        QVERIFY(!screen->IsCellEditable(1, col));
        QCOMPARE(fontIndex(1, col), 0);  // the captions are bold
        // An entry cell's font index equals its column: 0 for the label, then 1 and 2.
        QCOMPARE(fontIndex(2, col), col);
    }
    // The expected address comes from HelpTopicAddress. Only its ending is compared with the page
    // name, and each entry row must give exactly this address.
    const QString expectedHelp =
        pelion::ui::HelpTopicAddress(node == pelion::kNodeMessageList ? 11036 : 11038);
    QVERIFY(expectedHelp.endsWith(helpPage));
    for (int row = 2; row < 12; ++row) {
        // Entries are numbered 1 to 10 in a label column.
        QCOMPARE(screen->GetCellText(row, 0), QString::number(row - 1));
        QVERIFY(!screen->IsCellEditable(row, 0));
        for (int col = 1; col < captions.size(); ++col)
            QVERIFY(screen->IsCellEditable(row, col));
        // Every entry row has the same help page, whichever of its cells is current.
        screen->SelectRow(row);
        // The last column is made current, so the help comes from a value cell, not the label.
        screen->SetCurColumn(captions.size() - 1);
        QCOMPARE(screen->GetHelpUrl(), expectedHelp);
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(MessagePresenceScreensTest)
#include "MessagePresenceScreensTest.moc"
