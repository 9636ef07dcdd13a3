/*
 * Runs each radio command as a sequence of UI steps that share one CloneRequest.
 * RunInformationStep resets the request, runs the information step, keeps its reply and, for
 * commands that check it, asks for a password that goes into the settings. The command then fills
 * the request where it needs to and runs its own operation through RunOperation. OutcomeOf turns
 * each step's result into the outcome and message the caller shows.
 */
#include "session/CloneSession.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "link/LinkResult.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

constexpr uint32_t kMsgDuplicateIdEntry = 2074;  // the later entry's 1-based number

}  // namespace

// The message text is looked up only when the result maps to a message; with messageId 0 the
// message stays empty.
SessionOutcome OutcomeOf(LinkCommand command, int result) {
    SessionOutcome outcome;
    outcome.result = result;
    outcome.step = command;
    outcome.messageId = ResultMessageId(command, result);
    if (outcome.messageId != 0) outcome.message = GetLangText(outcome.messageId);
    return outcome;
}

CloneSession::CloneSession(ConnectionSettings& settings, SessionUi& ui, LinkFactory createLink)
    : settings_(settings), ui_(ui), createLink_(std::move(createLink)) {}

int CloneSession::RunRequest(LinkCommand command) {
    // The step works on request_ itself, so what the link leaves in it (data read, result) is
    // there after RunStep returns.
    return ui_.RunStep(command, [this](const ProgressCallback& progress) {
        return RunCloneRequest(request_, settings_, progress, createLink_);
    });
}

bool CloneSession::RunInformationStep(bool checkAuth, LinkCommand command,
                                      SessionOutcome& outcome) {
    // A fresh request keeps an earlier command's data and lines out of this one; a command must
    // fill the request only after this step.
    request_ = CloneRequest();
    const LinkCommand step =
        command == LinkCommand::Information ? command : LinkCommand::InformationStep;
    int result = ui_.RunStep(step, [this](const ProgressCallback& progress) {
        return pelion::RunInformationStep(request_, settings_, progress, createLink_);
    });
    // Copied whatever the result, so Information() holds what the last information step left, even
    // a failed one.
    information_ = request_.data;
    // The password is only asked after a successful step that found the radio protected; it goes
    // into the settings, which the following operation runs with.
    if (result == kResultSuccess && checkAuth && AsksForPassword(information_)) {
        if (std::optional<std::u16string> password = ui_.AskPassword()) {
            settings_.password = std::move(*password);
        } else {
            result = kResultCancelled;
        }
    }
    if (result == kResultSuccess) return true;
    // The outcome names the step that failed, which may be InformationStep rather than the command
    // itself.
    outcome = OutcomeOf(step, result);
    return false;
}

SessionOutcome CloneSession::RunOperation(LinkCommand command, CloneOperation operation) {
    // Only the operation and result are reset: the data and lines already in the request stay for
    // the operation to use.
    request_.operation = operation;
    request_.result = 0;
    const int result = RunRequest(command);
    return OutcomeOf(command, result);
}

SessionOutcome CloneSession::Information(CIniData& info) {
    SessionOutcome outcome;
    if (!RunInformationStep(false, LinkCommand::Information, outcome)) return outcome;
    info = information_;
    return OutcomeOf(LinkCommand::Information, kResultSuccess);
}

SessionOutcome CloneSession::Read(CloneSoftDoc& doc, std::vector<std::u16string>* warnings) {
    SessionOutcome outcome;
    if (!RunInformationStep(true, LinkCommand::CloneRead, outcome)) return outcome;
    outcome = RunOperation(LinkCommand::CloneRead, CloneOperation::ReadClone);
    if (!outcome.Succeeded()) return outcome;

    // The document is touched only after both steps succeeded. The modified flag is cleared before
    // the reset and again after loading, so the loaded settings count as unmodified.
    doc.SetModifiedFlag(false);
    doc.OnNewDocument();
    ConfigurationReadResult read = doc.ReadConfiguration(request_.data, false);
    doc.SetModifiedFlag(false);
    WarningListHint hint;
    hint.lines = read.warnings;
    doc.UpdateAllViews(HintConfigurationRead, &hint);
    // The hint took its own copy of the warnings, so they can be moved to the caller here.
    if (warnings != nullptr) *warnings = std::move(read.warnings);
    return outcome;
}

std::optional<SessionOutcome> CloneSession::WriteRefusal(const CloneSoftDoc& doc) {
    int duplicate = 0;
    // A zero return is taken as a duplicate found, with `duplicate` its 0-based index; the message
    // shows it 1-based, so index 4 is reported as entry 5.
    if (doc.FindDuplicateIdEntry(0, duplicate) != 0) return std::nullopt;
    SessionOutcome outcome;
    outcome.result = kResultInvalidData;
    outcome.step = LinkCommand::CloneWrite;
    outcome.messageId = kMsgDuplicateIdEntry;
    outcome.message = FormatLangText(kMsgDuplicateIdEntry, static_cast<unsigned>(duplicate + 1));
    return outcome;
}

SessionOutcome CloneSession::Write(const CloneSoftDoc& doc) {
    // Checked before any step, so a refused write never contacts the radio.
    if (std::optional<SessionOutcome> refusal = WriteRefusal(doc)) return *refusal;
    SessionOutcome outcome;
    if (!RunInformationStep(true, LinkCommand::CloneWrite, outcome)) return outcome;
    // The lines are filled only now because the information step starts from a fresh request.
    doc.WriteConfiguration(request_.lines, false);
    return RunOperation(LinkCommand::CloneWrite, CloneOperation::WriteClone);
}

SessionOutcome CloneSession::Initialize() {
    SessionOutcome outcome;
    if (!RunInformationStep(true, LinkCommand::Initialization, outcome)) return outcome;
    // Initialization is sent as a write of this single line.
    request_.lines = {std::u16string(kInitializationLine)};
    return RunOperation(LinkCommand::Initialization, CloneOperation::WriteClone);
}

SessionOutcome CloneSession::UpdateFirmware(const std::filesystem::path& image) {
    SessionOutcome outcome;
    if (!RunInformationStep(true, LinkCommand::FirmwareUpdate, outcome)) return outcome;
    request_.SetPath(PathText(image));
    return RunOperation(LinkCommand::FirmwareUpdate, CloneOperation::UpdateFirmware);
}

SessionOutcome CloneSession::Search() {
    // A search always uses serial ports. No information step runs, so the request is reset here;
    // on success the message names the port the search left in the settings.
    settings_.tcpEnable = false;
    request_ = CloneRequest();
    SessionOutcome outcome = RunOperation(LinkCommand::Search, CloneOperation::SearchPort);
    if (outcome.Succeeded()) {
        outcome.message = FormatLangText(outcome.messageId, FromUtf8(settings_.comPort));
    }
    return outcome;
}

}  // namespace pelion
