#include "ui/app/ScreenCellIndex.h"

#include <memory>

#include "document/CloneSoftDoc.h"
#include "ui/app/TreeTable.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

// The text a tree row shows; the network folder's follows the Read Only state.
QString RowText(const CloneSoftDoc& doc, const TreeNodeRow& row) {
    if (row.textId == kMsgNetworkFolderReadOnly) {
        return Lang(doc.networkReadOnly ? kMsgNetworkFolderReadOnly : kMsgNetworkFolderWritable);
    }
    return Lang(row.textId);
}

// Calls visit(row, folders) for every screen row of the tree, in tree order.
void ForEachScreenRow(const CloneSoftDoc& doc,
                      const std::function<void(const TreeNodeRow&, const QStringList&)>& visit) {
    QStringList path;  // texts of the rows above, by depth (the root at depth 0)
    for (const TreeNodeRow& row : TreeNodes()) {
        path.resize(row.depth);
        path.append(RowText(doc, row));
        if (row.nodeId == kNodeRoot || row.nodeId == kNodeFolder) continue;
        visit(row, path.mid(1, row.depth - 1));
    }
}

}  // namespace

std::vector<IndexedScreen> BuildScreenCellIndex(
    const CloneSoftDoc& doc, const std::function<SettingScreen*(int nodeId)>& screenOf) {
    std::vector<IndexedScreen> index;
    ForEachScreenRow(doc, [&](const TreeNodeRow& row, const QStringList& folders) {
        SettingScreen* screen = screenOf(row.nodeId);
        if (screen == nullptr) return;
        index.push_back({row.nodeId, folders, RowText(doc, row), screen->ValueCells()});
    });
    return index;
}

std::vector<IndexedScreen> BuildScreenCellIndex(CloneSoftDoc& doc,
                                                const SettingScreenFactory& factory) {
    std::unique_ptr<SettingScreen> screen;
    return BuildScreenCellIndex(doc, [&](int nodeId) {
        screen = factory(nodeId, doc, nullptr);  // the previous screen goes here
        return screen.get();
    });
}

TreePlace TreePlaceOf(const CloneSoftDoc& doc, int nodeId) {
    TreePlace place;
    ForEachScreenRow(doc, [&](const TreeNodeRow& row, const QStringList& folders) {
        if (row.nodeId != nodeId || !place.title.isEmpty()) return;
        place = {folders, RowText(doc, row)};
    });
    return place;
}

}  // namespace pelion::ui
