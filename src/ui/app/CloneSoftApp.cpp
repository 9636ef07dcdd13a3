#include "ui/app/CloneSoftApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CDlgAbout.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/EditScreenshots.h"
#include "ui/app/FindCompareScreenshots.h"
#include "ui/app/PelionVersion.h"
#include "ui/app/RadioScreenshots.h"
#include "ui/app/ReportCommands.h"
#include "ui/app/WindowSystem.h"
#include "ui/dialog/Dialogs.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpWindow.h"

namespace pelion::ui {
namespace {

// The application user-model id; on Linux it names the desktop entry.
constexpr char kAppUserModelId[] = "Tarvos.Pelion.31.NoVersion";
// Options of the scripts and benchmarks, left out of --help.
constexpr char16_t kScreenshotsOption[] = u"screenshots";
constexpr char16_t kExitAfterFirstPaintOption[] = u"exit-after-first-paint";

// Ends the event loop once the watched window has received its first paint event. The quit is
// queued so that the paint pass in progress (the children included) completes and is flushed.
class QuitAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool quitting_ = false;
};

QString ProgramName(const QStringList& arguments) {
    const QString name = QFileInfo(arguments.value(0)).fileName();
    return name.isEmpty() ? QStringLiteral("pelion") : name;
}

// "pelion (Pelion #31) 1.0.0" and the Qt version the program runs with.
QString VersionText(const QString& program) {
    QString text = QStringLiteral("%1 (%2) %3\nQt %4")
                       .arg(program, QStringLiteral(PELION_PRODUCT), QStringLiteral(PELION_VERSION),
                            QString::fromLatin1(qVersion()));
    if (QLatin1String(qVersion()) != QLatin1String(QT_VERSION_STR)) {
        text += QStringLiteral(" (built with Qt %1)").arg(QStringLiteral(QT_VERSION_STR));
    }
    return text + u'\n';
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void LoadLanguage() {
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdU16String());
    LoadLanguageFiles(program, [](const std::filesystem::path& /*path*/, int code) {
        ShowMessage(nullptr, QString::fromStdU16String(LangLoadErrorText(code)),
                    MessageIcon::Error);
    });
    // The few texts Qt draws itself (the buttons of message boxes and file dialogs) follow the
    // language of our texts, from Qt's own translations when the platform has them.
    if (SystemLanguageId() == kLangIdJapanese) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
        }
    }
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(PELION_DESCRIPTION));
    // Our own help option: Qt's adds --help-all, which lists options of Qt's own.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and exit."));
    QCommandLineOption screenshots(QString::fromUtf16(kScreenshotsOption),
                                   QStringLiteral("Save a picture of every screen into <folder>."),
                                   QStringLiteral("folder"));
    screenshots.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption exitAfterFirstPaint(QString::fromUtf16(kExitAfterFirstPaintOption),
                                           QStringLiteral("Exit once the window is shown."));
    exitAfterFirstPaint.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, screenshots, exitAfterFirstPaint});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Settings file (.ini) to open."),
                                 QStringLiteral("[file]"));

    CommandLine result;
    const bool parsed = parser.parse(arguments);
    // Help and version are answered even beside arguments that are not understood.
    if (parser.isSet(help)) {
        result.request = CommandLine::Request::Help;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.request = CommandLine::Request::Version;
        result.output = VersionText(ProgramName(arguments));
        return result;
    }
    if (!parsed) {
        result.request = CommandLine::Request::Error;
        result.output = QStringLiteral("%1: %2 (%1 --help lists the options)\n")
                            .arg(ProgramName(arguments), parser.errorText());
        return result;
    }
    StartOptions& options = result.options;
    options.screenshots = parser.isSet(screenshots);
    options.screenshotFolder = parser.value(screenshots);
    options.exitAfterFirstPaint = parser.isSet(exitAfterFirstPaint);
    QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) options.file = files.takeFirst();
    options.ignoredFiles = files;
    return result;
}

int SaveScreenshots(CMainFrame& frame, const QString& folder) {
    if (!QDir().mkpath(folder)) return -1;
    const QDir target(folder);
    // Letters of every script stay in the file names, so that the Japanese pictures are named
    // after their nodes too.
    static const QRegularExpression kNotWord(QStringLiteral("[^\\w]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    int saved = 0;
    for (QTreeWidgetItemIterator it(frame.Tree()); *it; ++it) {
        QTreeWidgetItem* item = *it;
        frame.Tree()->setCurrentItem(item);
        frame.Tree()->scrollToItem(item);
        QApplication::processEvents();
        const QString name = QStringLiteral("%1_%2_%3.png")
                                 .arg(saved + 1, 2, 10, QLatin1Char('0'))
                                 .arg(CLeftView::NodeId(item))
                                 .arg(item->text(0).replace(kNotWord, QStringLiteral("_")));
        if (frame.grab().save(target.filePath(name))) ++saved;
    }
    // The windows no tree node shows: the About box, and the help window as F1 opens it on the
    // first screen with a help page.
    const auto saveWindow = [&](QWidget& window, const QString& what) {
        window.show();
        QApplication::processEvents();
        const QString name =
            QStringLiteral("%1_%2.png").arg(saved + 1, 2, 10, QLatin1Char('0')).arg(what);
        if (window.grab().save(target.filePath(name))) ++saved;
    };
    CDlgAbout about(&frame);
    saveWindow(about, QStringLiteral("about"));
    about.close();
    for (QTreeWidgetItemIterator it(frame.Tree()); *it; ++it) {
        frame.Tree()->setCurrentItem(*it);
        if (frame.HelpPane()->CurrentAddress() != u"about:blank") break;
    }
    frame.ShowContextHelp();
    if (HelpWindow* help = frame.HelpWindowIfOpen()) saveWindow(*help, QStringLiteral("help"));
    ShowRadioWindowsForScreenshots(frame, saveWindow);
    ShowFindAndCompareForScreenshots(frame, saveWindow);
    frame.Reports().ShowForScreenshots(saveWindow);
    ShowEditForScreenshots(frame, saveWindow);
    // The COM Port menu as the user opens it.
    for (QAction* entry : frame.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (menu == nullptr || !menu->actions().contains(frame.Command(cmd::kComPort1))) continue;
        menu->popup(frame.mapToGlobal(QPoint(40, 30)));
        QApplication::processEvents();
        const QString name =
            QStringLiteral("%1_connection_menu.png").arg(saved + 1, 2, 10, QLatin1Char('0'));
        if (menu->grab().save(target.filePath(name))) ++saved;
        menu->hide();
    }
    return saved;
}

int CloneSoftMain(int argc, char** argv, const SettingScreenFactory& factory) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString program = ProgramName(arguments);
    // Help and version before anything else: they need no display.
    const CommandLine early = ParseCommandLine(arguments);
    if (early.request == CommandLine::Request::Help ||
        early.request == CommandLine::Request::Version) {
        // Qt's usage line names the program as the application object was started.
        const QCoreApplication core(argc, argv);
        Print(stdout, ParseCommandLine(QCoreApplication::arguments()).output);
        return 0;
    }
    if (!DisplayConfigured(arguments)) {
        Print(stderr, NoDisplayMessage(program) + u'\n');
        return kExitNoDisplay;
    }
    const std::unique_ptr<QApplication> app = CreateApplication(argc, argv);
    // Parsed again without the arguments Qt has taken ("-platform offscreen", "-style …").
    const CommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    if (commandLine.request == CommandLine::Request::Error) {
        Print(stderr, commandLine.output);
        return kExitBadCommandLine;
    }
    const StartOptions& options = commandLine.options;
    if (!options.ignoredFiles.isEmpty()) {
        Print(stderr, QStringLiteral("%1: one file is opened at a time; not opened: %2\n")
                          .arg(program, options.ignoredFiles.join(u' ')));
    }

    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsCompany));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELION_VERSION));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kSettingsApplication));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppUserModelId));

    LoadLanguage();

    CloneSoftDoc doc;
    CMainFrame frame(doc, factory);
    if (options.file.isEmpty() || !frame.OpenDocumentFile(options.file)) {
        frame.NewDocument();
    }
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (options.exitAfterFirstPaint) frame.installEventFilter(&quitAfterFirstPaint);
    frame.show();

    if (options.screenshots) {
        const int saved = SaveScreenshots(frame, options.screenshotFolder);
        // Nothing may be asked on the way out.
        doc.SetModifiedFlag(false);
        return saved > 0 ? 0 : 1;
    }
    return QApplication::exec();
}

}  // namespace pelion::ui
