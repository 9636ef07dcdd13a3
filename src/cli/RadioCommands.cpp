#include "cli/RadioCommands.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/CliContext.h"
#include "cli/DocumentFiles.h"
#include "cli/PasswordInput.h"
#include "cli/TerminalProgress.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/CloneRequest.h"
#include "link/FrameTrace.h"
#include "link/LinkCommand.h"
#include "link/LinkResult.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

constexpr uint32_t kIdListDuplicateMessage = 2074;

// What the radio commands take from the command line.
struct RadioArguments {
    std::string tcp;     // ADDR[:PORT]
    std::string serial;  // device path
    uint32_t baud = ConnectionSettings::kDefaultComSpeed;
    std::optional<std::string> password;
    std::string trace;
    std::string file;  // settings file (read: written, write: read) or firmware image
    bool includeNetwork = false;
};

// One radio command run: connection settings, trace, progress and the error report.
class RadioSession {
  public:
    RadioSession(const CliContext& context, const RadioArguments& args)
        : context_(context), args_(args) {}

    // Fills the connection settings from --tcp / --serial; false (usage error reported) when
    // they are missing or malformed.
    bool PrepareConnection() {
        if (args_.tcp.empty() == args_.serial.empty()) {
            context_.Error("give the radio connection: --tcp ADDR[:PORT] or --serial DEVICE");
            return false;
        }
        if (!args_.serial.empty()) {
            settings_.tcpEnable = false;
            settings_.comPort = args_.serial;
            settings_.comSpeed = args_.baud;
            return true;
        }
        std::string address = args_.tcp;
        uint32_t port = ConnectionSettings::kDefaultTcpPort;
        if (const size_t colon = address.rfind(':'); colon != std::string::npos) {
            const std::string portText = address.substr(colon + 1);
            address.resize(colon);
            if (!ParsePort(portText, port)) {
                context_.Error("not a TCP port (1 to 65535): " + portText);
                return false;
            }
        }
        settings_.tcpEnable = true;
        settings_.tcpAddress = FromUtf8(address);
        settings_.tcpPort = port;
        return true;
    }

    void PrepareSearch() {
        settings_.tcpEnable = false;
        settings_.comSpeed = args_.baud;
    }

    // Opens the trace file when --trace was given.
    bool PrepareTrace() {
        if (args_.trace.empty()) return true;
        std::string error;
        if (!trace_.Open(args_.trace, error)) {
            context_.Error(error);
            return false;
        }
        return true;
    }

    // The information step: identify the radio and, with `checkAuth`, get the password a
    // protected radio needs. Returns false after reporting a failure.
    bool RunInformationStep(bool checkAuth, LinkCommand command) {
        TerminalProgress progress(context_.err, StderrIsTerminal(),
                                  MessagesOf(LinkCommand::InformationStep).initialRange);
        bool passwordMissing = false;
        const int result = pelion::RunInformationStep(
            request_, settings_, checkAuth, [&progress](uint32_t v) { progress.Report(v); },
            [this, &passwordMissing]() -> std::optional<std::u16string> {
                if (args_.password) return FromUtf8(*args_.password);
                std::optional<std::u16string> typed;
                if (context_.canPrompt) typed = ReadPasswordFromTerminal("Radio password: ");
                passwordMissing = !typed.has_value();
                return typed;
            },
            LinkFactory());
        progress.Finish();
        if (result == kResultCancelled && passwordMissing) {
            context_.Error("the radio is protected by a password: give it with --password");
            return false;
        }
        if (result != kResultSuccess) {
            ReportFailure(
                command == LinkCommand::Information ? command : LinkCommand::InformationStep,
                result);
            return false;
        }
        return true;
    }

    // Runs the command's operation on the request prepared by the caller.
    bool RunOperation(LinkCommand command, CloneOperation operation) {
        request_.operation = operation;
        TerminalProgress progress(context_.err, StderrIsTerminal(),
                                  MessagesOf(command).initialRange);
        const int result = RunCloneRequest(
            request_, settings_, [&progress](uint32_t v) { progress.Report(v); }, LinkFactory());
        progress.Finish();
        if (result != kResultSuccess) {
            ReportFailure(command, result);
            return false;
        }
        // The search prints only the port, for scripts; the others say what they did.
        const uint32_t message = MessagesOf(command).success;
        if (message != 0 && command != LinkCommand::Search) context_.Print(GetLangText(message));
        return true;
    }

    CloneRequest& Request() { return request_; }
    const ConnectionSettings& Settings() const { return settings_; }

  private:
    static bool ParsePort(const std::string& text, uint32_t& port) {
        if (text.empty() || text.size() > 5 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        port = static_cast<uint32_t>(std::stoul(text));
        return port >= 1 && port <= 65535;
    }

    // The links of this session record their frames in the trace when one is open.
    pelion::LinkFactory LinkFactory() {
        return [this](const ConnectionSettings& settings) {
            std::unique_ptr<CCloneSoftSerialPort> link = CreateLink(settings);
            if (link && trace_.IsOpen()) link->trace = &trace_;
            return link;
        };
    }

    // The last line on stderr: "error N: TEXT" with the command's message for the result.
    void ReportFailure(LinkCommand command, int result) {
        const uint32_t message = ResultMessageId(command, result);
        const std::u16string text = message != 0 ? GetLangText(message) : u"";
        context_.err << "error " << result << ": " << ToUtf8(text) << '\n';
    }

    const CliContext& context_;
    const RadioArguments& args_;
    ConnectionSettings settings_;
    CloneRequest request_;
    FrameTrace trace_;
};

int RunInfo(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (!session.PrepareConnection()) return kExitUsage;
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunInformationStep(false, LinkCommand::Information)) return kExitFailure;
    const CIniData& info = session.Request().data;
    for (const char16_t* key : {u"model", u"ver", u"bt_ver"}) {
        context.Print(std::u16string(key) + u"=" + std::u16string(info.GetValue(key, u"")));
    }
    return kExitOk;
}

int RunRead(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (!session.PrepareConnection()) return kExitUsage;
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunInformationStep(true, LinkCommand::CloneRead)) return kExitFailure;
    if (!session.RunOperation(LinkCommand::CloneRead, CloneOperation::ReadClone)) {
        return kExitFailure;
    }
    CloneSoftDoc doc;
    doc.OnNewDocument();
    doc.ReadConfiguration(session.Request().data, false);
    return SaveDocument(context, doc, args.file) ? kExitOk : kExitFailure;
}

int RunWrite(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (!session.PrepareConnection()) return kExitUsage;
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.file)) return kExitFailure;
    // Two entries the radio would take for one: refused before any radio is contacted.
    int duplicate = 0;
    if (doc.FindDuplicateIdEntry(0, duplicate) == 0) {
        context.Error(args.file, FormatLangText(kIdListDuplicateMessage,
                                                static_cast<unsigned>(duplicate + 1)));
        return kExitFailure;
    }
    doc.networkReadOnly = !args.includeNetwork;
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunInformationStep(true, LinkCommand::CloneWrite)) return kExitFailure;
    doc.WriteConfiguration(session.Request().lines, false);
    return session.RunOperation(LinkCommand::CloneWrite, CloneOperation::WriteClone) ? kExitOk
                                                                                     : kExitFailure;
}

int RunInit(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (!session.PrepareConnection()) return kExitUsage;
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunInformationStep(true, LinkCommand::Initialization)) return kExitFailure;
    session.Request().lines = {std::u16string(kInitializationLine)};
    return session.RunOperation(LinkCommand::Initialization, CloneOperation::WriteClone)
               ? kExitOk
               : kExitFailure;
}

int RunFirmware(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (!session.PrepareConnection()) return kExitUsage;
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunInformationStep(true, LinkCommand::FirmwareUpdate)) return kExitFailure;
    session.Request().SetPath(FromUtf8(args.file));
    return session.RunOperation(LinkCommand::FirmwareUpdate, CloneOperation::UpdateFirmware)
               ? kExitOk
               : kExitFailure;
}

int RunSearch(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    session.PrepareSearch();
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.RunOperation(LinkCommand::Search, CloneOperation::SearchPort)) {
        return kExitFailure;
    }
    context.Print(session.Settings().comPort);
    return kExitOk;
}

void AddConnectionOptions(CLI::App& command, RadioArguments& args) {
    CLI::Option* tcp =
        command.add_option("--tcp", args.tcp,
                           "radio at ADDR[:PORT] over TCP (port " +
                               std::to_string(ConnectionSettings::kDefaultTcpPort) + ")");
    CLI::Option* serial = command.add_option("--serial", args.serial, "radio on a serial device");
    tcp->excludes(serial);
    command.add_option("--baud", args.baud, "serial bit rate")
        ->check(CLI::IsMember({9600, 38400, 115200}));
}

void AddCommonOptions(CLI::App& command, RadioArguments& args, bool withPassword) {
    if (withPassword) {
        command.add_option("--password", args.password,
                           "password of a protected radio (asked on the terminal when absent)");
    }
    command.add_option("--trace", args.trace, "record every frame both ways in FILE, for support");
}

CLI::App* AddCommand(CLI::App& app, const char* name, const char* description,
                     const CliContext& context, int& exitCode,
                     int (*command)(const CliContext&, const RadioArguments&),
                     const std::shared_ptr<RadioArguments>& args) {
    CLI::App* sub = app.add_subcommand(name, description);
    sub->callback([&context, &exitCode, command, args] { exitCode = command(context, *args); });
    return sub;
}

}  // namespace

void RegisterRadioCommands(CLI::App& app, const CliContext& context, int& exitCode) {
    auto args = std::make_shared<RadioArguments>();

    CLI::App* info = AddCommand(app, "info", "Print the radio's model and versions", context,
                                exitCode, RunInfo, args);
    AddConnectionOptions(*info, *args);
    AddCommonOptions(*info, *args, false);

    CLI::App* read = AddCommand(app, "read", "Read the radio's settings into a settings file",
                                context, exitCode, RunRead, args);
    read->add_option("OUT", args->file, "settings file to write (.ini)")->required();
    AddConnectionOptions(*read, *args);
    AddCommonOptions(*read, *args, true);

    CLI::App* write = AddCommand(app, "write", "Write a settings file to the radio", context,
                                 exitCode, RunWrite, args);
    write->add_option("IN", args->file, "settings file (.ini)")->required();
    AddConnectionOptions(*write, *args);
    AddCommonOptions(*write, *args, true);
    write->add_flag("--include-network", args->includeNetwork,
                    "also write the network settings (address, mask, gateway, DNS)");

    CLI::App* init = AddCommand(app, "init", "Reset the radio to its factory settings", context,
                                exitCode, RunInit, args);
    AddConnectionOptions(*init, *args);
    AddCommonOptions(*init, *args, true);

    CLI::App* firmware = AddCommand(app, "firmware", "Send a firmware image to the radio", context,
                                    exitCode, RunFirmware, args);
    firmware->add_option("IMAGE", args->file, "firmware image file")->required();
    AddConnectionOptions(*firmware, *args);
    AddCommonOptions(*firmware, *args, true);

    CLI::App* search = AddCommand(app, "search", "Print the serial port a radio answers on",
                                  context, exitCode, RunSearch, args);
    search->add_option("--baud", args->baud, "serial bit rate")
        ->check(CLI::IsMember({9600, 38400, 115200}));
    AddCommonOptions(*search, *args, false);
}

}  // namespace pelion::cli
