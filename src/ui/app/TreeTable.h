#pragma once

#include <cstdint>
#include <span>

#include "ui/screenapi/NodeIds.h"

// The navigation tree: every node in display order.
namespace pelion::ui {

// Images of the tree's image list.
inline constexpr int kImageRoot = 0;
inline constexpr int kImageFolder = 1;
inline constexpr int kImageFolderReadOnly = 2;
inline constexpr int kImageScreen = 3;
inline constexpr int kImageScreenReadOnly = 4;
inline constexpr int kTreeImageCount = 9;  // 5..8 are not used by the tree

// Texts of the network folder item in its two states.
inline constexpr uint32_t kMsgNetworkFolderReadOnly = 2464;
inline constexpr uint32_t kMsgNetworkFolderWritable = 2472;

struct TreeNodeRow {
    int depth;  // 0 for the root; a row's parent is the nearest earlier row one level up
    uint32_t textId;
    int image;
    int nodeId;
};

std::span<const TreeNodeRow> TreeNodes();

}  // namespace pelion::ui
