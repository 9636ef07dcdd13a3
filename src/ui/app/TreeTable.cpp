#include "ui/app/TreeTable.h"

#include <array>

namespace pelion::ui {
namespace {

constexpr int F = kNodeFolder;
constexpr int kF = kImageFolder;
constexpr int kS = kImageScreen;

constexpr std::array kRows{
    TreeNodeRow{0, 2400, kImageRoot, kNodeRoot},
    TreeNodeRow{1, 2401, kS, kNodeInfo},
    // Transmit
    TreeNodeRow{1, 2402, kF, F},
    TreeNodeRow{2, 2403, kS, 1006},
    TreeNodeRow{2, 2404, kS, 1008},
    TreeNodeRow{2, 2405, kS, 1009},
    TreeNodeRow{2, 2406, kS, 1010},
    TreeNodeRow{2, 2408, kS, 1011},
    TreeNodeRow{2, 2409, kS, 1012},
    // Receive
    TreeNodeRow{1, 2411, kF, F},
    TreeNodeRow{2, 2412, kS, 1013},
    TreeNodeRow{2, 2413, kS, 1014},
    TreeNodeRow{2, 2414, kS, 1015},
    TreeNodeRow{2, 2415, kS, 1016},
    TreeNodeRow{2, 2416, kS, 1017},
    TreeNodeRow{2, 2417, kS, 1018},
    // Functions, with the status information folder after its four screens
    TreeNodeRow{1, 2419, kF, F},
    TreeNodeRow{2, 2420, kS, 1019},
    TreeNodeRow{2, 2422, kS, 1020},
    TreeNodeRow{2, 2471, kS, 1021},
    TreeNodeRow{2, 2470, kS, 1022},
    TreeNodeRow{2, 2426, kF, F},
    TreeNodeRow{3, 2426, kS, 1023},
    TreeNodeRow{3, 2427, kS, 1024},
    // Address book
    TreeNodeRow{1, 2429, kF, F},
    TreeNodeRow{2, 2430, kS, 1025},
    TreeNodeRow{2, 2431, kS, 1026},
    // Messages
    TreeNodeRow{1, 2433, kF, F},
    TreeNodeRow{2, 2433, kS, 1027},
    TreeNodeRow{2, 2434, kS, 1028},
    // Presence
    TreeNodeRow{1, 2435, kF, F},
    TreeNodeRow{2, 2435, kS, 1029},
    TreeNodeRow{2, 2436, kS, 1030},
    // Remote monitor
    TreeNodeRow{1, 2474, kF, F},
    TreeNodeRow{2, 2474, kS, 1031},
    // Keys
    TreeNodeRow{1, 2437, kF, F},
    TreeNodeRow{2, 2438, kS, 1032},
    TreeNodeRow{2, 2469, kS, 1033},
    // Tones
    TreeNodeRow{1, 2440, kF, F},
    TreeNodeRow{2, 2441, kS, 1034},
    TreeNodeRow{2, 2442, kS, 1035},
    // Communication
    TreeNodeRow{1, 2443, kF, F},
    TreeNodeRow{2, 2443, kS, 1036},
    TreeNodeRow{2, 2450, kS, 1037},
    // Display
    TreeNodeRow{1, 2444, kF, F},
    TreeNodeRow{2, 2445, kS, 1038},
    // External I/O
    TreeNodeRow{1, 2453, kF, F},
    TreeNodeRow{2, 2454, kS, 1039},
    TreeNodeRow{2, 2455, kS, 1040},
    TreeNodeRow{2, 2456, kS, 1041},
    TreeNodeRow{2, 2457, kS, 1042},
    // Volume
    TreeNodeRow{1, 2475, kF, F},
    TreeNodeRow{2, 2476, kS, 1043},
    // Security
    TreeNodeRow{1, 2446, kF, F},
    TreeNodeRow{2, 2447, kS, 1044},
    // Maintenance
    TreeNodeRow{1, 2451, kF, F},
    TreeNodeRow{2, 2452, kS, 1045},
    // Network: created read-only; the main window keeps both items for the read-only marks.
    TreeNodeRow{1, kMsgNetworkFolderReadOnly, kImageFolderReadOnly, F},
    TreeNodeRow{2, 2473, kS, kNodeNetUnit},
};

}  // namespace

std::span<const TreeNodeRow> TreeNodes() {
    return kRows;
}

}  // namespace pelion::ui
