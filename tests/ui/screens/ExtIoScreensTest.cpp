/*
 * Qt Test suite that drives the four external I/O list screens (receive actions, address table,
 * ports and options) through the shared screen fixture and checks what their cells show, offer and
 * store. Each test slot takes its cases from a matching _data slot, applies semicolon-separated
 * key=value settings to the fixture's document, opens a screen by node ID, then reads cells,
 * commits values through an editor or reads the help URL. The texts table is loaded once per
 * suite, and SetUpCase runs before every case, so each case starts from its own setup. Row numbers
 * in the cases encode each screen's layout, which the tests pin down.
 */
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "ui/screenapi/NodeIds.h"

using pelion::CListViewBase;
namespace test = pelion::test;

namespace {

// Short local names for the node IDs of the four screens, passed to Open in every case.
constexpr int kRecvAction = pelion::kNodeExtRxAction;
constexpr int kAddressTable = pelion::kNodeExtIdTable;
constexpr int kPorts = pelion::kNodeExtPorts;
constexpr int kOptions = pelion::kNodeExtOptions;

// The texts of the external I/O screens, worded so that the tests can tell them apart.
constexpr std::u16string_view kTexts =
    u"2502\tOff\n2503\tOn\n2531\tAll\n2533\tGroup\n2535\tIndividual\n2539\tTelephone\n"
    u"2581\tNo.%03u: I %s (%s)\n2584\tNo.%03u: \n"
    u"8981\tID from %u to %u\n"
    u"9604\tNot set\n9605\tAll calls\n9623\tHorn\n9624\tAUX\n9632\tGroup call\n"
    u"9640\tA1 off\n9641\tA1 on\n9642\tA1 mom\n9645\tA2 off\n9646\tA2 on\n9647\tA2 mom\n"
    u"9650\tA3 off\n9651\tA3 on\n9652\tA3 mom\n9655\tA4 off\n9656\tA4 on\n9657\tA4 mom\n"
    u"9701\tPort %u in\n9702\tPort %u out\n9703\tPort %u\n"
    u"9750\tOut\n9751\tIn\n9810\tLow\n9811\tHigh\n"
    u"9760\to-null\n9761\to-busy\n9762\to-audible\n9763\to-micmute\n9764\to-hanger\n"
    u"9765\to-ptt\n9766\to-tx\n9767\to-horn\n9768\to-p1\n9769\to-p2\n9770\to-p3\n"
    u"9771\to-aux1\n9772\to-aux2\n9773\to-aux3\n9774\to-aux4\n9775\to-adrselmode\n"
    u"9786\ti-null\n9787\ti-adrsel1\n9788\ti-adrsel2\n9789\ti-adrsel3\n9790\ti-adrsel4\n"
    u"9791\ti-eptt\n9792\ti-micmute\n9793\ti-dimmer\n9794\ti-none\n9795\ti-msg\n"
    u"9796\ti-msg-edit\n9797\ti-onetouch\n9798\ti-disc\n9799\ti-rxmute\n9800\ti-cmdmic\n"
    u"9801\ti-emer\n9802\ti-horn\n9803\ti-addsel\n9804\ti-rmon\n9805\ti-emer-silent\n"
    u"9820\tFunction taken\n"
    u"9854\tPC command\n9862\tFront mic\n9863\tExt port\n9864\tBT mic\n";

// Output function labels in the order the port screen's function editor offers them for an output
// port. This order matches the order of the "o-" entries in kTexts.
const QStringList kOutputFunctions{
    "o-null", "o-busy", "o-audible", "o-micmute", "o-hanger", "o-ptt",  "o-tx",   "o-horn",
    "o-p1",   "o-p2",   "o-p3",      "o-aux1",    "o-aux2",   "o-aux3", "o-aux4", "o-adrselmode",
};
// Input function labels in the order the editor offers them for an input port. This order differs
// from the text table near the end (i-emer-silent comes before i-rmon, i-horn and i-addsel), so
// the list checks the screen's own order rather than the order of the text IDs.
const QStringList kInputFunctions{
    "i-null",   "i-adrsel1", "i-adrsel2",     "i-adrsel3",  "i-adrsel4",  "i-eptt",   "i-micmute",
    "i-dimmer", "i-none",    "i-msg",         "i-msg-edit", "i-onetouch", "i-disc",   "i-rxmute",
    "i-cmdmic", "i-emer",    "i-emer-silent", "i-rmon",     "i-horn",     "i-addsel",
};

}  // namespace

// The fixture base provides doc_, Open and the suite and case setup used by every slot below.
class ExtIoScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    // The texts are installed once for the whole suite; init then prepares a fresh case before
    // each data row runs.
    void initTestCase() { SetUpSuite({kTexts}); }
    void init() { SetUpCase(); }

    void refreshShowsDocument_data();
    void refreshShowsDocument();
    void choices_data();
    void choices();
    void commit_data();
    void commit();
    void portKeyRows_data();
    void portKeyRows();
    void directionResetsFunction_data();
    void directionResetsFunction();
    void targetEditRules_data();
    void targetEditRules();
    void fixedCells_data();
    void fixedCells();
};

// Cases in which a setting changed while a screen is open must appear only after ShowScreen. Where
// the default text would already equal the expected one, "initial" first sets a different value,
// e.g. aux1_on before off, or 3 before Null.
void ExtIoScreensTest::refreshShowsDocument_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("initial");   // applied before the screen opens
    QTest::addColumn<QString>("settings");  // applied while it is open
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("shown");

    // Receive-action screen layout used here: rows 2 to 6 are the emergency, individual, group,
    // all and telephone calls, column 1 is the horn and column 2 is the AUX output.
    QTest::newRow("horn on") << kRecvAction << ""
                             << "extio_status_emer_horn_01=on" << 2 << 1 << "On";
    // An aux value of off is shown as an empty cell, not as a label.
    QTest::newRow("aux off is empty") << kRecvAction << "extio_status_indi_aux_01=aux1_on"
                                      << "extio_status_indi_aux_01=off" << 3 << 2 << "";
    QTest::newRow("aux of telephone calls")
        << kRecvAction << ""
        << "extio_status_tel_aux_01=aux4_momentary" << 6 << 2 << "A4 mom";
    // Address-table rows are the address index plus 2, so extio_addrtable_0 is row 2 and
    // extio_addrtable_12 is row 14. Null shows "Not set" and 0 shows "All calls".
    QTest::newRow("address Null") << kAddressTable << "extio_addrtable_0_01=3"
                                  << "extio_addrtable_0_01=Null" << 2 << 1 << "Not set";
    QTest::newRow("address 0") << kAddressTable << ""
                               << "extio_addrtable_1_01=0" << 3 << 1 << "All calls";
    // With a name and an ID stored for list entry 12, the cell uses the full entry format with the
    // entry number padded to three digits and the ID padded to five, here 42 becoming 00042.
    QTest::newRow("address of an entry")
        << kAddressTable << ""
        << "id_type_01_12=indi;name_01_12=Base;id_01_12=42;extio_addrtable_12_01=12" << 14 << 1
        << "No.012: I Base (00042)";
    // An entry with nothing stored shows only its number prefix.
    QTest::newRow("address of a free entry")
        << kAddressTable << ""
        << "extio_addrtable_15_01=500" << 17 << 1 << "No.500: ";
    // Port screen layout: port 10 takes rows 0 to 3 (section, direction, level, function). Every
    // later port takes seven rows from its section row: direction at +1, level at +2, function at
    // +3, then one-touch ID type, one-touch target and message at +4 to +6. Port 25's level row is
    // therefore 53 + 2 = 55.
    QTest::newRow("port 10 function") << kPorts << ""
                                      << "extio_port_10_func_01=out_tx" << 3 << 1 << "o-tx";
    QTest::newRow("port 25 level") << kPorts << ""
                                   << "extio_port_25_active_01=high" << 55 << 1 << "High";
    QTest::newRow("port 18 direction") << kPorts << ""
                                       << "extio_port_18_io_01=in" << 19 << 1 << "In";
    // Port 15 starts at row 4, so row 9 is its one-touch target. With type tel the target row
    // shows the stored telephone number, including # and *.
    QTest::newRow("one-touch number")
        << kPorts << ""
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;"
           "opt_exkey15_onetouch_id_type_01=tel;opt_exkey15_onetouch_number_01=0123#*"
        << 9 << 1 << "0123#*";
    // Port 24 starts at row 46, so row 51 is its target. With a group type the stored ID 77 is
    // shown padded to five digits.
    QTest::newRow("one-touch ID")
        << kPorts << ""
        << "extio_port_24_func_01=in_ekey_onetouch;opt_exkey24_onetouch_id_type_01=group;"
           "opt_exkey24_onetouch_id_01=77"
        << 51 << 1 << "00077";
    // Row 38 is port 21's message row. The message index 3 is shown right-aligned to width 2,
    // followed by " : " and the text of message 3.
    QTest::newRow("message")
        << kPorts << ""
        << "extio_port_21_io_01=in;extio_port_21_func_01=in_ekey_msg;msg_01_03=Hello;"
           "opt_exkey21_msg_idx_01=3"
        << 38 << 1 << " 3 : Hello";
    // Options screen: row 1 horn timer, row 2 aux timer, row 4 serial speed, row 5 serial mode,
    // row 7 PTT microphone. Stored codes such as pccmd_v2 or btmic are shown as their labels.
    QTest::newRow("horn timer") << kOptions << ""
                                << "extio_opt_horn_out_timer_01=255" << 1 << 1 << "255";
    QTest::newRow("serial speed") << kOptions << ""
                                  << "extio_serial_speed_01=19200" << 4 << 1 << "19200";
    QTest::newRow("serial mode") << kOptions << ""
                                 << "extio_serial_mode_01=pccmd_v2" << 5 << 1 << "PC command";
    QTest::newRow("PTT microphone") << kOptions << ""
                                    << "extio_eptt_micsel_01=btmic" << 7 << 1 << "BT mic";
}

void ExtIoScreensTest::refreshShowsDocument() {
    QFETCH(int, node);
    QFETCH(QString, initial);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, shown);

    // The initial settings go in before Open, so the screen is built from them. The settings that
    // follow are written behind the open screen's back.
    test::ApplySettings(*doc_, initial);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::ApplySettings(*doc_, settings);
    // This check makes sure the cell does not already show the expected text, so the comparison
    // after ShowScreen proves that the refresh read the document rather than passing by accident.
    QVERIFY(screen->GetCellText(row, col) != shown);
    screen->ShowScreen();
    QCOMPARE(screen->GetCellText(row, col), shown);
}

// Each case lists the exact choices an editor offers for one cell, in order.
void ExtIoScreensTest::choices_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("choices");

    // The horn offers an empty choice and On only; the empty choice stands for off, as the commit
    // cases show.
    QTest::newRow("horn") << kRecvAction << "" << 2 << 1 << QStringList{"", "On"};
    QTest::newRow("aux") << kRecvAction << "" << 6 << 2
                         << QStringList{"",       "A1 off", "A1 on",  "A1 mom", "A2 off",
                                        "A2 on",  "A2 mom", "A3 off", "A3 on",  "A3 mom",
                                        "A4 off", "A4 on",  "A4 mom"};
    // "Null", "0", then every entry of the ID list, read afresh.
    QStringList entries{"Not set", "All calls"};
    for (int n = 1; n <= 500; ++n)
        entries << (n == 2 ? QStringLiteral("No.002: I Car (00009)")
                           : QStringLiteral("No.%1: ").arg(n, 3, 10, QLatin1Char('0')));
    QTest::newRow("address entries")
        << kAddressTable << "id_type_01_02=indi;name_01_02=Car;id_01_02=9" << 5 << 1 << entries;
    // Port 10 is fixed as an output with low level and port 24 as an input with high level, so
    // each of those cells offers a single choice. Ports 15 and 25 offer both.
    QTest::newRow("port 10 direction") << kPorts << "" << 1 << 1 << QStringList{"Out"};
    QTest::newRow("port 10 level") << kPorts << "" << 2 << 1 << QStringList{"Low"};
    QTest::newRow("port 24 direction") << kPorts << "" << 47 << 1 << QStringList{"In"};
    QTest::newRow("port 24 level") << kPorts << "" << 48 << 1 << QStringList{"High"};
    QTest::newRow("port 15 direction") << kPorts << "" << 5 << 1 << QStringList{"Out", "In"};
    QTest::newRow("port 25 level") << kPorts << "" << 55 << 1 << QStringList{"Low", "High"};
    // Row 14 is port 17's function row; by default it offers the output list. After port 17 is
    // made an input, the same row offers the input list.
    QTest::newRow("output functions") << kPorts << "" << 14 << 1 << kOutputFunctions;
    QTest::newRow("input functions")
        << kPorts << "extio_port_17_io_01=in;extio_port_17_func_01=in_micmute" << 14 << 1
        << kInputFunctions;
    // Row 29 is port 19's one-touch ID type, which is available once its function is the one-touch
    // key.
    QTest::newRow("one-touch ID type")
        << kPorts << "extio_port_19_func_01=in_ekey_onetouch" << 29 << 1
        << QStringList{"Individual", "Group", "All", "Telephone"};
    // Ten message choices, each with its number right-aligned to width 2, e.g. " 1 : " up to "10 :
    // Last". Only message 10 has text stored.
    QStringList messages;
    for (int n = 1; n <= 10; ++n)
        messages << QStringLiteral("%1 : %2").arg(n, 2).arg(n == 10 ? "Last" : "");
    // Row 31 is port 19's message row.
    QTest::newRow("messages") << kPorts << "extio_port_19_func_01=in_ekey_msg;msg_01_10=Last" << 31
                              << 1 << messages;
    // The horn timer offers every number from 0 to 255.
    QTest::newRow("horn timer") << kOptions << "" << 1 << 1 << test::Numbers(0, 255);
    QTest::newRow("serial speed") << kOptions << "" << 4 << 1 << QStringList{"9600", "19200"};
    QTest::newRow("serial mode") << kOptions << "" << 5 << 1 << QStringList{"Off", "PC command"};
    QTest::newRow("PTT microphone")
        << kOptions << "" << 7 << 1 << QStringList{"Front mic", "Ext port", "BT mic"};
}

void ExtIoScreensTest::choices() {
    QFETCH(int, node);
    QFETCH(QString, settings);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, choices);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    test::CompareListChoices(*screen, row, choices, col);
}

// Each case enters a text into one cell through its editor and checks the stored document value,
// the text shown afterwards and the commit's outcome message; an empty message means none is
// expected.
void ExtIoScreensTest::commit_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    QTest::newRow("aux chosen") << kRecvAction << "" << 3 << 2 << "A2 on"
                                << "extio_status_indi_aux_01"
                                << "aux2_on"
                                << "A2 on"
                                << "";
    // Committing an empty aux or horn cell stores off, and the cell stays empty.
    QTest::newRow("empty aux is off")
        << kRecvAction << "extio_status_group_aux_01=aux3_on" << 4 << 2 << ""
        << "extio_status_group_aux_01"
        << "off"
        << ""
        << "";
    QTest::newRow("empty horn is off")
        << kRecvAction << "extio_status_all_horn_01=on" << 5 << 1 << ""
        << "extio_status_all_horn_01"
        << "off"
        << ""
        << "";
    QTest::newRow("horn on") << kRecvAction << "" << 6 << 1 << "On"
                             << "extio_status_tel_horn_01"
                             << "on"
                             << "On"
                             << "";
    QTest::newRow("address Null") << kAddressTable << "extio_addrtable_0_01=5" << 2 << 1
                                  << "Not set"
                                  << "extio_addrtable_0_01"
                                  << "Null"
                                  << "Not set"
                                  << "";
    QTest::newRow("address all") << kAddressTable << "" << 7 << 1 << "All calls"
                                 << "extio_addrtable_5_01"
                                 << "0"
                                 << "All calls"
                                 << "";
    // Choosing an address-list entry stores only its entry number, 7, while the cell shows the
    // entry in full. Row 17 is address index 15.
    QTest::newRow("address entry")
        << kAddressTable << "id_type_01_07=indi;name_01_07=Car;id_01_07=9" << 17 << 1
        << "No.007: I Car (00009)"
        << "extio_addrtable_15_01"
        << "7"
        << "No.007: I Car (00009)"
        << "";
    QTest::newRow("level") << kPorts << "" << 20 << 1 << "High"
                           << "extio_port_18_active_01"
                           << "high"
                           << "High"
                           << "";
    QTest::newRow("output function") << kPorts << "" << 14 << 1 << "o-aux3"
                                     << "extio_port_17_func_01"
                                     << "out_aux3"
                                     << "o-aux3"
                                     << "";
    // Port 19 has the external PTT by default.
    QTest::newRow("exclusive input function taken")
        << kPorts << "extio_port_21_io_01=in;extio_port_21_func_01=in_null" << 35 << 1 << "i-eptt"
        << "extio_port_21_func_01"
        << "in_null"
        << "i-null"
        << "Function taken";
    // Once port 19 gives up the external PTT, the same choice on port 21 is accepted.
    QTest::newRow("exclusive input function free")
        << kPorts << "extio_port_19_func_01=in_null;extio_port_21_io_01=in" << 35 << 1 << "i-eptt"
        << "extio_port_21_func_01"
        << "in_eptt"
        << "i-eptt"
        << "";
    // Key functions such as the message key may be held by more than one port, so this choice
    // succeeds even though port 19 holds it.
    QTest::newRow("key function shared")
        << kPorts << "extio_port_19_func_01=in_ekey_msg;extio_port_21_io_01=in" << 35 << 1
        << "i-msg"
        << "extio_port_21_func_01"
        << "in_ekey_msg"
        << "i-msg"
        << "";
    // Row 56 is port 25's function. The dimmer input is refused with "Function taken" although no
    // setting here assigns it, so the default document must give it to another port.
    QTest::newRow("dimmer taken by port 24")
        << kPorts << "extio_port_25_io_01=in;extio_port_25_func_01=in_null" << 56 << 1 << "i-dimmer"
        << "extio_port_25_func_01"
        << "in_null"
        << "i-null"
        << "Function taken";
    // A typed individual ID of 7 is stored and shown padded to five digits as 00007.
    QTest::newRow("one-touch ID")
        << kPorts
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;"
           "opt_exkey15_onetouch_id_type_01=indi"
        << 9 << 1 << "7"
        << "opt_exkey15_onetouch_id_01"
        << "00007"
        << "00007"
        << "";
    // 0 is outside the allowed group ID range, so 00001 is stored instead and the range message,
    // built from the 8981 text, is reported.
    QTest::newRow("one-touch ID 0")
        << kPorts
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;"
           "opt_exkey15_onetouch_id_type_01=group"
        << 9 << 1 << "0"
        << "opt_exkey15_onetouch_id_01"
        << "00001"
        << "00001"
        << "ID from 1 to 60000";
    QTest::newRow("one-touch number")
        << kPorts
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;"
           "opt_exkey15_onetouch_id_type_01=tel"
        << 9 << 1 << "0123456789#*"
        << "opt_exkey15_onetouch_number_01"
        << "0123456789#*"
        << "0123456789#*"
        << "";
    // Row 52 is port 24's message row. Choosing message 4 stores its index, 4, not its text.
    QTest::newRow("message") << kPorts << "extio_port_24_func_01=in_ekey_msg;msg_01_04=Help" << 52
                             << 1 << " 4 : Help"
                             << "opt_exkey24_msg_idx_01"
                             << "4"
                             << " 4 : Help"
                             << "";
    // A timer value of 0 is accepted and stored as is.
    QTest::newRow("aux timer") << kOptions << "" << 2 << 1 << "0"
                               << "extio_opt_aux_out_timer_01"
                               << "0"
                               << "0"
                               << "";
    QTest::newRow("serial speed") << kOptions << "" << 4 << 1 << "19200"
                                  << "extio_serial_speed_01"
                                  << "19200"
                                  << "19200"
                                  << "";
    QTest::newRow("serial mode") << kOptions << "" << 5 << 1 << "PC command"
                                 << "extio_serial_mode_01"
                                 << "pccmd_v2"
                                 << "PC command"
                                 << "";
    QTest::newRow("PTT microphone") << kOptions << "" << 7 << 1 << "Front mic"
                                    << "extio_eptt_micsel_01"
                                    << "frontmic"
                                    << "Front mic"
                                    << "";
}

void ExtIoScreensTest::commit() {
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
    // The modified flag is cleared after the setup settings and before the screen opens. This way
    // CompareCommitOutcome judges only what the commit itself did to the document.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    // The commit must succeed through the editor before the stored value, the shown text and the
    // outcome are compared.
    QVERIFY(test::CommitThroughEditor(*screen, row, entered, col));
    QCOMPARE(test::Stored(*doc_, key), stored);
    QCOMPARE(screen->GetCellText(row, col), shown);
    test::CompareCommitOutcome(*doc_, message);
}

// Checks which of port 15's key rows (8 = one-touch ID type, 9 = target, 10 = message) are
// available for each function and ID type, optionally after one commit on the open screen.
void ExtIoScreensTest::portKeyRows_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("chosen");  // "row=text", committed after the refresh; or empty
    QTest::addColumn<QString>("shown");   // rows 8, 9 and 10 (port 15), "|"-separated; "-" = off

    const QString onetouch = "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;";
    // With no settings, port 15 is an output, so none of its key rows is available.
    QTest::newRow("output") << ""
                            << ""
                            << "-|-|-";
    QTest::newRow("one-touch to all") << onetouch + "opt_exkey15_onetouch_id_type_01=all"
                                      << ""
                                      << "All|-|-";
    QTest::newRow("one-touch to a group")
        << onetouch + "opt_exkey15_onetouch_id_type_01=group;opt_exkey15_onetouch_id_01=5"
        << ""
        << "Group|00005|-";
    QTest::newRow("one-touch by telephone")
        << onetouch + "opt_exkey15_onetouch_id_type_01=tel;opt_exkey15_onetouch_number_01=110"
        << ""
        << "Telephone|110|-";
    QTest::newRow("message key")
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_msg;msg_01_01=Hi"
        << ""
        << "-|-| 1 : Hi";
    QTest::newRow("other input key") << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_rmon"
                                     << ""
                                     << "-|-|-";
    // Committing i-msg to row 7, port 15's function row, must make the message row available at
    // once and show message 1.
    QTest::newRow("choosing the message key") << "extio_port_15_io_01=in;msg_01_01=Hi"
                                              << "7=i-msg"
                                              << "-|-| 1 : Hi";
    // Committing i-onetouch makes the type and target rows available. The target shows 00001 when
    // no ID is stored, as the individual type pads the ID to five digits.
    QTest::newRow("choosing the one-touch key")
        << "extio_port_15_io_01=in;opt_exkey15_onetouch_id_type_01=indi"
        << "7=i-onetouch"
        << "Individual|00001|-";
    QTest::newRow("choosing all") << onetouch + "opt_exkey15_onetouch_id_type_01=indi"
                                  << "8=All"
                                  << "All|-|-";
    // Switching the type from all to telephone makes the target row available but empty, because
    // no number is stored.
    QTest::newRow("choosing telephone") << onetouch + "opt_exkey15_onetouch_id_type_01=all"
                                        << "8=Telephone"
                                        << "Telephone||-";
    // Leaving the one-touch key for another input function makes all three key rows unavailable
    // again.
    QTest::newRow("leaving the one-touch key") << onetouch + "opt_exkey15_onetouch_id_type_01=indi"
                                               << "7=i-none"
                                               << "-|-|-";
}

void ExtIoScreensTest::portKeyRows() {
    QFETCH(QString, settings);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(kPorts);
    QVERIFY(screen != nullptr);
    if (!chosen.isEmpty()) {
        // The chosen string is split at "=" into a row number and the text to commit, e.g. "8=All"
        // gives row 8 and "All".
        const QStringList parts = chosen.split(u'=');
        QVERIFY(test::CommitThroughEditor(*screen, parts[0].toInt(), parts[1]));
    }
    const QStringList expected = shown.split(u'|');
    for (int i = 0; i < 3; ++i) {
        const int row = 8 + i;
        // "-" marks a row that must be unavailable. Such a row must be read-only, show an empty
        // text and open no editor, while any other row must show exactly the expected text.
        const bool available = expected[i] != u"-";
        QCOMPARE(screen->IsCellEditable(row, 1), available);
        QCOMPARE(screen->GetCellText(row, 1), available ? expected[i] : QString());
        // An unavailable row opens no editor.
        QCOMPARE(test::OpensEditor(*screen, row), available);
    }
}

// firstRow is the port's section row, so firstRow + 1 is its direction, firstRow + 3 its function
// and firstRow + 4 to + 6 its key rows.
void ExtIoScreensTest::directionResetsFunction_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("functions");

    QTest::newRow("port 17 to input") << "extio_port_17_func_01=out_busy" << 17 << 11 << "In"
                                      << "in_null"
                                      << "i-null" << kInputFunctions;
    // Port 19 starts at row 25 and is an input by default, so switching it to an output resets its
    // function to out_null.
    QTest::newRow("port 19 to output") << "" << 19 << 25 << "Out"
                                       << "out_null"
                                       << "o-null" << kOutputFunctions;
    QTest::newRow("message key to output")
        << "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_msg" << 15 << 4 << "Out"
        << "out_null"
        << "o-null" << kOutputFunctions;
}

// Changing a port's direction must store the null function of the new direction, show its label
// and switch the function editor to the other list. The key rows must all become read-only.
void ExtIoScreensTest::directionResetsFunction() {
    QFETCH(QString, settings);
    QFETCH(int, port);
    QFETCH(int, firstRow);
    QFETCH(QString, direction);
    QFETCH(QString, function);
    QFETCH(QString, shown);
    QFETCH(QStringList, functions);

    test::ApplySettings(*doc_, settings);
    CListViewBase* screen = Open(kPorts);
    QVERIFY(screen != nullptr);
    QVERIFY(test::CommitThroughEditor(*screen, firstRow + 1, direction));
    // The function key is built from the port number, e.g. port 17 gives extio_port_17_func_01.
    QCOMPARE(test::Stored(*doc_, QStringLiteral("extio_port_%1_func_01").arg(port)), function);
    QCOMPARE(screen->GetCellText(firstRow + 3, 1), shown);
    // The editor is opened only to read its choices and is then cancelled, so nothing more is
    // committed.
    QWidget* editor = test::OpenEditor(*screen, firstRow + 3);
    QCOMPARE(test::ComboChoices(editor), functions);
    test::CancelEditor(editor);
    // No key function is left: the key rows are off.
    for (int row = firstRow + 4; row <= firstRow + 6; ++row)
        QVERIFY(!screen->IsCellEditable(row, 1));
}

// The one-touch target's editor limits input by ID type: a telephone number takes digits, # and *
// up to 31 characters, and an individual ID takes digits up to 5.
void ExtIoScreensTest::targetEditRules_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");

    QTest::newRow("telephone") << "tel"
                               << "0123456789#*" << 31;
    QTest::newRow("individual") << "indi"
                                << "0123456789" << 5;
}

void ExtIoScreensTest::targetEditRules() {
    QFETCH(QString, type);
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);

    test::ApplySettings(*doc_,
                        "extio_port_23_io_01=in;extio_port_23_func_01=in_ekey_onetouch;"
                        "opt_exkey23_onetouch_id_type_01=" +
                            type);
    CListViewBase* screen = Open(kPorts);
    QVERIFY(screen != nullptr);
    // Port 23's section is row 39, so its target row is 39 + 5 = 44.
    test::CompareEditRules(*screen, 39 + 5, allowed, maxChars);
}

// Checks the texts of cells that show captions, labels or defaults, and the help page each cell
// leads to.
void ExtIoScreensTest::fixedCells_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");  // the help page of the cell; empty: none

    QTest::newRow("horn caption") << kRecvAction << 1 << 1 << "Horn"
                                  << "extio_status_emer_horn.htm";
    QTest::newRow("aux caption") << kRecvAction << 1 << 2 << "AUX"
                                 << "extio_status_emer_aux.htm";
    // The telephone row's aux cell is empty by default, yet it shares the emergency row's help
    // page, as the caption cells do.
    QTest::newRow("aux of telephone calls") << kRecvAction << 6 << 2 << ""
                                            << "extio_status_emer_aux.htm";
    QTest::newRow("call kind") << kRecvAction << 4 << 0 << "Group call"
                               << "";
    // Column 0 of the address table shows the address index, so row 2 shows 0 and row 17 shows 15.
    QTest::newRow("first address") << kAddressTable << 2 << 0 << "0"
                                   << "extio_addrtable.htm";
    QTest::newRow("last address") << kAddressTable << 17 << 0 << "15"
                                  << "extio_addrtable.htm";
    // Port section captions include the fixed direction where a port has one (ports 10 and 24),
    // and only the port number otherwise.
    QTest::newRow("port 10 section") << kPorts << 0 << 0 << "Port 10 out"
                                     << "";
    QTest::newRow("port 17 section") << kPorts << 11 << 0 << "Port 17"
                                     << "";
    QTest::newRow("port 24 section") << kPorts << 46 << 0 << "Port 24 in"
                                     << "";
    // Port 25's level and message rows lead to the help pages named after ports 10 and 15, so
    // ports share one page per row kind.
    QTest::newRow("port 25 level") << kPorts << 55 << 1 << "Low"
                                   << "extio_port_10_active.htm";
    QTest::newRow("port 25 message") << kPorts << 59 << 1 << ""
                                     << "opt_exkey15_msg_idx.htm";
    QTest::newRow("serial mode") << kOptions << 5 << 1 << "Off"
                                 << "extio_serial_mode.htm";
}

void ExtIoScreensTest::fixedCells() {
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, page);

    CListViewBase* screen = Open(node);
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->GetCellText(row, col), text);
    // The column is set before the row is selected, and GetHelpUrl is then read for that cell.
    screen->SetCurColumn(col);
    screen->SelectRow(row);
    const QString url = screen->GetHelpUrl();
    if (page.isEmpty()) {
        QVERIFY(url.isEmpty());
    } else {
        // Only the end of the URL is compared, as the page name after a "/". On failure the full
        // URL is printed.
        QVERIFY2(url.endsWith(u'/' + page), qPrintable(url));
    }
}

QTEST_MAIN(ExtIoScreensTest)
#include "ExtIoScreensTest.moc"
