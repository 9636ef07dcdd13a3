#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

namespace pelion {
class CloneSoftDoc;
class KeptPasswordUi;
struct ConnectionSettings;
}  // namespace pelion

namespace pelion::ui {

class DocumentCommands;

// The folder of the backups saved before every Clone Write: $PELION_BACKUP_DIR when set (tests
// and users who keep them elsewhere), otherwise "backups" in the application's data folder.
QString BackupFolder();

// Before a Clone Write: reads the radio and saves what it holds as a backup in BackupFolder(),
// keeping the newest backups of that radio. A failed backup asks whether to write anyway (No by
// default). Returns true to go on with the write; false when the user said No or cancelled the
// password prompt. A password typed here stays in `ui` for the write.
bool BackUpBeforeWrite(ConnectionSettings& connection, KeptPasswordUi& ui, QWidget* window);

// File > Restore from Backup: lists the backups, newest first, and opens the one chosen as a new,
// modified document that is not tied to the backup, so that Save asks for a name and the backup
// stays as it is.
class BackupCommands : public QObject {
    Q_OBJECT
  public:
    // `window` parents the dialogs and message boxes.
    BackupCommands(CloneSoftDoc& doc, DocumentCommands& documents, QWidget* window);

    // Runs `commandId` when it is Restore from Backup; false otherwise.
    bool Run(uint32_t commandId);

    void RestoreFromBackup();
    // Opens the backup file `path` as an untitled, modified document after the save prompt.
    bool OpenBackup(const QString& path);

  signals:
    // The document has a new title (Untitled).
    void documentNameChanged();

  private:
    CloneSoftDoc& doc_;
    DocumentCommands& documents_;
    QWidget* window_;
};

}  // namespace pelion::ui
