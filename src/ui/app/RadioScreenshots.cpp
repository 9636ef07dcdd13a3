#include "ui/app/RadioScreenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "link/LinkCommand.h"
#include "session/BackupFiles.h"
#include "ui/app/BackupCommands.h"
#include "ui/app/CDlgClonePassword.h"
#include "ui/app/CDlgCloning.h"
#include "ui/app/CDlgFirmVer.h"
#include "ui/app/CDlgRestoreBackup.h"
#include "ui/app/CMainFrame.h"
#include "ui/edit/KEdit.h"

namespace pelion::ui {
namespace {

// A read's progress after about two thirds of its blocks.
constexpr uint32_t kShownPosition = 1200;
constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 5000;

}  // namespace

void ShowRadioWindowsForScreenshots(CMainFrame& frame,
                                    const std::function<void(QWidget&, const QString&)>& save) {
    // The progress window runs a stand-in step that reports a position and holds until the
    // picture is taken; the window then ends as after any step.
    std::atomic<bool> release{false};
    CDlgCloning progress(
        LinkCommand::CloneRead,
        [&release](const ProgressCallback& report) {
            report(kShownPosition);
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            return 0;
        },
        &frame);
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        if (progress.ProgressBar()->value() != static_cast<int>(kShownPosition) &&
            waited.elapsed() < kGiveUpMs) {
            return;
        }
        poll.stop();
        save(progress, QStringLiteral("progress"));
        release = true;
    });
    poll.start(kPollMs);
    progress.exec();

    // Typed once the prompt shows, as the user types: the caret after the text, nothing
    // selected.
    CDlgClonePassword password(&frame);
    password.show();
    QApplication::processEvents();
    password.PasswordEdit()->setText(QStringLiteral("secret"));
    password.PasswordEdit()->end(false);
    save(password, QStringLiteral("password"));
    password.close();

    CDlgFirmVer information(
        {QStringLiteral("Pelion #31"), QStringLiteral("2.10.04"), QStringLiteral("1.05")}, &frame);
    information.show();
    save(information, QStringLiteral("information"));
    information.close();

    // The backup list after a few writes to two radios, an hour apart.
    const std::filesystem::path folder(BackupFolder().toStdU16String());
    const auto latest = std::chrono::floor<std::chrono::seconds>(BackupClock::now());
    std::vector<BackupFile> backups;
    for (int i = 0; i < 4; ++i) {
        BackupFile backup;
        backup.radio = i % 2 == 0 ? "192.168.1.5_41000" : "ttyUSB0";
        backup.time = latest - std::chrono::hours(i);
        backup.path = folder / (backup.radio + "-" + BackupTimeStamp(backup.time) + ".ini");
        backups.push_back(std::move(backup));
    }
    CDlgRestoreBackup restore(BackupFolder(), std::move(backups), &frame);
    restore.show();
    save(restore, QStringLiteral("restore-backup"));
    restore.close();
}

}  // namespace pelion::ui
