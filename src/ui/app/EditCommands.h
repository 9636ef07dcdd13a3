#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "ui/app/UndoHistory.h"

class QAction;

namespace pelion {
class CloneSoftDoc;
class SettingScreen;
}  // namespace pelion

namespace pelion::ui {

// Edit > Undo, Redo, Copy Rows and Paste Rows: the document's undo history, and the rows of
// the list screen in view on the clipboard.
class EditCommands : public QObject {
    Q_OBJECT
  public:
    // The screen in view, or nullptr (the title view).
    using ScreenSource = std::function<SettingScreen*()>;

    EditCommands(CloneSoftDoc& doc, ScreenSource currentScreen, QObject* parent = nullptr);

    // Runs one of the four commands; false for any other command.
    bool Run(uint32_t commandId);
    // Undo and Redo while there is a step to take; Copy Rows and Paste Rows on a list screen.
    void UpdateCommandUi(const std::function<QAction*(uint32_t)>& commandAction);

    UndoHistory& History() { return history_; }

  private:
    UndoHistory history_;
    ScreenSource currentScreen_;
};

}  // namespace pelion::ui
