#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/CIniData.h"
#include "link/CloneRequest.h"
#include "link/ConnectionSettings.h"
#include "link/LinkCommand.h"

namespace pelion {

class CloneSoftDoc;

// How a radio command shows itself while it runs. The command-line tool answers on the terminal;
// the GUI runs each step on a worker thread under its modal progress dialog and asks for the
// password with its dialog. Both run the same sequence of steps (CloneSession).
class SessionUi {
  public:
    virtual ~SessionUi() = default;

    // Runs one step of link work (it blocks until the link is done) while its progress is
    // shown: `command` gives the caption and the initial range. Returns the step's result.
    using Step = std::function<int(const ProgressCallback& progress)>;
    virtual int RunStep(LinkCommand command, const Step& step) = 0;

    // The radio is protected: the password, or nothing when the user cancels.
    virtual std::optional<std::u16string> AskPassword() = 0;
};

// How a command ended and the one message it shows.
struct SessionOutcome {
    int result = 0;                                   // 0, or the result of the step that failed
    LinkCommand step = LinkCommand::InformationStep;  // the step the result belongs to
    uint32_t messageId = 0;  // 0: nothing to show (success without message, cancel)
    std::u16string message;  // the message's text, formatted where it takes values
    bool Succeeded() const { return result == 0; }
};

// One radio command from start to end: the information step (and the password a protected
// radio asks for), the command's own operation and what it does with the result. The caller
// asks its confirmations before and shows the outcome's message after.
class CloneSession {
  public:
    CloneSession(ConnectionSettings& settings, SessionUi& ui,
                 LinkFactory createLink = LinkFactory(&CreateLink));

    // The radio's information ("model", "ver", "bt_ver", …) into `info`; no password asked.
    SessionOutcome Information(CIniData& info);
    // Reads the radio's settings. On success the document is reset and takes them (modified
    // flag cleared, read-only flags set), and its views are notified with HintConfigurationRead
    // and the reader's warnings, which `warnings` receives too. A failed read leaves the
    // document untouched.
    SessionOutcome Read(CloneSoftDoc& doc, std::vector<std::u16string>* warnings = nullptr);
    // Writes the document's settings (the network settings only while its networkReadOnly is
    // 0). Two ID-list entries the radio would take for one end the command before any radio is
    // contacted (message 2074 with the later entry's number).
    SessionOutcome Write(const CloneSoftDoc& doc);
    // Why the document cannot be written (two ID-list entries the radio would take for one:
    // message 2074), or nothing. Write checks this first; the GUI asks it before its
    // confirmations, so that a refused write asks nothing.
    static std::optional<SessionOutcome> WriteRefusal(const CloneSoftDoc& doc);
    // Resets the radio to its factory state.
    SessionOutcome Initialize();
    // Sends a firmware image; its path is cut to CloneRequest::kMaxPathChars characters.
    SessionOutcome UpdateFirmware(const std::filesystem::path& image);
    // Looks for the radio on every serial port; a port found goes into the settings' comPort.
    SessionOutcome Search();

    // The information step's reply of the last command (empty before one ran).
    const CIniData& Information() const { return information_; }
    // The request of the last operation: what a read received, the lines a write sent.
    const CloneRequest& Request() const { return request_; }

  private:
    // Runs the information step; with `checkAuth` asks for the password a protected radio
    // needs. Fills `outcome` and returns false when the command ends here.
    bool RunInformationStep(bool checkAuth, LinkCommand command, SessionOutcome& outcome);
    // Runs `operation` of the request as the step of `command`.
    SessionOutcome RunOperation(LinkCommand command, CloneOperation operation);
    int RunRequest(LinkCommand command);

    ConnectionSettings& settings_;
    SessionUi& ui_;
    LinkFactory createLink_;
    CloneRequest request_;
    CIniData information_;
};

// The outcome of a result of `command`'s step, with its message (0 for none).
SessionOutcome OutcomeOf(LinkCommand command, int result);

}  // namespace pelion
