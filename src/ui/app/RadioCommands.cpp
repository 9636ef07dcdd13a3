/*
 * Turns the Clone and Firmware commands into radio sessions. Run dispatches on the command id.
 * Each handler asks its questions, builds a CloneSession from the shared connection settings and
 * session UI, runs one operation and passes the outcome to ShowOutcome, which shows at most one
 * message box. A read first goes through the document's save prompt and afterwards signals the
 * name change and shows import warnings. A write first checks for a refusal, asks for confirmation
 * and backs up the radio.
 */
#include "ui/app/RadioCommands.h"

#include <QDialog>
#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "session/BackupFiles.h"
#include "session/CloneSession.h"
#include "ui/app/BackupCommands.h"
#include "ui/app/CDlgFirmVer.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/app/CommandIds.h"
#include "ui/app/DocumentCommands.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgConfirmFirmware = 2063;
constexpr uint32_t kMsgConfirmWrite = 2064;  // "%s": what is left out, here nothing
constexpr uint32_t kMsgAccessPassSet = 2065;
// "%s": the settings left out, each as "\n  - <name>".
constexpr uint32_t kMsgConfirmWriteReadOnly = 2068;
constexpr uint32_t kMsgConfirmInitialization = 2073;
constexpr uint32_t kMsgFirmwareFilter = 2100;
constexpr uint32_t kMsgFirmwareExtension = 2101;
constexpr uint32_t kMsgNetworkSettings = 2472;

}  // namespace

RadioCommands::RadioCommands(CloneSoftDoc& doc, ConnectionSettings& connection, SessionUi& ui,
                             DocumentCommands& documents, QWidget* window)
    : QObject(window),
      doc_(doc),
      connection_(connection),
      ui_(ui),
      documents_(documents),
      window_(window) {}

bool RadioCommands::Run(uint32_t commandId) {
    switch (commandId) {
        case cmd::kCloneRead:
            CloneRead();
            return true;
        case cmd::kCloneWrite:
            CloneWrite();
            return true;
        case cmd::kCloneInformation:
            Information();
            return true;
        case cmd::kCloneInitialization:
            Initialization();
            return true;
        case cmd::kFirmwareUpdate:
            UpdateFirmware();
            return true;
        default:
            return false;
    }
}

void RadioCommands::ShowOutcome(const SessionOutcome& outcome) {
    // A messageId of 0 shows nothing. Otherwise the outcome's text is shown, with the information
    // icon when it succeeded and the error icon when it did not.
    if (outcome.messageId == 0) return;
    ShowMessage(window_, QString::fromStdU16String(outcome.message),
                outcome.Succeeded() ? MessageIcon::Information : MessageIcon::Error);
}

bool RadioCommands::Confirm(const QString& text, bool warning) {
    // The warning icon is used for the risky questions and the question icon otherwise. Any answer
    // other than Yes gives false.
    return ShowMessage(window_, text, warning ? MessageIcon::Warning : MessageIcon::Question,
                       MessageButtons::YesNo) == MessageAnswer::Yes;
}

void RadioCommands::CloneRead() {
    // When SaveModified returns false the read is not started, so the radio is not contacted and
    // the document is not replaced.
    if (!documents_.SaveModified()) return;
    CloneSession session(connection_, ui_);
    std::vector<std::u16string> warnings;
    // A successful read replaces the document and notifies the views (file pane, tree marks).
    const SessionOutcome outcome = session.Read(doc_, &warnings);
    ShowOutcome(outcome);
    // A failed read has already shown its message, and it neither signals nor shows warnings.
    if (!outcome.Succeeded()) return;
    emit documentNameChanged();
    ShowImportWarnings(window_, warnings);
}

void RadioCommands::CloneWrite() {
    // The refusal check comes before any question. When it returns an outcome, that outcome's
    // message is the only thing shown.
    if (const std::optional<SessionOutcome> refusal = CloneSession::WriteRefusal(doc_)) {
        ShowOutcome(*refusal);
        return;
    }
    // When an access password is set, a warning must be answered Yes before the write confirmation
    // is asked.
    if (!doc_.GetAccessPass().empty() && !Confirm(Lang(kMsgAccessPassSet), true)) return;
    // With networkReadOnly set, the question lists the network settings as left out, as "\n  - "
    // plus the name. Otherwise it is formatted with an empty list.
    const std::u16string question =
        doc_.networkReadOnly
            ? FormatLangText(kMsgConfirmWriteReadOnly, u"\n  - " + GetLangText(kMsgNetworkSettings))
            : FormatLangText(kMsgConfirmWrite, std::u16string());
    if (!Confirm(QString::fromStdU16String(question))) return;
    // What the radio holds goes into a backup first; its password serves the write too.
    KeptPasswordUi ui(ui_);
    // When the backup does not complete, nothing is written.
    if (!BackUpBeforeWrite(connection_, ui, window_)) return;
    CloneSession session(connection_, ui);
    ShowOutcome(session.Write(doc_));
}

void RadioCommands::Information() {
    CloneSession session(connection_, ui_);
    CIniData info;
    const SessionOutcome outcome = session.Information(info);
    if (!outcome.Succeeded()) {
        ShowOutcome(outcome);
        return;
    }
    // A missing key gives an empty string, so the card shows a blank field for it.
    const auto value = [&info](const char16_t* key) {
        return QString::fromStdU16String(std::u16string(info.GetValue(key, u"")));
    };
    // The card takes the model, the version and the bt_ver value, in that order.
    CDlgFirmVer dialog({value(u"model"), value(u"ver"), value(u"bt_ver")}, window_);
    RunDialog(dialog);
}

void RadioCommands::Initialization() {
    if (!Confirm(Lang(kMsgConfirmInitialization))) return;
    CloneSession session(connection_, ui_);
    ShowOutcome(session.Initialize());
}

void RadioCommands::UpdateFirmware() {
    const QString path = AskOpenFileName(
        window_, {}, QtFilterFromLangFilter(Lang(kMsgFirmwareFilter)), Lang(kMsgFirmwareExtension));
    // An empty path ends the command before the confirmation and before any session is made.
    if (path.isEmpty()) return;
    if (!Confirm(Lang(kMsgConfirmFirmware))) return;
    CloneSession session(connection_, ui_);
    ShowOutcome(session.UpdateFirmware(std::filesystem::path(path.toStdU16String())));
}

}  // namespace pelion::ui
