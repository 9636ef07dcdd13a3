#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pelion::ui {

class CMainFrame;

// Find and Compare for the screenshots: the Find box after a search ("find"), the main window
// at the cell found ("find-result") and a list of differences ("compare"). Each is handed to
// `save` while it is shown. The frame's document is not changed.
void ShowFindAndCompareForScreenshots(CMainFrame& frame,
                                      const std::function<void(QWidget&, const QString&)>& save);

}  // namespace pelion::ui
