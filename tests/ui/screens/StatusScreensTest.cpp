/*
 * Tests the hanger, power, status information and status filter screens through the shared
 * ScreenFixture, so each case starts on a fresh document and opens its screens on it. The data
 * functions list node, settings, cell and expectations per row. The case functions apply settings,
 * open the screen and either read cells, open a list or edit, or commit a value as the user would.
 * Availability, layout, help pages and keyboard movement of the 200-element ID table are checked
 * as well. The table holds ten IDs per grid row below a section row.
 */
#include <QTableWidgetItem>
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "screens/CListViewFunctionPower.h"
#include "screens/CListViewFunctionTrxInfo.h"
#include "screens/CListViewFunctionTrxInfoFilterList.h"
#include "ui/dialog/Dialogs.h"
#include "ui/help/HelpFile.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;
namespace dialogs = pelion::ui;

namespace {

// The texts the cases compare with; the messages are worded so that a mix-up shows.
constexpr std::u16string_view kStatusTexts =
    u"2502\tOff\n2503\tOn\n"
    u"8910\tStatus\n8918\tAllow\n8919\tDeny\n8923\tUser IDs\n"
    u"8925\tDuplicate ID\n8926\tID from 1 to 60000\n";

// Short names for the nodes, so the data rows fit on a line.
constexpr int kHanger = pelion::kNodeFnHanger;
constexpr int kPower = pelion::kNodeFnPower;
constexpr int kInfo = pelion::kNodeStatusInfo;
constexpr int kFilter = pelion::kNodeStatusFilter;

// The key of status filter element `element` (0 … 199).
QString UidKey(int element) {
    // Element numbers are zero-based while keys are one-based and padded to at least two digits:
    // element 0 gives "status_filter_uid_01_01", element 5 gives "_06", element 199 gives "_200".
    return QStringLiteral("status_filter_uid_01_%1").arg(element + 1, 2, 10, QLatin1Char('0'));
}

// The grid cell of status filter element `element`.
int UidRow(int element) {
    // Row 0 holds the section, so element rows start at 1 with ten elements each: element 17 is
    // row 2, column 7, and element 199 is row 20, column 9.
    return 1 + element / 10;
}
int UidColumn(int element) {
    return element % 10;
}

// The delay texts, made independently of the screen: each second up to 0:59, then each half
// minute from 1:00 to 120:00.
QStringList DelayTexts() {
    // There are 60 texts for 0 to 59 seconds, then (7200 − 60) / 30 + 1 = 239 half-minute texts,
    // so 299 in all.
    QStringList texts;
    for (int s = 0; s < 60; ++s)
        texts << QStringLiteral("0:%1").arg(s, 2, 10, QLatin1Char('0'));
    // Each step splits the seconds into minutes and zero-padded seconds: 90 becomes "1:30" and
    // 7200 becomes "120:00".
    for (int s = 60; s <= 7200; s += 30)
        texts << QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    return texts;
}

}  // namespace

// QObject gives QtTest its slots, and ScreenFixture gives doc_, the language table and Open.
class StatusScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // Only kStatusTexts is loaded, so every text these cases compare with must come from it.
    void initTestCase() { SetUpSuite({kStatusTexts}); }
    // init runs before each data row too, so no screen or setting carries over from one row to the
    // next.
    void init() { SetUpCase(); }

    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void listChoices_data();
    void listChoices();
    void delayListMatchesCatalogue();
    void commit_data();
    void commit();
    void passwordEditor_data();
    void passwordEditor();
    void statusFilterAvailability_data();
    void statusFilterAvailability();
    void filterListLayout();
    void filterListNavigation_data();
    void filterListNavigation();
};

// Each row names the node, the settings applied, a cell (row, col) and the text that cell must
// show.
void StatusScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("shown");

    QTest::newRow("hanger off") << kHanger << "hanger_action_01=off" << 1 << 1 << "Off";
    QTest::newRow("ignition off") << kPower << "ignition_sw_01=off" << 1 << 1 << "Off";
    QTest::newRow("delay 0") << kPower << "ignition_delay_01=0" << 2 << 1 << "0:00";
    QTest::newRow("delay 5") << kPower << "ignition_delay_01=5" << 2 << 1 << "0:05";
    QTest::newRow("delay 90") << kPower << "ignition_delay_01=90" << 2 << 1 << "1:30";
    QTest::newRow("delay 7200") << kPower << "ignition_delay_01=7200" << 2 << 1 << "120:00";
    // The document takes any second; the list offers half minutes only beyond the first.
    QTest::newRow("delay 61 not offered") << kPower << "ignition_delay_01=61" << 2 << 1 << "";
    // The masked cell shows one asterisk per character of the password.
    QTest::newRow("password masked") << kInfo << "admin_pass_01=abcde" << 1 << 1 << "*****";
    QTest::newRow("password empty") << kInfo << "admin_pass_01=" << 1 << 1 << "";
    QTest::newRow("filter on") << kInfo << "status_filter_01=on" << 3 << 1 << "On";
    QTest::newRow("policy deny") << kInfo << "status_filter_01=on;status_filter_policy_01=denylist"
                                 << 4 << 1 << "Deny";
    // An ID cell shows its value padded to five digits.
    QTest::newRow("first element")
        << kFilter << "status_filter_01=on;status_filter_uid_01_01=7" << 1 << 0 << "00007";
    QTest::newRow("last element") << kFilter << "status_filter_01=on;status_filter_uid_01_200=60000"
                                  << 20 << 9 << "60000";
    // Element 17 has the one-based key _18 and sits at row 2, column 7.
    QTest::newRow("element 17") << kFilter << "status_filter_01=on;status_filter_uid_01_18=42" << 2
                                << 7 << "00042";
}

void StatusScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, shown);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The settings go in after the screen is already shown, so the comparison only passes if the
    // second ShowScreen rereads the document.
    test::ApplySettings(*doc_, settings);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, col), shown);
}

void StatusScreensTest::listChoices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    const QStringList offOn{"Off", "On"};
    QTest::newRow("hanger") << kHanger << 1 << offOn;
    QTest::newRow("ignition") << kPower << 1 << offOn;
    QTest::newRow("delay") << kPower << 2 << DelayTexts();
    QTest::newRow("status filter") << kInfo << 3 << offOn;
    QTest::newRow("policy") << kInfo << 4 << QStringList{"Allow", "Deny"};
}

void StatusScreensTest::listChoices() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(QStringList, choices);

    // The status filter is switched on first, because the policy row has no value or editor while
    // the filter is off (see statusFilterAvailability).
    test::ApplySettings(*doc_, "status_filter_01=on");
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices);
}

void StatusScreensTest::delayListMatchesCatalogue() {
    // The delay row is the screen's own: check what the layout check cannot, that every choice
    // stands for seconds the document takes and shows as itself again.
    CListViewBase* screen = Open(kPower);
    QVERIFY(screen != nullptr);
    const QStringList texts = DelayTexts();
    // 299 is 60 per-second texts plus 239 half-minute texts.
    QCOMPARE(texts.size(), 299);
    for (const QString& text : texts) {
        const QStringList parts = text.split(u':');
        // For example, "1:30" gives 1 × 60 + 30 = 90.
        const QString seconds = QString::number(parts[0].toInt() * 60 + parts[1].toInt());
        // TextToValue with the delay list must give the same seconds as the plain arithmetic
        // above.
        const std::u16string value =
            screen->TextToValue(text.toStdU16String(), pelion::CListViewFunctionPower::kDelayList);
        QCOMPARE(QString::fromStdU16String(value), seconds);
        // The document must take the converted value; a result other than 1 means it was refused.
        QCOMPARE(doc_->SetIgnitionDelay(0, value), 1);
        // Showing the screen again must turn the stored seconds back into the same text, which
        // closes the round trip.
        screen->ShowScreen();
        QCOMPARE(screen->GetCellText(2, 1), text);
    }
}

// Each row gives the starting settings, the cell, the text entered, the key checked with its
// stored and shown texts, and the expected message. An empty stored text means the key stays
// unset.
void StatusScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");  // empty: no box

    QTest::newRow("hanger") << kHanger << "" << 1 << 1 << "Off"
                            << "hanger_action_01"
                            << "off"
                            << "Off"
                            << "";
    QTest::newRow("ignition") << kPower << "" << 1 << 1 << "Off"
                              << "ignition_sw_01"
                              << "off"
                              << "Off"
                              << "";
    QTest::newRow("delay 2:00") << kPower << "" << 2 << 1 << "2:00"
                                << "ignition_delay_01"
                                << "120"
                                << "2:00"
                                << "";
    QTest::newRow("delay 0:59") << kPower << "" << 2 << 1 << "0:59"
                                << "ignition_delay_01"
                                << "59"
                                << "0:59"
                                << "";
    QTest::newRow("password") << kInfo << "" << 1 << 1 << "Secret!9"
                              << "admin_pass_01"
                              << "Secret!9"
                              << "********"
                              << "";
    // Thirty-one characters is the most the password editor takes (passwordEditor checks
    // m_nMaxChars), so the full length must be stored and masked.
    QTest::newRow("password of 31") << kInfo << "" << 1 << 1 << QString(31, u'~') << "admin_pass_01"
                                    << QString(31, u'~') << QString(31, u'*') << "";
    QTest::newRow("status filter") << kInfo << "" << 3 << 1 << "On"
                                   << "status_filter_01"
                                   << "on"
                                   << "On"
                                   << "";
    QTest::newRow("policy") << kInfo << "status_filter_01=on" << 4 << 1 << "Deny"
                            << "status_filter_policy_01"
                            << "denylist"
                            << "Deny"
                            << "";

    // The status filter table: element (row - 1) * 10 + col.
    const QString on = QStringLiteral("status_filter_01=on;");
    // The typed "7" is stored and shown padded to five digits.
    QTest::newRow("id stored with five digits")
        << kFilter << on << 1 << 0 << "7" << UidKey(0) << "00007"
        << "00007"
        << "";
    QTest::newRow("id into empty table")
        << kFilter << on << UidRow(5) << UidColumn(5) << "42" << UidKey(5) << "00042"
        << "00042"
        << "";
    QTest::newRow("last element") << kFilter << on << 20 << 9 << "60000" << UidKey(199) << "60000"
                                  << "60000"
                                  << "";
    // Element 17 already holds 42, so typing 42 into element 5 is refused with the duplicate
    // message and element 5 stays unset.
    QTest::newRow("duplicate of element 17") << kFilter << on + "status_filter_uid_01_18=42"
                                             << UidRow(5) << UidColumn(5) << "42" << UidKey(5) << ""
                                             << ""
                                             << "Duplicate ID";
    // The duplicate check compares IDs by value, so "00042" typed into element 0 clashes with the
    // 42 held by element 199.
    QTest::newRow("duplicate written with zeros")
        << kFilter << on + "status_filter_uid_01_200=42" << UidRow(0) << UidColumn(0) << "00042"
        << UidKey(0) << ""
        << ""
        << "Duplicate ID";
    // Element 5 already holds 42, and writing the same ID into the same element must not count as
    // a duplicate of itself.
    QTest::newRow("own id again is no duplicate")
        << kFilter << on + "status_filter_uid_01_06=42" << UidRow(5) << UidColumn(5) << "42"
        << UidKey(5) << "00042"
        << "00042"
        << "";
    // The value 60001 is out of range, so the commit is refused and element 5 keeps its 42, read
    // back padded as 00042.
    QTest::newRow("replacing an id keeps the old one on refusal")
        << kFilter << on + "status_filter_uid_01_06=42" << UidRow(5) << UidColumn(5) << "60001"
        << UidKey(5) << "00042"
        << "00042"
        << "ID from 1 to 60000";
    // Empty elements hold no ID: "0" is refused for its value, not as a duplicate of them.
    QTest::newRow("zero") << kFilter << on << 1 << 3 << "0" << UidKey(3) << ""
                          << ""
                          << "ID from 1 to 60000";
    // Committing empty text clears element 3 without any message.
    QTest::newRow("cleared") << kFilter << on + "status_filter_uid_01_04=9" << 1 << 3 << ""
                             << UidKey(3) << ""
                             << ""
                             << "";
}

void StatusScreensTest::commit() {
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
    // The flag is cleared after the setup settings, so CompareCommitOutcome sees only what the
    // commit itself changed.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // If a refused value makes the screen open the editor again, CommitThroughEditor gives that
    // editor up with Escape.
    QVERIFY(test::CommitThroughEditor(*screen, row, entered, col));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, col), shown);
    // These screens show their messages with no icon, so that is the icon compared.
    test::CompareCommitOutcome(*doc_, message, dialogs::MessageIcon::NoIcon);
}

void StatusScreensTest::passwordEditor_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("opened");  // what the editor shows
    // Each row has a stored password, what the editor opens with, what is typed, and what ends up
    // stored.
    QTest::addColumn<QString>("typed");   // typed over the selected text; empty: Enter only
    QTest::addColumn<QString>("stored");

    QTest::newRow("shows the password itself") << "qorbe"
                                               << "qorbe"
                                               << "pa$$"
                                               << "pa$$";
    // A space is outside the allowed characters, so typing "a b" stores "ab".
    QTest::newRow("space cannot be typed") << "qorbe"
                                           << "qorbe"
                                           << "a b"
                                           << "ab";
    // Forty typed characters are cut to the 31 the editor takes.
    QTest::newRow("at most 31 characters") << "qorbe"
                                           << "qorbe" << QString(40, u'x') << QString(31, u'x');
    // A password read from a file may hold a space the editor drops: leaving the editor as it
    // opened keeps the password as it was.
    QTest::newRow("untouched password with a space") << "my pass"
                                                     << "mypass"
                                                     << ""
                                                     << "my pass";
    QTest::newRow("password with a space replaced") << "my pass"
                                                    << "mypass"
                                                    << "new"
                                                    << "new";
}

void StatusScreensTest::passwordEditor() {
    QFETCH(QString, password);
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    test::ApplySettings(*doc_, "admin_pass_01=" + password);
    CListViewBase* screen = Open(kInfo);
    QVERIFY(screen != nullptr);
    // Before editing, the cell shows one asterisk per stored character.
    QCOMPARE(screen->GetCellText(1, 1), QString(password.size(), u'*'));

    // The editor shows the password in plain text, not masked, with any characters it does not
    // allow left out, so "my pass" opens as "mypass".
    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(test::OpenEditor(*screen, 1));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    QCOMPARE(edit->text(), opened);
    QString printable;
    // The allowed set is printable ASCII from '!' (0x21) to '~' (0x7E), which is 94 characters;
    // space (0x20) is left out.
    for (char16_t c = 0x21; c <= 0x7E; ++c)
        printable.append(QChar(c));
    QCOMPARE(edit->m_strAllowedChars, printable);
    QCOMPARE(edit->m_nMaxChars, 31);
    QVERIFY(edit->m_bAsciiOnly);

    // With nothing typed, only Return is pressed, and the editor as opened must leave the stored
    // password untouched.
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    test::SettleEditors();
    QCOMPARE(test::Stored(*doc_, "admin_pass_01"), stored);
    QCOMPARE(screen->GetCellText(1, 1), QString(stored.size(), u'*'));
}

// Each row gives the stored switch, what the user chooses in the switch row afterwards, and
// whether the policy row and the ID table end up available.
void StatusScreensTest::statusFilterAvailability_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");  // chosen in the status filter row; empty: none
    QTest::addColumn<bool>("available");

    QTest::newRow("off") << "off"
                         << "" << false;
    QTest::newRow("on") << "on"
                        << "" << true;
    QTest::newRow("switched on") << "off"
                                 << "On" << true;
    QTest::newRow("switched off") << "on"
                                  << "Off" << false;
}

void StatusScreensTest::statusFilterAvailability() {
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(bool, available);

    // Elements 0 and 199 hold IDs, so exactly two cells show text whenever the table is available.
    test::ApplySettings(*doc_,
                        "status_filter_policy_01=denylist;status_filter_uid_01_01=1;"
                        "status_filter_uid_01_200=60000;status_filter_01=" +
                            filter);
    CListViewBase* info = nullptr;
    // The overload that hands back ownership lets the info screen stay open while the filter list
    // is opened below; Open(nodeId) would replace the fixture's single kept screen.
    const auto infoOwner = Open(kInfo, info);
    QVERIFY(info != nullptr);
    // Row 3 is the status filter switch.
    if (!chosen.isEmpty()) QVERIFY(test::CommitThroughEditor(*info, 3, chosen));
    // The policy row follows the switch at once.
    QCOMPARE(info->IsCellEditable(4, 1), available);
    QCOMPARE(info->GetCellText(4, 1), available ? QStringLiteral("Deny") : QString());

    // The table follows it when it is next shown.
    CListViewBase* list = nullptr;
    const auto listOwner = Open(kFilter, list);
    QVERIFY(list != nullptr);
    int editable = 0;
    int shown = 0;
    // Rows 1 to 20 and columns 0 to 9 cover all 200 elements.
    for (int row = 1; row <= 20; ++row) {
        for (int col = 0; col < 10; ++col) {
            editable += list->IsCellEditable(row, col) ? 1 : 0;
            shown += list->GetCellText(row, col).isEmpty() ? 0 : 1;
        }
    }
    QCOMPARE(editable, available ? 200 : 0);
    QCOMPARE(shown, available ? 2 : 0);
    // The cell of element 199 opens an editor only while the table is available.
    QCOMPARE(test::OpensEditor(*list, 20, 9), available);
    // Availability never changes what is stored.
    QCOMPARE(test::Stored(*doc_, "status_filter_policy_01"), QStringLiteral("denylist"));
    QCOMPARE(test::Stored(*doc_, UidKey(199)), QStringLiteral("60000"));
}

void StatusScreensTest::filterListLayout() {
    test::ApplySettings(*doc_, "status_filter_01=on");
    // The screen is built directly, not through OpenScreen, so FontProbe can expose
    // GetCellFontIndex. That is why the header and the initial update are called by hand.
    test::FontProbe<pelion::CListViewFunctionTrxInfoFilterList> screen(*doc_);
    screen.InitHeader();
    screen.OnInitialUpdate();

    // The 22 rows are the section row, 20 rows of ten IDs, and one empty row below.
    QCOMPARE(screen.RowCount(), 22);
    QCOMPARE(screen.ColumnCount(), 10);
    QCOMPARE(screen.horizontalHeaderItem(0)->text(), QStringLiteral("Status"));
    for (int col = 0; col < 10; ++col) {
        QCOMPARE(screen.columnWidth(col), 70);
        if (col > 0) QVERIFY(screen.horizontalHeaderItem(col)->text().isEmpty());
    }
    // The section spans the table and is never stopped on; the row below the table is empty.
    QCOMPARE(screen.GetCellText(0, 0), QStringLiteral("User IDs"));
    QCOMPARE(screen.GetCellSpan(0, 0), 10);
    QVERIFY(!screen.IsCellEditable(0, 0));
    for (int col = 0; col < 10; ++col) {
        QVERIFY(!screen.IsCellEditable(21, col));
        QVERIFY(screen.GetCellText(21, col).isEmpty());
    }
    // The IDs in the normal font, the section in the bold one.
    QCOMPARE(screen.GetCellFontIndex(0, 0), 0);
    QCOMPARE(screen.GetCellFontIndex(1, 0), 1);
    QCOMPARE(screen.GetCellFontIndex(20, 9), 1);
    // One help page for the whole table, by row.
    const QString page = pelion::ui::HelpTopicAddress(10513);
    QVERIFY(!page.isEmpty());
    // Rows 1, 11 and 20 with column row % 10 test the first, a middle and the last row in
    // different columns.
    for (int row : {1, 11, 20}) {
        screen.SelectRow(row);
        screen.SetCurColumn(row % 10);
        QCOMPARE(screen.GetHelpUrl(), page);
    }
    // The empty row below the table has no help page.
    screen.SelectRow(21);
    QCOMPARE(screen.GetHelpUrl(), QString());
}

// Each row starts at cell (fromRow, fromCol), presses a key with modifiers, and names the cell the
// focus must land on.
void StatusScreensTest::filterListNavigation_data() {
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    // Tab moves along a row and wraps from column 9 to column 0 of the next row; Shift+Tab and
    // Backtab wrap back the other way.
    QTest::newRow("tab within a row") << 1 << 4 << int(Qt::Key_Tab) << none << 1 << 5;
    QTest::newRow("tab to the next row") << 1 << 9 << int(Qt::Key_Tab) << none << 2 << 0;
    QTest::newRow("shift tab to the row above") << 2 << 0 << int(Qt::Key_Tab) << shift << 1 << 9;
    QTest::newRow("backtab to the row above") << 2 << 0 << int(Qt::Key_Backtab) << none << 1 << 9;
    // Tab at the last element and Shift+Tab at the first leave the focus where it is.
    QTest::newRow("tab from element 199 stays") << 20 << 9 << int(Qt::Key_Tab) << none << 20 << 9;
    QTest::newRow("shift tab from element 0 stays")
        << 1 << 0 << int(Qt::Key_Tab) << shift << 1 << 0;
    QTest::newRow("right does not wrap") << 1 << 9 << int(Qt::Key_Right) << none << 1 << 9;
    QTest::newRow("left does not wrap") << 2 << 0 << int(Qt::Key_Left) << none << 2 << 0;
    // Up from row 1 stays put because the section row is never stopped on.
    QTest::newRow("up stops below the section") << 1 << 3 << int(Qt::Key_Up) << none << 1 << 3;
    QTest::newRow("down keeps the column") << 1 << 3 << int(Qt::Key_Down) << none << 2 << 3;
    QTest::newRow("down stops at the last row") << 20 << 3 << int(Qt::Key_Down) << none << 20 << 3;
    QTest::newRow("home") << 5 << 6 << int(Qt::Key_Home) << none << 5 << 0;
    QTest::newRow("end") << 5 << 6 << int(Qt::Key_End) << none << 5 << 9;
    // Ctrl+Home and Ctrl+End go to elements 0 and 199 whatever the current cell is.
    QTest::newRow("ctrl home to element 0") << 5 << 6 << int(Qt::Key_Home) << ctrl << 1 << 0;
    QTest::newRow("ctrl end to element 199") << 5 << 6 << int(Qt::Key_End) << ctrl << 20 << 9;
}

void StatusScreensTest::filterListNavigation() {
    QFETCH(int, fromRow);
    QFETCH(int, fromCol);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    test::ApplySettings(*doc_, "status_filter_01=on");
    CListViewBase* screen = Open(kFilter);
    QVERIFY(screen != nullptr);
    // Showing the screen puts the current cell on element 0.
    QCOMPARE(screen->GetFocusedSelectedRow(), 1);
    QCOMPARE(screen->CurColumn(), 0);

    screen->SelectRow(fromRow);
    screen->SetCurColumn(fromCol);
    // The key and modifiers are stored as ints in the data table and cast back here.
    QTest::keyClick(screen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(screen->GetFocusedSelectedRow(), "toRow");
    QTEST(screen->CurColumn(), "toCol");
    // Moving around with the keyboard must never open an editor.
    QVERIFY(!screen->Editor());
}

QTEST_MAIN(StatusScreensTest)
#include "StatusScreensTest.moc"
