/*
 * Holds the menu bar and the toolbar as constant tables and builds Qt menus from them. Rows are
 * made by small constexpr helpers and the chained MenuRow setters. BuildMenuBar walks the rows
 * once, keeping the open pop-up at each depth, and records every action and pop-up in
 * MenuBarParts. It then translates the whole bar, takes off the rows marked NotInMenu and applies
 * each command's texts. BuildToolBar looks its actions up by id in the map that BuildMenuBar
 * returned.
 */
#include "ui/app/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <utility>
#include <vector>

#include "ui/app/CommandIds.h"
#include "ui/lang/MenuTranslation.h"

namespace pelion::ui {
namespace {

// A pop-up row carries no text; BuildMenuBar takes its title from PopupText(id).
constexpr MenuRow Popup(int depth, uint32_t popupId) {
    return {.kind = MenuRow::Kind::Popup, .depth = depth, .id = popupId};
}
constexpr MenuRow Item(int depth, uint32_t commandId, const char16_t* text) {
    return {.kind = MenuRow::Kind::Command, .depth = depth, .id = commandId, .text = text};
}
constexpr MenuRow Separator(int depth) {
    return {.kind = MenuRow::Kind::Separator, .depth = depth};
}
// One row stands for all kRecentFileCount recent-file commands, and each of them gets this text
// before translation.
constexpr MenuRow RecentFileItems(int depth) {
    return {.kind = MenuRow::Kind::RecentFiles, .depth = depth, .text = u"Recent File"};
}

// Rows are in display order. A row's depth may be at most one more than the row before it, because
// its menu is the pop-up opened above it. A non-pop-up row at depth 0 has no menu to go into.
constexpr MenuRow kMenuRows[] = {
    Popup(0, kPopupFile),
    Item(1, cmd::kFileNew, u"&New\tCtrl+N").Shortcut(Qt::CTRL | Qt::Key_N).Icon(CommandIcon::New),
    Item(1, cmd::kFileOpen, u"&Open...\tCtrl+O")
        .Shortcut(Qt::CTRL | Qt::Key_O)
        .Icon(CommandIcon::Open),
    Item(1, cmd::kFileSave, u"&Save\tCtrl+S")
        .Shortcut(Qt::CTRL | Qt::Key_S)
        .Icon(CommandIcon::Save),
    Item(1, cmd::kFileSaveAs, u"Save &As..."),
    Separator(1),
    Item(1, cmd::kFileCompare, u"Co&mpare with File..."),
    Item(1, cmd::kFileRestoreBackup, u"Restore from &Backup..."),
    Separator(1),
    Item(1, cmd::kFilePrint, u"&Print...\tCtrl+P").Shortcut(Qt::CTRL | Qt::Key_P),
    Item(1, cmd::kFileExportPdf, u"Export &Report as PDF..."),
    Separator(1),
    Popup(1, kPopupIdList),
    Item(2, cmd::kIdListImport, u"&Import..."),
    Item(2, cmd::kIdListExport, u"&Export..."),
    Separator(1),
    RecentFileItems(1),
    Separator(1),
    Item(1, cmd::kAppExit, u"E&xit"),

    Popup(0, kPopupEdit),
    Item(1, cmd::kEditUndo, u"&Undo\tCtrl+Z")
        .Shortcut(Qt::CTRL | Qt::Key_Z)
        .Icon(CommandIcon::Undo),
    Item(1, cmd::kEditRedo, u"&Redo\tCtrl+Y")
        .Shortcut(Qt::CTRL | Qt::Key_Y)
        .Icon(CommandIcon::Redo),
    Separator(1),
    Item(1, cmd::kEditCopy, u"&Copy Rows\tCtrl+C"),
    Item(1, cmd::kEditPaste, u"&Paste Rows\tCtrl+V"),
    Separator(1),
    Item(1, cmd::kEditFind, u"&Find...\tCtrl+F").Shortcut(Qt::CTRL | Qt::Key_F),
    Item(1, cmd::kEditFindNext, u"Find &Next\tF3").Shortcut(Qt::Key_F3),

    // The COM port items show their device beside them and carry the check marks of the
    // connection in use (ConnectionCommands).
    Popup(0, kPopupComPort),
    Item(1, cmd::kComPort1, u"COM1").Checkable(),
    Item(1, cmd::kComPort2, u"COM2").Checkable(),
    Item(1, cmd::kComPort3, u"COM3").Checkable(),
    Item(1, cmd::kComPort4, u"COM4").Checkable(),
    Item(1, cmd::kComPortMore, u"&More...").Checkable(),
    Separator(1),
    Item(1, cmd::kComPortSearch, u"&Search"),
    Separator(1),
    Item(1, cmd::kComSpeed9600, u"Speed:9600bps").Checkable(),
    Item(1, cmd::kComSpeed38400, u"Speed:38400bps").Checkable(),
    Item(1, cmd::kComSpeed115200, u"Speed:115200bps").Checkable(),
    Separator(1),
    // TCP and the demo radio are offered in the menu too, not only through stored settings.
    Item(1, cmd::kTcpAddress, u"&TCP Address...").Checkable(),
    Item(1, cmd::kTcpPort, u"TCP P&ort..."),
    Separator(1),
    Item(1, cmd::kDemoRadio, u"&Demo Radio").Checkable(),

    Popup(0, kPopupClone),
    Item(1, cmd::kCloneRead, u"&Read <- TR").Icon(CommandIcon::Read),
    Item(1, cmd::kCloneWrite, u"&Write -> TR").Icon(CommandIcon::Write),
    Item(1, cmd::kCloneCompare, u"&Compare with Radio..."),
    Separator(1),
    Item(1, cmd::kCloneInformation, u"&Information").Icon(CommandIcon::Information),
    Item(1, cmd::kCloneInitialization, u"I&nitialization"),

    Popup(0, kPopupFirmware),
    Item(1, cmd::kFirmwareUpdate, u"&Update..."),

    Popup(0, kPopupReadOnly),
    Item(1, cmd::kReadOnlyNetwork, u"&Network Settings").Checkable(),
    // Remote access settings keep their command but are not offered in the menu.
    Item(1, cmd::kReadOnlyRemoteAccess, u"&Remote Access Settings").Checkable().NotInMenu(),

    Popup(0, kPopupView),
    Item(1, cmd::kViewToolBar, u"&Tool Bar").Checkable(),
    Item(1, cmd::kViewStatusBar, u"&Status Bar").Checkable(),

    Popup(0, kPopupHelp),
    Item(1, cmd::kHelpHelp, u"&Help"),
    Separator(1),
    Item(1, cmd::kAppAbout, u"&About Pelion..."),
};

// Each kToolBarSeparator entry becomes a separator; every other entry is a command id looked up
// among the built actions.
constexpr uint32_t kToolBarCommands[] = {
    cmd::kFileNew,  cmd::kFileOpen,    cmd::kFileSave,  kToolBarSeparator, cmd::kEditUndo,
    cmd::kEditRedo, kToolBarSeparator, cmd::kCloneRead, cmd::kCloneWrite,  cmd::kCloneInformation,
};

// Adds the action to `menu`, tags it with its command id and records it by id. A second row with
// the same id would replace the map entry, while both actions stay in their menus.
QAction* AddCommand(QMenu& menu, MenuBarParts& parts, uint32_t id, const QString& text) {
    QAction* action = menu.addAction(text);
    SetCommandId(action, id);
    parts.commands[id] = action;
    return action;
}

}  // namespace

std::span<const MenuRow> MenuRows() {
    return kMenuRows;
}

std::span<const uint32_t> ToolBarCommands() {
    return kToolBarCommands;
}

MenuBarParts BuildMenuBar(QMenuBar& bar) {
    MenuBarParts parts;
    std::vector<std::pair<QMenu*, QAction*>> keptOut;
    std::vector<QMenu*> open;  // open[d]: the pop-up that takes the rows of depth d + 1
    for (const MenuRow& row : kMenuRows) {
        // Cutting `open` to the row's depth closes the deeper pop-ups. After File (depth 0) and
        // the ID list pop-up (depth 1), a Separator(1) cuts `open` to [File] and goes into File. A
        // Popup(0) empties `open` and goes on the bar.
        open.resize(static_cast<size_t>(row.depth));
        QMenu* menu = open.empty() ? nullptr : open.back();
        switch (row.kind) {
            case MenuRow::Kind::Popup: {
                const QString text = PopupText(row.id);
                QMenu* popup = menu ? menu->addMenu(text) : bar.addMenu(text);
                parts.popups[row.id] = popup;
                open.push_back(popup);
                break;
            }
            case MenuRow::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuRow::Kind::RecentFiles:
                // The ids run from kRecentFile1 upward, one per file. With a count of 4 they are
                // kRecentFile1 to kRecentFile1 + 3.
                for (int i = 0; i < cmd::kRecentFileCount; ++i) {
                    AddCommand(*menu, parts, cmd::kRecentFile1 + static_cast<uint32_t>(i),
                               QString::fromUtf16(row.text));
                }
                break;
            case MenuRow::Kind::Command: {
                QAction* action = AddCommand(*menu, parts, row.id, QString::fromUtf16(row.text));
                // A default QKeyCombination has the key Qt::Key_unknown, so a row without Shortcut
                // gets no shortcut.
                if (row.shortcut.key() != Qt::Key_unknown) {
                    action->setShortcut(QKeySequence(row.shortcut));
                }
                if (row.icon) action->setIcon(MakeCommandIcon(*row.icon));
                // Set on every command, so a row without Checkable is explicitly not checkable.
                action->setCheckable(row.checkable);
                if (!row.inMenu) keptOut.emplace_back(menu, action);
                break;
            }
        }
    }
    // Translated while every command is still in its menu: those kept out get their texts too.
    TranslateMenu(&bar);
    // removeAction only takes the action off its menu. It stays in parts.commands, translated, and
    // gets its texts below.
    for (const auto& [menu, action] : keptOut)
        menu->removeAction(action);
    // Runs after translation, for every command, including those taken off their menus.
    for (const auto& [id, action] : parts.commands)
        ApplyCommandTexts(action);
    return parts;
}

void BuildToolBar(QToolBar& bar, const std::map<uint32_t, QAction*>& commands) {
    for (const uint32_t id : kToolBarCommands) {
        // A separator is added wherever it is listed. An id missing from `commands` is skipped
        // without leaving a gap.
        if (id == kToolBarSeparator) {
            bar.addSeparator();
        } else if (const auto found = commands.find(id); found != commands.end()) {
            bar.addAction(found->second);
        }
    }
}

}  // namespace pelion::ui
