#pragma once

#include <QString>
#include <QStringList>

#include "ui/screenapi/SettingScreen.h"

namespace pelion::ui {

class CMainFrame;

// What the command line asks for: files to open (the first is opened); with "--screenshots
// DIR", a picture of the main window for every tree node saved into DIR; with
// "--exit-after-first-paint", an exit as soon as the main window has been painted once (start-up
// time measurement). The two are left out of --help: they serve the scripts and benchmarks.
struct StartOptions {
    QString file;
    QStringList ignoredFiles;  // files after the first
    QString screenshotFolder;
    bool screenshots = false;
    bool exitAfterFirstPaint = false;
};

struct CommandLine {
    enum class Request { Start, Help, Version, Error };
    Request request = Request::Start;
    StartOptions options;
    // What the request prints: the help text, the version lines or the error line.
    QString output;
};

// Exit code of a command line that cannot be understood (as a shell's own commands use it).
inline constexpr int kExitBadCommandLine = 2;

// Parses the program's arguments, its own path first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Shows every tree node in turn and saves the main window as "NN_<node id>_<text>.png" in
// `folder`, then the About box, the help window (as F1 opens it) and the radio commands'
// windows as "NN_about.png", "NN_help.png", "NN_progress.png", "NN_password.png" and
// "NN_information.png". Returns the number of pictures saved, or -1 when the folder cannot be
// made.
int SaveScreenshots(CMainFrame& frame, const QString& folder);

// The program: the command line (--help and --version need no display), the window system,
// application data, language files, the document and its main window; then the event loop.
// Returns the exit code.
int CloneSoftMain(int argc, char** argv, const SettingScreenFactory& factory);

}  // namespace pelion::ui
