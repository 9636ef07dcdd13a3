#pragma once

#include <QStringList>
#include <memory>

class QApplication;

// Reaching the window system at start-up. Qt ends a program whose platform plugin cannot start
// with an abort; this program says in one line what is missing and ends with kExitNoDisplay.
namespace pelion::ui {

// Exit code of a start without a window system to show the main window on.
inline constexpr int kExitNoDisplay = 2;

// Whether the environment or the arguments name a window system: DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM or Qt's "-platform" argument. Always true where the operating system has a
// window system of its own (Windows, macOS).
bool DisplayConfigured(const QStringList& arguments);

// The line printed when no window system is named.
QString NoDisplayMessage(const QString& programName);

// Makes the application object. When the platform plugin cannot start, prints one line with
// Qt's reason on stderr and ends the program with kExitNoDisplay; Qt's messages of a start that
// succeeds are passed on once the object exists.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);

}  // namespace pelion::ui
