#pragma once

#include <QObject>
#include <cstdint>

#include "link/ConnectionSettings.h"

class QWidget;

namespace pelion {
class CloneSoftDoc;
class SessionUi;
struct SessionOutcome;
}  // namespace pelion

namespace pelion::ui {

class DocumentCommands;

// The main window's commands that talk to the radio: Clone > Read, Write, Information,
// Initialization and Firmware > Update. Each asks its questions, runs its radio command through
// the shared session (CloneSession) with the connection settings of the main window, and shows
// the one message its outcome has. A write first saves what the radio holds as a backup
// (BackUpBeforeWrite).
class RadioCommands : public QObject {
    Q_OBJECT
  public:
    // `documents` gives the save prompt before a read and shows a read's warnings; `window`
    // parents every message box and dialog.
    RadioCommands(CloneSoftDoc& doc, ConnectionSettings& connection, SessionUi& ui,
                  DocumentCommands& documents, QWidget* window);

    // Runs `commandId` when it is one of these commands; false otherwise.
    bool Run(uint32_t commandId);

    void CloneRead();
    void CloneWrite();
    void Information();
    void Initialization();
    void UpdateFirmware();

  signals:
    // A read replaced the document: it has no path any more.
    void documentNameChanged();

  private:
    void ShowOutcome(const SessionOutcome& outcome);
    // A question with Yes and No: true for Yes.
    bool Confirm(const QString& text, bool warning = false);

    CloneSoftDoc& doc_;
    ConnectionSettings& connection_;
    SessionUi& ui_;
    DocumentCommands& documents_;
    QWidget* window_;
};

}  // namespace pelion::ui
