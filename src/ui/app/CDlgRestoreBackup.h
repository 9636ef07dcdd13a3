#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "session/BackupFiles.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace pelion::ui {

// File > Restore from Backup: the backups of a folder, newest first, one row each (radio, local
// date and time, file). Open (or a double click) accepts the selected one.
class CDlgRestoreBackup : public QDialog {
    Q_OBJECT
  public:
    CDlgRestoreBackup(const QString& folder, std::vector<BackupFile> backups,
                      QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    QPushButton* OpenButton() const { return open_; }
    // The file of the selected row, or empty when none is selected.
    QString SelectedPath() const;

  private:
    std::vector<BackupFile> backups_;
    QLabel* label_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
};

// "2026-12-13 18:25:04": the local time of a backup, as the list shows it.
QString BackupLocalTime(BackupClock::time_point time);

}  // namespace pelion::ui
