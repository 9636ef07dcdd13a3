#include "ui/app/CloneSoftApp.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/dialog/Dialogs.h"

namespace pelion::ui {
namespace {

// The application user-model id; on Linux it names the desktop entry.
constexpr char kAppUserModelId[] = "Tarvos.Pelion.31.NoVersion";
constexpr char16_t kScreenshotsOption[] = u"--screenshots";
constexpr char16_t kExitAfterFirstPaintOption[] = u"--exit-after-first-paint";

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

void LoadLanguage() {
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdU16String());
    LoadLanguageFiles(program, [](const std::filesystem::path& /*path*/, int code) {
        ShowMessage(nullptr, QString::fromStdU16String(LangLoadErrorText(code)),
                    MessageIcon::Error);
    });
}

}  // namespace

StartOptions ParseCommandLine(const QStringList& arguments) {
    StartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QString::fromUtf16(kScreenshotsOption) && i + 1 < arguments.size()) {
            options.screenshots = true;
            options.screenshotFolder = arguments[++i];
        } else if (argument == QString::fromUtf16(kExitAfterFirstPaintOption)) {
            options.exitAfterFirstPaint = true;
        } else if (options.file.isEmpty()) {
            options.file = argument;
        }
    }
    return options;
}

int SaveScreenshots(CMainFrame& frame, const QString& folder) {
    if (!QDir().mkpath(folder)) return -1;
    const QDir target(folder);
    static const QRegularExpression kNotWord(QStringLiteral("[^A-Za-z0-9]+"));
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
    return saved;
}

int RunCloneSoftApp(QApplication& app, const SettingScreenFactory& factory) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsCompany));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kSettingsApplication));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppUserModelId));

    LoadLanguage();
    const StartOptions options = ParseCommandLine(QCoreApplication::arguments());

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
    return app.exec();
}

}  // namespace pelion::ui
