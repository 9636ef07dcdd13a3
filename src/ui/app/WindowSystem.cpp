#include "ui/app/WindowSystem.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pelion::ui {
namespace {

// A message Qt gave while the application object was being made.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct StartMessages {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    QString programName;
};

StartMessages* g_start = nullptr;

QByteArray Copy(const char* text) {
    return text ? QByteArray(text) : QByteArray();
}

// Holds Qt's messages until the application object exists. A fatal one (the platform plugin did
// not start) ends the program here, before Qt aborts it, with the first message held: it names
// the cause ("could not connect to display :1"), where the fatal one only names the plugin.
void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_start->held.push_back({type, Copy(context.file), context.line, Copy(context.function),
                                 Copy(context.category), text});
        return;
    }
    const QString cause =
        g_start->held.empty() ? text.section(u'\n', 0, 0) : g_start->held.front().text;
    const QString line = QStringLiteral("%1: cannot open the display: %2\n")
                             .arg(g_start->programName, cause.trimmed());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Nothing has been done that would need cleaning up; Qt's state is half made.
    std::_Exit(kExitNoDisplay);
}

}  // namespace

bool DisplayConfigured(const QStringList& arguments) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(arguments);
    return true;
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    }
    return arguments.contains(QStringLiteral("-platform")) ||
           arguments.contains(QStringLiteral("--platform"));
#endif
}

QString NoDisplayMessage(const QString& programName) {
    return QStringLiteral(
               "%1: no display: set DISPLAY or WAYLAND_DISPLAY (QT_QPA_PLATFORM=offscreen runs "
               "without a screen)")
        .arg(programName);
}

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
    StartMessages start;
    start.programName = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName();
    g_start = &start;
    start.previous = qInstallMessageHandler(&HoldStartMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start.previous);
    g_start = nullptr;
    for (const HeldMessage& message : start.held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        if (start.previous) start.previous(message.type, context, message.text);
    }
    return app;
}

}  // namespace pelion::ui
