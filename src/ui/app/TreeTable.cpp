/*
 * Holds the navigation tree as one flat table in display order, each row giving its depth, text
 * id, image and node; TreeNodes hands the table out read-only. The structure comes from depth
 * alone: a row's parent is the nearest earlier row one level up. A row must therefore never be
 * more than one level deeper than the row before it. Every folder row carries kNodeFolder, which
 * is how the screen walk tells folders from screens and skips them.
 */
#include "ui/app/TreeTable.h"

#include <array>

namespace pelion::ui {
namespace {

// These short names keep the table's columns aligned: F marks a row as a folder, and kF and kS
// pick its image.
constexpr int F = kNodeFolder;
constexpr int kF = kImageFolder;
constexpr int kS = kImageScreen;

// Element type and count are deduced from the rows, so adding a row needs no size change. Several
// folders share their text id with a screen below them (2426, 2433, 2435, 2474, 2443), so that
// screen shows its folder's text. Rows follow display order, not id order, as with 2471 before
// 2470. The network folder's text id is the read-only message, which RowText swaps for the
// writable one by the document's state.
constexpr std::array kRows{
    TreeNodeRow{0, 2400, kImageRoot, kNodeRoot},
    TreeNodeRow{1, 2401, kS, kNodeInfo},
    // Transmit
    TreeNodeRow{1, 2402, kF, F},
    TreeNodeRow{2, 2403, kS, kNodeTxCallee},
    TreeNodeRow{2, 2404, kS, kNodeTxTac},
    TreeNodeRow{2, 2405, kS, kNodeTxOp},
    TreeNodeRow{2, 2406, kS, kNodeTxStartTone},
    TreeNodeRow{2, 2408, kS, kNodeTxPriority},
    TreeNodeRow{2, 2409, kS, kNodeTxMic},
    // Receive
    TreeNodeRow{1, 2411, kF, F},
    TreeNodeRow{2, 2412, kS, kNodeRxNotify},
    TreeNodeRow{2, 2413, kS, kNodeRxNotifyTone},
    TreeNodeRow{2, 2414, kS, kNodeRxEndTone},
    TreeNodeRow{2, 2415, kS, kNodeRxTalkBack},
    TreeNodeRow{2, 2416, kS, kNodeRxMessageTone},
    TreeNodeRow{2, 2417, kS, kNodeRxSettings},
    // Functions, with the status information folder after its four screens
    TreeNodeRow{1, 2419, kF, F},
    TreeNodeRow{2, 2420, kS, kNodeFnEmergency},
    TreeNodeRow{2, 2422, kS, kNodeFnBluetooth},
    TreeNodeRow{2, 2471, kS, kNodeFnHanger},
    TreeNodeRow{2, 2470, kS, kNodeFnPower},
    TreeNodeRow{2, 2426, kF, F},
    TreeNodeRow{3, 2426, kS, kNodeStatusInfo},
    TreeNodeRow{3, 2427, kS, kNodeStatusFilter},
    // Address book
    TreeNodeRow{1, 2429, kF, F},
    TreeNodeRow{2, 2430, kS, kNodeAddressBook},
    TreeNodeRow{2, 2431, kS, kNodeIdList},
    // Messages
    TreeNodeRow{1, 2433, kF, F},
    TreeNodeRow{2, 2433, kS, kNodeMessage},
    TreeNodeRow{2, 2434, kS, kNodeMessageList},
    // Presence
    TreeNodeRow{1, 2435, kF, F},
    TreeNodeRow{2, 2435, kS, kNodePresence},
    TreeNodeRow{2, 2436, kS, kNodePresenceList},
    // Remote monitor
    TreeNodeRow{1, 2474, kF, F},
    TreeNodeRow{2, 2474, kS, kNodeRemoteMonitor},
    // Keys
    TreeNodeRow{1, 2437, kF, F},
    TreeNodeRow{2, 2438, kS, kNodeOptionKeys},
    TreeNodeRow{2, 2469, kS, kNodeTenKey},
    // Tones
    TreeNodeRow{1, 2440, kF, F},
    TreeNodeRow{2, 2441, kS, kNodeRadioTones},
    TreeNodeRow{2, 2442, kS, kNodeKeyTones},
    // Communication
    TreeNodeRow{1, 2443, kF, F},
    TreeNodeRow{2, 2443, kS, kNodeCommunication},
    TreeNodeRow{2, 2450, kS, kNodeNoService},
    // Display
    TreeNodeRow{1, 2444, kF, F},
    TreeNodeRow{2, 2445, kS, kNodeDisplay},
    // External I/O
    TreeNodeRow{1, 2453, kF, F},
    TreeNodeRow{2, 2454, kS, kNodeExtRxAction},
    TreeNodeRow{2, 2455, kS, kNodeExtIdTable},
    TreeNodeRow{2, 2456, kS, kNodeExtPorts},
    TreeNodeRow{2, 2457, kS, kNodeExtOptions},
    // Volume
    TreeNodeRow{1, 2475, kF, F},
    TreeNodeRow{2, 2476, kS, kNodeVolume},
    // Security
    TreeNodeRow{1, 2446, kF, F},
    TreeNodeRow{2, 2447, kS, kNodePassword},
    // Maintenance
    TreeNodeRow{1, 2451, kF, F},
    TreeNodeRow{2, 2452, kS, kNodeSettingMode},
    // Network: created read-only; the main window keeps both items for the read-only marks.
    TreeNodeRow{1, kMsgNetworkFolderReadOnly, kImageFolderReadOnly, F},
    TreeNodeRow{2, 2473, kS, kNodeNetUnit},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run of the program.
std::span<const TreeNodeRow> TreeNodes() {
    return kRows;
}

}  // namespace pelion::ui
