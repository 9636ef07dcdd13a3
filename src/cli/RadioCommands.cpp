#include "cli/RadioCommands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliContext.h"
#include "cli/CliMessages.h"
#include "cli/DiffReport.h"
#include "cli/DocumentFiles.h"
#include "cli/RadioStepTexts.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalInput.h"
#include "cli/TerminalProgress.h"
#include "document/CloneSoftDoc.h"
#include "document/SettingsDiff.h"
#include "lang/LangText.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/CloneFrame.h"
#include "link/CloneRequest.h"
#include "link/FrameTrace.h"
#include "link/LinkCommand.h"
#include "link/LinkResult.h"
#include "session/BackupFiles.h"
#include "session/CloneSession.h"
#include "text/StdioFile.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

// What the radio commands take from the command line.
struct RadioArguments {
    std::string tcp;     // HOST[:PORT]
    std::string serial;  // device path
    uint32_t baud = ConnectionSettings::kDefaultComSpeed;
    std::optional<std::string> password;
    std::string trace;
    std::string file;  // settings file (read: written, write: read) or firmware image
    bool includeNetwork = false;
    bool yes = false;
    bool verify = false;    // write: read the radio back and compare
    std::string backupDir;  // write, init: save what the radio holds here first
    std::string otherFile;  // diff: B when it is a file
    std::string format = "text";
    bool verbose = false;
};

// The terminal side of a radio command: a labelled progress bar per step and the password from
// --password or asked on the terminal.
class TerminalSessionUi : public SessionUi {
  public:
    TerminalSessionUi(const CliContext& context, const RadioArguments& args)
        : context_(context), args_(args) {}

    int RunStep(LinkCommand command, const Step& step) override {
        TerminalProgress progress(context_.err, StderrIsTerminal(),
                                  ToUtf8(GetLangText(ProgressLabel(command))),
                                  MessagesOf(command).initialRange);
        furthest_ = 0;
        const int result = step([this, &progress](uint32_t value) {
            progress.Report(value);
            if ((value & kProgressRange) == 0) furthest_ = std::max(furthest_, value);
        });
        // Finished before anything else is printed: the password question starts on its own
        // line.
        progress.Finish();
        return result;
    }

    std::optional<std::u16string> AskPassword() override {
        if (args_.password) return FromUtf8(*args_.password);
        // A command of several radio operations (backup, write, verify) asks only once.
        if (typed_) return typed_;
        if (context_.canPrompt) typed_ = ReadPasswordFromTerminal(GetLangText(kMsgEnterPassword));
        passwordMissing_ = !typed_.has_value();
        return typed_;
    }

    // The last step's furthest progress position.
    uint32_t Furthest() const { return furthest_; }
    // No password could be had: neither --password nor a terminal to ask on.
    bool PasswordMissing() const { return passwordMissing_; }

  private:
    const CliContext& context_;
    const RadioArguments& args_;
    uint32_t furthest_ = 0;
    bool passwordMissing_ = false;
    std::optional<std::u16string> typed_;
};

// One radio command run: connection settings, trace, the shared command sequence and the error
// report.
class RadioSession {
  public:
    RadioSession(const CliContext& context, const RadioArguments& args)
        : context_(context), args_(args), ui_(context, args), session_(settings_, ui_, Links()) {}

    // Fills the connection settings from --tcp / --serial. Returns kExitOk, or the exit code
    // after reporting.
    int PrepareConnection() {
        if (args_.tcp.empty() == args_.serial.empty()) {
            context_.Error(ToUtf8(GetLangText(kMsgConnectionMissing)));
            return kExitUsage;
        }
        if (!args_.serial.empty()) {
            target_ = SerialTarget(args_.serial, args_.baud);
        } else if (const TargetProblem problem = TcpTarget(args_.tcp, target_);
                   problem.error != TargetError::None) {
            context_.Error(ToUtf8(problem.message));
            return problem.error == TargetError::BadPort ? kExitUsage : kExitFailure;
        }
        settings_ = target_.settings;
        return kExitOk;
    }

    void PrepareSearch() { settings_.comSpeed = args_.baud; }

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

    // Reports the outcome of a command: its success message (the search prints only the port,
    // for scripts), or the failure. True on success.
    bool Report(const SessionOutcome& outcome) {
        if (outcome.Succeeded()) {
            if (outcome.messageId != 0 && outcome.step != LinkCommand::Search) {
                context_.Print(outcome.message);
            }
            return true;
        }
        if (outcome.result == kResultCancelled && ui_.PasswordMissing()) {
            context_.Error(ToUtf8(GetLangText(kMsgPasswordNeeded)));
            return false;
        }
        // The link cannot tell how much of a broken write the radio kept.
        const bool mayBePartial =
            outcome.step == LinkCommand::CloneWrite && ui_.Furthest() >= kFirstWriteBlockPosition;
        if (const std::u16string detail = FailureDetail(outcome.result); !detail.empty()) {
            context_.Error(target_.display + ": " + ToUtf8(detail));
        }
        if (mayBePartial) context_.Error(ToUtf8(GetLangText(kMsgWriteMayBePartial)));
        context_.err << "error " << outcome.result << ": " << ToUtf8(outcome.message) << '\n';
        return false;
    }

    CloneSession& Session() { return session_; }
    const ConnectionSettings& Settings() const { return settings_; }
    // The connection as the user gave it: "HOST:PORT (ADDRESS)" or the serial device.
    const std::string& Target() const { return target_.display; }
    // The radio in a form fit for a file name: "ADDRESS_PORT" or the serial device's name.
    const std::string& FileName() const { return target_.fileName; }

  private:
    // The links of this session record their frames in the trace when one is open.
    LinkFactory Links() {
        return [this](const ConnectionSettings& settings) {
            std::unique_ptr<CCloneSoftSerialPort> link = CreateLink(settings);
            if (link && trace_.IsOpen()) link->trace = &trace_;
            return link;
        };
    }

    const CliContext& context_;
    const RadioArguments& args_;
    ConnectionSettings settings_;
    FrameTrace trace_;
    TerminalSessionUi ui_;
    CloneSession session_;
    RadioTarget target_;
};

// --backup: reads the radio and saves what it holds as DIR/<radio>-<UTC time>.ini before the
// command changes it. Returns kExitOk to go on; any failure (the file cannot be saved, the read
// fails) is reported and stops the command before anything is sent.
int BackupRadio(const CliContext& context, RadioSession& session, const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);  // a folder that cannot be made shows just below
    const fs::path file = NewBackupPath(folder, session.FileName(), BackupClock::now());
    if (const std::u16string why = WhyCannotSave(file); !why.empty()) {
        context.Error(ToUtf8(FormatLangText(kMsgBackupUnsaveable, PathText(file), why)));
        return kExitFailure;
    }
    CloneSoftDoc held;
    if (!session.Report(session.Session().Read(held))) return kExitFailure;
    if (!SaveDocument(context, held, file)) return kExitFailure;
    context.Print(FormatLangText(kMsgBackupSaved, PathText(file)));
    return kExitOk;
}

// --verify: reads the radio back and compares every setting the write of `written` sent.
int VerifyWrite(const CliContext& context, RadioSession& session, const CloneSoftDoc& written,
                const std::string& file) {
    CloneSoftDoc held;
    if (!session.Report(session.Session().Read(held))) return kExitFailure;
    const SettingsDiff diff =
        DiffSettings(written, held, {DiffSource::Document, DiffSource::Radio, true});
    if (diff.Equal()) {
        context.Print(GetLangText(kMsgVerified));
        return kExitOk;
    }
    context.Error(
        ToUtf8(FormatLangText(kMsgVerifyFailed, static_cast<unsigned>(diff.differences.size()))));
    PrintDiff(context.out, diff, DiffFormat::Text, file, session.Target(), false);
    return kExitFailure;
}

// Why a firmware image cannot be sent, or the empty text: the file is checked before the radio
// is contacted, so that a wrong path never costs a connection.
std::u16string WhyImageUnusable(const fs::path& path) {
    const auto reason = [](const std::error_code& error) { return FromUtf8(error.message()); };
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return reason(error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (fs::is_directory(status)) return reason(std::make_error_code(std::errc::is_a_directory));
    if (!fs::is_regular_file(status)) return GetLangText(kMsgNotRegularFile);
    if (!FilePtr(OpenStdioFile(path, "rb"))) return reason(LastErrorCode());
    const uintmax_t size = fs::file_size(path, error);
    if (error) return reason(error);
    if (size == 0) return GetLangText(kMsgImageEmpty);
    if (size > clone::kMaxFirmwareBytes) {
        return FormatLangText(kMsgImageTooLarge, static_cast<unsigned>(clone::kMaxFirmwareBytes));
    }
    return {};
}

// init and firmware change the radio beyond what a settings file can undo: they go on with
// --yes or a yes typed at the terminal. Returns kExitOk to go on, or the exit code.
int Confirm(const CliContext& context, const RadioArguments& args, const char* command,
            uint32_t question) {
    if (args.yes) return kExitOk;
    if (!context.canPrompt || !StdinIsTerminal()) {
        context.Error(ToUtf8(FormatLangText(kMsgConfirmNeedsTerminal, FromUtf8(command))));
        return kExitUsage;
    }
    if (AskYesNo(FormatLangText(kMsgConfirmQuestion, GetLangText(question)) + u" ")) {
        return kExitOk;
    }
    context.Error(ToUtf8(GetLangText(kMsgNotConfirmed)));
    return kExitFailure;
}

// The keys a write leaves out unless --include-network is given, comma separated.
std::u16string NetworkKeys() {
    std::u16string keys;
    const auto defs = AllSettingDefs();
    for (int position = 0; position < static_cast<int>(defs.size()); ++position) {
        const SettingDef& def = defs[static_cast<size_t>(position)];
        if (!def.Has(kNetwork)) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            if (!keys.empty()) keys += u", ";
            keys += ElementKey(SettingIdAt(position), ElementIndexAt(def, slot));
        }
    }
    return keys;
}

int RunInfo(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (const int code = session.PrepareConnection(); code != kExitOk) return code;
    if (!session.PrepareTrace()) return kExitFailure;
    CIniData info;
    if (!session.Report(session.Session().Information(info))) return kExitFailure;
    for (const char16_t* key : {u"model", u"ver", u"bt_ver"}) {
        context.Print(std::u16string(key) + u"=" + std::u16string(info.GetValue(key, u"")));
    }
    return kExitOk;
}

int RunRead(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (const int code = session.PrepareConnection(); code != kExitOk) return code;
    // A read that cannot be saved is not started.
    if (const std::u16string why = WhyCannotSave(args.file); !why.empty()) {
        context.Error(ToUtf8(FormatLangText(kMsgReadTargetUnwritable, PathText(args.file), why)));
        return kExitFailure;
    }
    if (!session.PrepareTrace()) return kExitFailure;
    CloneSoftDoc doc;
    std::vector<std::u16string> warnings;
    if (!session.Report(session.Session().Read(doc, &warnings))) return kExitFailure;
    for (const std::u16string& line : warnings)
        context.Error(ToUtf8(line));
    if (!SaveDocument(context, doc, args.file)) return kExitFailure;
    context.Print(FormatLangText(
        kMsgReadSummary, session.Session().Request().data.Size(), CountIdEntriesInUse(doc),
        std::u16string(session.Session().Information().GetValue(u"model", u"")),
        FromUtf8(session.Target()), PathText(args.file)));
    return kExitOk;
}

int RunWrite(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (const int code = session.PrepareConnection(); code != kExitOk) return code;
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.file)) return kExitFailure;
    doc.networkReadOnly = !args.includeNetwork;
    if (!session.PrepareTrace()) return kExitFailure;
    // A document the radio would refuse is refused before the backup reads anything.
    if (const std::optional<SessionOutcome> refusal = CloneSession::WriteRefusal(doc)) {
        context.Error(args.file, refusal->message);
        return kExitFailure;
    }
    if (!args.backupDir.empty()) {
        if (const int code = BackupRadio(context, session, args.backupDir); code != kExitOk) {
            return code;
        }
    }
    const SessionOutcome outcome = session.Session().Write(doc);
    // Two entries the radio would take for one: refused before any radio is contacted.
    if (outcome.messageId == kMsgIdListDuplicate) {
        context.Error(args.file, outcome.message);
        return kExitFailure;
    }
    if (!session.Report(outcome)) return kExitFailure;
    if (!args.includeNetwork) context.Print(FormatLangText(kMsgNetworkLeftOut, NetworkKeys()));
    return args.verify ? VerifyWrite(context, session, doc, args.file) : kExitOk;
}

int RunInit(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (const int code = session.PrepareConnection(); code != kExitOk) return code;
    if (const int code = Confirm(context, args, "init", kMsgConfirmInitialization);
        code != kExitOk) {
        return code;
    }
    if (!session.PrepareTrace()) return kExitFailure;
    if (!args.backupDir.empty()) {
        if (const int code = BackupRadio(context, session, args.backupDir); code != kExitOk) {
            return code;
        }
    }
    return session.Report(session.Session().Initialize()) ? kExitOk : kExitFailure;
}

int RunFirmware(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    if (const int code = session.PrepareConnection(); code != kExitOk) return code;
    if (const std::u16string why = WhyImageUnusable(args.file); !why.empty()) {
        context.Error(args.file, why);
        return kExitFailure;
    }
    if (const int code = Confirm(context, args, "firmware", kMsgConfirmFirmware); code != kExitOk) {
        return code;
    }
    if (!session.PrepareTrace()) return kExitFailure;
    return session.Report(session.Session().UpdateFirmware(fs::path(args.file))) ? kExitOk
                                                                                 : kExitFailure;
}

// The diff convention: 0 equal, 1 different, 2 trouble (here also a file that cannot be read or
// a failed radio read).
constexpr int kDiffDifferent = 1;
constexpr int kDiffTrouble = 2;

int RunDiff(const CliContext& context, const RadioArguments& args) {
    const bool fromRadio = !args.tcp.empty() || !args.serial.empty();
    if (fromRadio == !args.otherFile.empty()) {
        context.Error(ToUtf8(GetLangText(kMsgDiffNeedsB)));
        return kDiffTrouble;
    }
    CloneSoftDoc a;
    if (!LoadDocumentStrict(context, a, args.file)) return kDiffTrouble;
    CloneSoftDoc b;
    std::string nameB = args.otherFile;
    SettingsDiffOptions options;
    if (fromRadio) {
        RadioSession session(context, args);
        if (session.PrepareConnection() != kExitOk) return kDiffTrouble;
        if (!session.PrepareTrace()) return kDiffTrouble;
        if (!session.Report(session.Session().Read(b))) return kDiffTrouble;
        nameB = session.Target();
        options.b = DiffSource::Radio;
    } else if (!LoadDocumentStrict(context, b, args.otherFile)) {
        return kDiffTrouble;
    }
    const SettingsDiff diff = DiffSettings(a, b, options);
    const DiffFormat format = DiffFormatNamed(args.format);
    PrintDiff(context.out, diff, format, args.file, nameB, args.verbose);
    if (args.verbose && format != DiffFormat::Json && !diff.skipped.empty()) {
        std::u16string keys;
        for (const std::u16string& key : diff.skipped)
            keys += (keys.empty() ? u"" : u", ") + key;
        context.Error(ToUtf8(FormatLangText(kMsgNotCompared, keys)));
    }
    return diff.Equal() ? kExitOk : kDiffDifferent;
}

int RunSearch(const CliContext& context, const RadioArguments& args) {
    RadioSession session(context, args);
    session.PrepareSearch();
    if (!session.PrepareTrace()) return kExitFailure;
    if (!session.Report(session.Session().Search())) return kExitFailure;
    context.Print(session.Settings().comPort);
    return kExitOk;
}

void AddConnectionOptions(CLI::App& command, RadioArguments& args) {
    CLI::Option* tcp = command.add_option(
        "--tcp", args.tcp,
        "radio at HOST[:PORT] over TCP: a dotted IPv4 address or a host name (port " +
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

void AddConfirmOption(CLI::App& command, RadioArguments& args) {
    command.add_flag("-y,--yes", args.yes, "go ahead without asking");
}

void AddBackupOption(CLI::App& command, RadioArguments& args) {
    command.add_option("--backup", args.backupDir,
                       "first read the radio into DIR/<address or device>-<UTC time>.ini; a failed "
                       "backup stops the command before anything is sent");
}

constexpr char kConfirmFooter[] =
    "Asks for confirmation on the terminal first; without a terminal it runs only with --yes "
    "(otherwise exit 2).";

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
    read->footer(
        "Checks that the file can be written before the radio is contacted. Prints one line: "
        "what was read, from which radio, into which file.");
    read->add_option("OUT", args->file, "settings file to write (.ini)")->required();
    AddConnectionOptions(*read, *args);
    AddCommonOptions(*read, *args, true);

    CLI::App* write = AddCommand(app, "write", "Write a settings file to the radio", context,
                                 exitCode, RunWrite, args);
    write->footer(
        "Prints the settings it left out. When the write breaks off after settings have gone "
        "out, the radio may hold only part of them: write again.");
    write->add_option("IN", args->file, "settings file (.ini)")->required();
    AddConnectionOptions(*write, *args);
    AddCommonOptions(*write, *args, true);
    write->add_flag("--include-network", args->includeNetwork,
                    "also write the network settings (address, mask, gateway, DNS)");
    write->add_flag("--verify", args->verify,
                    "read the radio back after the write and compare every setting sent; a "
                    "difference fails the command (exit 1) with one line per setting");
    AddBackupOption(*write, *args);

    CLI::App* init = AddCommand(app, "init", "Reset the radio to its factory settings", context,
                                exitCode, RunInit, args);
    init->footer(kConfirmFooter);
    AddConnectionOptions(*init, *args);
    AddCommonOptions(*init, *args, true);
    AddConfirmOption(*init, *args);
    AddBackupOption(*init, *args);

    CLI::App* diff =
        AddCommand(app, "diff", "Compare the settings of two files, or a file and a radio", context,
                   exitCode, RunDiff, args);
    diff->footer(
        "One line per setting that differs, in the order of the configuration text: key, the "
        "label the screens show, the value in A and in B. Against a radio the values it does "
        "not report back are not compared (--verbose names them). Exit 0 equal, 1 different, 2 "
        "trouble.");
    diff->add_option("A", args->file, "settings file (.ini)")->required();
    diff->add_option("B", args->otherFile, "settings file to compare with, or --tcp / --serial");
    AddConnectionOptions(*diff, *args);
    AddCommonOptions(*diff, *args, true);
    diff->add_option("--format", args->format, "text, csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();
    diff->add_flag("-v,--verbose", args->verbose, "also name the keys not compared");

    CLI::App* firmware = AddCommand(app, "firmware", "Send a firmware image to the radio", context,
                                    exitCode, RunFirmware, args);
    firmware->footer("The image must be a readable file of 1 to " +
                     std::to_string(clone::kMaxFirmwareBytes) +
                     " bytes; it is checked before the radio is contacted. " + kConfirmFooter);
    firmware->add_option("IMAGE", args->file, "firmware image file")->required();
    AddConnectionOptions(*firmware, *args);
    AddCommonOptions(*firmware, *args, true);
    AddConfirmOption(*firmware, *args);

    CLI::App* search = AddCommand(app, "search", "Print the serial port a radio answers on",
                                  context, exitCode, RunSearch, args);
    search->add_option("--baud", args->baud, "serial bit rate")
        ->check(CLI::IsMember({9600, 38400, 115200}));
    AddCommonOptions(*search, *args, false);
}

}  // namespace pelion::cli
