#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pelion::ui {

class CMainFrame;

// The windows of the radio commands for the screenshots: the progress window of a read part
// done, the password prompt with a password typed, the radio information card and the list of
// backups. Each is handed to `save` with its name ("progress", "password", "information",
// "restore-backup") while it is shown.
void ShowRadioWindowsForScreenshots(CMainFrame& frame,
                                    const std::function<void(QWidget&, const QString&)>& save);

}  // namespace pelion::ui
