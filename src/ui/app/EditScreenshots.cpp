/*
 * Takes the two screenshots of pasting rows by driving the frame the way a user would. It selects
 * the ID list node, puts four tab-separated rows on the clipboard and runs Paste Rows at the first
 * entry. It then selects the pasted rows and saves the frame. Finally it pops up the Edit menu and
 * saves it.
 */
#include "ui/app/EditScreenshots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidgetItemIterator>

#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/lang/LangQString.h"
#include "ui/screenapi/NodeIds.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgIndividual = 2535;
constexpr uint32_t kMsgGroup = 2533;
// The ID list's first entry is grid row 2.
constexpr int kFirstEntryRow = 2;

}  // namespace

void ShowEditForScreenshots(CMainFrame& frame,
                            const std::function<void(QWidget&, const QString&)>& save) {
    // Every item with the ID list's node ID is made current in turn, so the last such item wins.
    for (QTreeWidgetItemIterator it(frame.Tree()); *it; ++it) {
        if (CLeftView::NodeId(*it) == kNodeIdList) frame.Tree()->setCurrentItem(*it);
    }
    auto* list = qobject_cast<QAbstractItemView*>(frame.CurrentScreen());
    // Neither screenshot is taken when the screen in view is not an item view.
    if (list == nullptr) return;
    // Clearing the selection and making row 2 current puts the paste at the first entry.
    list->selectionModel()->setCurrentIndex(
        list->model()->index(kFirstEntryRow, 1),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString individual = Lang(kMsgIndividual);
    // Rows are joined with CR LF and their cells with tabs, the way a spreadsheet puts them on the
    // clipboard.
    QApplication::clipboard()->setText(
        QStringList{individual + "\t101\tBase", individual + "\t102\tCar 1",
                    individual + "\t103\tCar 2", Lang(kMsgGroup) + "\t7\tAll cars"}
            .join(QStringLiteral("\r\n")));
    frame.RunCommand(cmd::kEditPaste);
    // Rows 2 to 5, the four pasted ones, are added to the selection.
    for (int row = kFirstEntryRow; row < kFirstEntryRow + 4; ++row) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    save(frame, QStringLiteral("paste-rows"));

    // Refreshes the enabled states, so the menu shows Undo as available after the paste.
    frame.UpdateCommandUi();
    for (QAction* entry : frame.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        // Only a menu that holds the Undo action, that is the Edit menu, is popped up at 40,30 in
        // the frame and saved.
        if (menu == nullptr || !menu->actions().contains(frame.Command(cmd::kEditUndo))) continue;
        menu->popup(frame.mapToGlobal(QPoint(40, 30)));
        save(*menu, QStringLiteral("edit-menu"));
        menu->hide();
    }
}

}  // namespace pelion::ui
