#pragma once

#include <QString>
#include <QStringList>

#include "ui/screenapi/SettingScreen.h"

class QApplication;

namespace pelion::ui {

class CMainFrame;

// What the command line asks for: a configuration file to open; with "--screenshots DIR", a
// picture of the main window for every tree node saved into DIR; with
// "--exit-after-first-paint", an exit as soon as the main window has been painted once (start-up
// time measurement).
struct StartOptions {
    QString file;
    QString screenshotFolder;
    bool screenshots = false;
    bool exitAfterFirstPaint = false;
};

StartOptions ParseCommandLine(const QStringList& arguments);

// Shows every tree node in turn and saves the main window as "NN_<node id>_<text>.png" in
// `folder`. Returns the number of pictures saved, or -1 when the folder cannot be made.
int SaveScreenshots(CMainFrame& frame, const QString& folder);

// The program: application data, language files, the document and its main window, the
// command line; then the event loop. Returns the exit code.
int RunCloneSoftApp(QApplication& app, const SettingScreenFactory& factory);

}  // namespace pelion::ui
