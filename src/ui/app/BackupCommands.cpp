/*
 * Backs up the radio before a write and opens a chosen backup as a new document. BackUpBeforeWrite
 * reads the radio through a CloneSession into the backup folder and, when that fails, lets the
 * user decide whether to write anyway. BackupCommands lists the backups and runs the restore
 * dialog. It then opens the chosen file through the save prompt and the loader, and signals the
 * new title.
 */
#include "ui/app/BackupCommands.h"

#include <QDialog>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>
#include <filesystem>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "link/LinkResult.h"
#include "session/BackupFiles.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/app/CDlgRestoreBackup.h"
#include "ui/app/CommandIds.h"
#include "ui/app/DocumentCommands.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

namespace fs = std::filesystem;

// "%s": why there is no backup. Asks whether to write without one.
constexpr uint32_t kMsgWriteWithoutBackup = 5381;
// "%s": the folder that holds no backup.
constexpr uint32_t kMsgNoBackups = 5388;

fs::path FsPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

}  // namespace

QString BackupFolder() {
    const QString chosen = qEnvironmentVariable("PELION_BACKUP_DIR");
    // cleanPath removes duplicate separators and '.' or '..' parts from the folder given in the
    // environment.
    if (!chosen.isEmpty()) return QDir::cleanPath(chosen);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/backups");
}

bool BackUpBeforeWrite(ConnectionSettings& connection, KeptPasswordUi& ui, QWidget* window) {
    CloneSession session(connection, ui);
    const BackupOutcome outcome =
        BackUpRadio(session, FsPath(BackupFolder()), RadioBackupName(connection));
    if (outcome.Saved()) return true;
    // A cancelled password prompt stops the write without asking about it.
    if (outcome.Cancelled()) return false;
    // The radio refused the password: the write asks for it again.
    if (outcome.read.result == kResultInvalidPassword) ui.Forget();
    return ShowMessage(
               window,
               QString::fromStdU16String(FormatLangText(kMsgWriteWithoutBackup, outcome.failure)),
               MessageIcon::Warning, MessageButtons::YesNoDefaultNo) == MessageAnswer::Yes;
}

BackupCommands::BackupCommands(CloneSoftDoc& doc, DocumentCommands& documents, QWidget* window)
    : QObject(window), doc_(doc), documents_(documents), window_(window) {}

bool BackupCommands::Run(uint32_t commandId) {
    // Returning false tells the caller that this object did not handle the command.
    if (commandId != cmd::kFileRestoreBackup) return false;
    RestoreFromBackup();
    return true;
}

void BackupCommands::RestoreFromBackup() {
    const QString folder = BackupFolder();
    std::vector<BackupFile> backups = ListBackups(FsPath(folder));
    // No backups gives only a message naming the folder in native separators; no dialog opens.
    if (backups.empty()) {
        ShowMessage(window_,
                    QString::fromStdU16String(FormatLangText(
                        kMsgNoBackups, QDir::toNativeSeparators(folder).toStdU16String())),
                    MessageIcon::Information);
        return;
    }
    CDlgRestoreBackup dialog(folder, std::move(backups), window_);
    if (RunDialog(dialog) != QDialog::Accepted) return;
    const QString path = dialog.SelectedPath();
    // An accepted dialog with no selected path opens nothing.
    if (!path.isEmpty()) OpenBackup(path);
}

bool BackupCommands::OpenBackup(const QString& path) {
    // The document is not replaced when the save prompt for the current one returns false.
    if (!documents_.SaveModified()) return false;
    const OpenResult result = OpenConfigurationFile(doc_, FsPath(path));
    if (result.status == OpenStatus::Failed) {
        ShowMessage(window_, QString::fromStdU16String(result.message), MessageIcon::Error);
        return false;
    }
    // Untitled and modified: Save asks for a new name, and the backup is never overwritten. A
    // reverted open holds the defaults, not the backup: nothing to save there.
    doc_.SetPathName({});
    // Only an open that fully succeeded is marked modified; in either successful case the title
    // changes and the warnings are shown.
    if (result.Opened()) doc_.SetModifiedFlag(true);
    emit documentNameChanged();
    ShowImportWarnings(window_, result.warnings);
    return true;
}

}  // namespace pelion::ui
