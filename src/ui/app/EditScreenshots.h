#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pelion::ui {

class CMainFrame;

// Copy and paste of rows for the screenshots: the ID list after rows were pasted from a
// spreadsheet, with those rows selected ("paste-rows"), and the Edit menu over it ("edit-menu").
// The rows go through the clipboard and the Edit menu's Paste Rows, as the user pastes them;
// they change the frame's document.
void ShowEditForScreenshots(CMainFrame& frame,
                            const std::function<void(QWidget&, const QString&)>& save);

}  // namespace pelion::ui
