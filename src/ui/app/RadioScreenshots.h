#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pelion::ui {

class CMainFrame;

// The windows of the radio commands for the screenshots: the progress window of a read part
// done, the password prompt with a password typed and the radio information card. Each is
// handed to `save` with its name ("progress", "password", "information") while it is shown.
void ShowRadioWindowsForScreenshots(CMainFrame& frame,
                                    const std::function<void(QWidget&, const QString&)>& save);

}  // namespace pelion::ui
