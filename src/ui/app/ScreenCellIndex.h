#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/screenapi/SettingScreen.h"

// The screen cell index: every setting screen of the navigation tree, in tree order, with every
// value cell it shows. Find searches it, Compare's "Go To" finds a key's cell with it, and the
// printable report prints it.
//
// What one entry holds:
// - nodeId: the tree node of the screen (ui/screenapi/NodeIds.h); CMainFrame::GoToCell(nodeId,
//   row, column) jumps there;
// - folders: the tree's folder path to the screen, top level first, without the root item
//   (empty for a screen directly under the root, such as the information screen); the network
//   folder is named as the tree names it for the document's Read Only state;
// - title: the screen's item text in the tree;
// - cells: ScreenCellInfo (ui/screenapi/SettingScreen.h) row by row, column by column: grid
//   place, label (row label, or on list screens caption and entry number), the value as the cell
//   shows it, the configuration key of the element the cell edits, whether the stored value is
//   the default, whether the cell is available. Unavailable cells are included, flagged, with
//   the empty value they show.
// All texts are in the current language. The screens are real widgets: a QApplication must exist
// (the offscreen platform does without a display). The folder and root screens have no cells
// and are left out.
namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

struct IndexedScreen {
    int nodeId = -1;
    QStringList folders;
    QString title;
    std::vector<ScreenCellInfo> cells;
};

// Walks the tree with screens someone already keeps (the main window's): `screenOf` gives the
// screen of a node, or nullptr to leave the node out. Each screen is refreshed from the document
// on the way.
std::vector<IndexedScreen> BuildScreenCellIndex(
    const CloneSoftDoc& doc, const std::function<SettingScreen*(int nodeId)>& screenOf);

// The same with screens made for the walk by `factory` on `doc` (hidden, without a parent) and
// destroyed at its end: for the report without a main window.
std::vector<IndexedScreen> BuildScreenCellIndex(CloneSoftDoc& doc,
                                                const SettingScreenFactory& factory);

// The tree's folder path and item text of a node (as the index gives them); empty for a node the
// tree does not have.
struct TreePlace {
    QStringList folders;
    QString title;
};
TreePlace TreePlaceOf(const CloneSoftDoc& doc, int nodeId);

}  // namespace pelion::ui
