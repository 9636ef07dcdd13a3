#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "link/ConnectionSettings.h"
#include "ui/app/CDlgCompare.h"

namespace pelion {
class CloneSoftDoc;
class SessionUi;
struct SettingsDiff;
}  // namespace pelion

namespace pelion::ui {

class CMainFrame;

// File > Compare with File and Clone > Compare with Radio: the settings of this document beside
// those of a settings file, or of the radio (read as Clone > Read reads it, with the same
// progress window and password prompt), setting by setting. The document itself never changes.
// Differences are listed in CDlgCompare, whose Go To shows the setting's cell; equal settings
// are said so in a message.
class CompareCommands : public QObject {
    Q_OBJECT
  public:
    CompareCommands(const CloneSoftDoc& doc, ConnectionSettings& connection, SessionUi& ui,
                    CMainFrame& frame);

    // Runs one of the two commands; false for any other.
    bool Run(uint32_t commandId);

    // Asks for a settings file, then compares with it.
    void CompareWithFile();
    // Compares with the settings file at `path`; false when it cannot be opened (said in an error
    // box).
    bool CompareWithFile(const QString& path);
    void CompareWithRadio();

    // Lists the differences (list entries labelled by their cells) in place of a list still
    // open, or says `sameText` when there are none.
    void ShowDifferences(const SettingsDiff& diff, const QString& title,
                         const QString& otherCaption, const QString& sameText);
    // The list of the last comparison while it is open.
    CDlgCompare* CompareDialog() const { return dialog_; }

  private:
    const CloneSoftDoc& doc_;
    ConnectionSettings& connection_;
    SessionUi& ui_;
    CMainFrame& frame_;
    QPointer<CDlgCompare> dialog_;
};

}  // namespace pelion::ui
