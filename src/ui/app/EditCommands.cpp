/*
 * Routes the Edit menu's commands either to the document's undo history or to the setting screen
 * in view, and keeps their enabled states current. Run handles Undo and Redo through the history,
 * and Copy Rows and Paste Rows through the screen that the ScreenSource returns. UpdateCommandUi
 * first lets the history take on a saved state, then enables each command.
 */
#include "ui/app/EditCommands.h"

#include <QAction>
#include <utility>

#include "ui/app/CommandIds.h"
#include "ui/screenapi/SettingScreen.h"

namespace pelion::ui {

EditCommands::EditCommands(CloneSoftDoc& doc, ScreenSource currentScreen, QObject* parent)
    : QObject(parent), history_(doc, this), currentScreen_(std::move(currentScreen)) {}

bool EditCommands::Run(uint32_t commandId) {
    switch (commandId) {
        case cmd::kEditUndo:
            history_.Undo();
            return true;
        case cmd::kEditRedo:
            history_.Redo();
            return true;
        case cmd::kEditCopy:
        case cmd::kEditPaste:
            // Copy and Paste report themselves handled even when there is no source or no screen
            // in view; they just do nothing then.
            if (SettingScreen* screen = currentScreen_ ? currentScreen_() : nullptr) {
                if (commandId == cmd::kEditCopy) {
                    screen->CopyRows();
                } else {
                    screen->PasteRows();
                }
            }
            return true;
        default:
            return false;
    }
}

void EditCommands::UpdateCommandUi(const std::function<QAction*(uint32_t)>& commandAction) {
    // A save since the last step has made the document's state the clean one.
    history_.AdoptSavedState();
    const SettingScreen* screen = currentScreen_ ? currentScreen_() : nullptr;
    const bool rows = screen != nullptr && screen->HasRows();
    // Paste is enabled by the same rows check as Copy, not by what the clipboard holds.
    const std::pair<uint32_t, bool> states[] = {
        {cmd::kEditUndo, history_.CanUndo()},
        {cmd::kEditRedo, history_.CanRedo()},
        {cmd::kEditCopy, rows},
        {cmd::kEditPaste, rows},
    };
    for (const auto& [id, enabled] : states) {
        // A command that has no action is skipped.
        if (QAction* action = commandAction(id)) action->setEnabled(enabled);
    }
}

}  // namespace pelion::ui
