#pragma once

#include <QObject>
#include <QString>

#include "ui/app/AppSettings.h"

class QWidget;

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

// The commands that load or store the whole document: new, open, save, save as, the save
// prompt, the recent files and the ID-list import and export. A command that reads a
// configuration shows the reader's warning lines once it has finished, when the caption, the
// recent files and the views are up to date.
class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    // `window` parents every message box and dialog the commands show.
    DocumentCommands(CloneSoftDoc& doc, QWidget* window);

    // Asks to save a modified document: false when the user cancelled or the save failed.
    bool SaveModified();
    bool NewDocument();
    // File > Open: asks for a file, then opens it.
    void AskAndOpen();
    bool OpenDocumentFile(const QString& path);
    bool SaveDocument();
    bool SaveDocumentAs();
    // Opens entry `index` of the recent file list.
    void OpenRecentFile(int index);
    void ImportIdList();
    void ExportIdList();

    const RecentFileList& RecentFiles() const { return recentFiles_; }

  signals:
    // The document's title or path changed (the caption shows them).
    void documentNameChanged();
    void recentFilesChanged();

  private:
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    bool SaveTo(const QString& path);

    CloneSoftDoc& doc_;
    QWidget* window_;
    RecentFileList recentFiles_;
};

}  // namespace pelion::ui
