/*
 * Registers and runs the `fleet write` and `fleet read` commands, which work on every radio of a
 * CSV list. RunFleet parses the shard, loads the template for a write, reads the roster and checks
 * every row through CheckRadios before any radio is contacted. It then either prints the problems
 * (--check) or opens the receipts file and hands the rows to RunFleetPool, which calls
 * RunFleetRadio for each row while FleetProgress reports on stderr. A SIGINT sets the shared
 * stopRequested flag, which the pool reads so that it starts no further radio. At the end a
 * summary table and counts are printed, and the exit code is worked out from receipts, interrupt
 * and results.
 */
#include "cli/FleetCommands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliContext.h"
#include "cli/CliMessages.h"
#include "cli/DocumentFiles.h"
#include "cli/FleetJob.h"
#include "cli/FleetPool.h"
#include "cli/FleetProgress.h"
#include "cli/FleetReceipt.h"
#include "cli/FleetRoster.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalProgress.h"
#include "cli/UtcTime.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "session/BackupFiles.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

// Ctrl-C ends a fleet command in an orderly way: exit 130, as a shell reports a SIGINT.
constexpr int kExitInterrupted = 130;
// Used for --jobs when it is not given; kMaxJobs is the top of the range the option accepts.
constexpr size_t kDefaultJobs = 16;
constexpr size_t kMaxJobs = 256;

// One command's parsed command line; CLI11 binds its options to these fields. write is true for
// `fleet write` and false for `fleet read`, and it chooses which other fields RunFleet reads.
struct FleetArguments {
    bool write = true;
    std::string templateFile;
    std::string radiosFile;
    std::string outputDir;
    size_t jobs = kDefaultJobs;
    std::string receipts;
    std::string backupDir;
    bool verify = true;
    std::string shard;
    bool check = false;
    std::optional<std::string> password;
    bool includeNetwork = false;
    uint32_t baud = ConnectionSettings::kDefaultComSpeed;
};

// Set by the first SIGINT; the second one ends the program as usual.
std::atomic<bool> stopRequested{false};
// A lock-free atomic is what a signal handler may touch with defined behaviour, so the build fails
// if this platform's atomic<bool> is not one.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
    stopRequested.store(true);
    // Restoring the default action is what lets a second Ctrl-C end the program at once instead of
    // waiting for radios in flight.
    std::signal(SIGINT, SIG_DFL);
}

// Installs OnInterrupt for the lifetime of the object.
class InterruptGuard {
  public:
    InterruptGuard() {
        // Cleared so that a stop from an earlier run in the same process does not end this one
        // before it starts.
        stopRequested.store(false);
        previous_ = std::signal(SIGINT, OnInterrupt);
    }
    // Puts back whatever handler was there before, even if OnInterrupt had already switched to
    // SIG_DFL.
    ~InterruptGuard() { std::signal(SIGINT, previous_); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    void (*previous_)(int) = SIG_DFL;
};

// "K/N" with 1 <= K <= N; "" is the whole list (1/1).
bool ParseShard(const std::string& text, size_t& k, size_t& n) {
    // Examples: "2/5" gives k=2, n=5; "0/3", "3/2", "/4", "4/", "1/2/3" and "a/b" all return
    // false. The 12-character cap keeps both numbers short before stoul reads them.
    k = n = 1;
    if (text.empty()) return true;
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size() ||
        text.find_first_not_of("0123456789/") != std::string::npos ||
        text.find('/', slash + 1) != std::string::npos || text.size() > 12) {
        return false;
    }
    k = std::stoul(text.substr(0, slash));
    n = std::stoul(text.substr(slash + 1));
    return k >= 1 && k <= n;
}

bool ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // Binary mode keeps the bytes exactly as stored, so the hash taken from them matches the file.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Checks every radio of the shard before any is contacted, and fills in each row's problem:
// its address cannot be used, it names a radio an earlier row names, or (write) an override is
// refused. Returns the radios with their problems.
std::vector<FleetRadio> CheckRadios(const std::vector<const FleetRadio*>& shard,
                                    const FleetArguments& args, const CloneSoftDoc* templateDoc) {
    // rowOfRadio maps each resolved target's file name to the first row that used it; a later row
    // with the same name is marked with that earlier row's number. scratch is reused for every row
    // because PrepareRadioDocument copies the template into it each time.
    std::vector<FleetRadio> radios;
    std::map<std::string, size_t> rowOfRadio;
    CloneSoftDoc scratch;
    for (const FleetRadio* given : shard) {
        FleetRadio radio = *given;
        // A row that arrived with a problem from the roster keeps it and is neither resolved nor
        // counted for duplicates.
        if (radio.problem.empty()) {
            RadioTarget target;
            radio.problem = ResolveFleetAddress(radio, args.baud, target);
            if (radio.problem.empty()) {
                const auto [at, added] = rowOfRadio.emplace(target.fileName, radio.row);
                if (!added) {
                    radio.problem =
                        FormatLangText(kMsgFleetSameRadio, static_cast<unsigned>(at->second));
                }
            }
        }
        // Only a write passes a template; for a read no override is checked.
        if (radio.problem.empty() && templateDoc != nullptr) {
            radio.problem = PrepareRadioDocument(*templateDoc, radio, args.includeNetwork, scratch);
        }
        radios.push_back(std::move(radio));
    }
    return radios;
}

// The table printed at the end: one row per radio that ran, in list order.
void PrintSummary(std::ostream& out, std::vector<FleetReceipt> receipts) {
    // receipts arrives in the order the radios finished, which varies with --jobs; it is taken by
    // value so this sort leaves the caller's vector alone.
    std::sort(receipts.begin(), receipts.end(),
              [](const FleetReceipt& a, const FleetReceipt& b) { return a.row < b.row; });
    std::vector<std::vector<std::string>> table;
    table.push_back(
        {ToUtf8(GetLangText(kMsgFleetColumnRow)), ToUtf8(GetLangText(kMsgFleetColumnAddress)),
         ToUtf8(GetLangText(kMsgFleetColumnResult)), ToUtf8(GetLangText(kMsgFleetColumnStage)),
         ToUtf8(GetLangText(kMsgFleetColumnVerify)), ToUtf8(GetLangText(kMsgFleetColumnDetails))});
    for (const FleetReceipt& receipt : receipts) {
        std::string verify = "-";
        if (receipt.verified) verify = *receipt.verified ? "equal" : "differs";
        table.push_back({std::to_string(receipt.row), receipt.address,
                         receipt.Succeeded() ? "ok" : "failed",
                         std::string(StageName(receipt.stage)), verify, receipt.text});
    }
    // Widths in characters, so that Japanese headings line up as well as a terminal allows.
    const auto width = [](const std::string& text) { return FromUtf8(text).size(); };
    // The last column is left out of the widths and never padded, so lines carry no trailing
    // spaces. Each other cell is padded to its column's widest cell plus two spaces: widths 5 and
    // a 2-character cell give 5 spaces.
    std::vector<size_t> widths(table.front().size(), 0);
    for (const auto& row : table) {
        for (size_t c = 0; c + 1 < row.size(); ++c)
            widths[c] = std::max(widths[c], width(row[c]));
    }
    for (const auto& row : table) {
        for (size_t c = 0; c < row.size(); ++c) {
            out << row[c];
            if (c + 1 < row.size()) out << std::string(widths[c] - width(row[c]) + 2, ' ');
        }
        out << '\n';
    }
}

int RunFleet(const CliContext& context, const FleetArguments& args) {
    size_t shardK = 1;
    size_t shardN = 1;
    if (!ParseShard(args.shard, shardK, shardN)) {
        context.Error(ToUtf8(GetLangText(kMsgFleetBadShard)));
        return kExitUsage;
    }
    CloneSoftDoc templateDoc;
    FleetJobOptions options;
    options.write = args.write;
    if (args.write) {
        // Only a write needs a template; reading it strictly fails the command before the roster
        // is even read.
        if (!LoadDocumentStrict(context, templateDoc, args.templateFile)) return kExitFailure;
        std::string bytes;
        ReadFileBytes(args.templateFile, bytes);
        options.templateDoc = &templateDoc;
        options.templatePath = args.templateFile;
        // The template's hash is copied into every receipt, so each receipt records exactly which
        // template was sent.
        options.templateSha256 = Sha256Hex(bytes);
        options.includeNetwork = args.includeNetwork;
        options.verify = args.verify;
        options.backupDir = args.backupDir;
    } else {
        options.outputDir = args.outputDir;
    }
    if (args.password) options.password = FromUtf8(*args.password);
    options.baud = args.baud;

    FleetRoster roster;
    if (const std::u16string why = ReadFleetRoster(args.radiosFile, roster); !why.empty()) {
        context.Error(args.radiosFile, why);
        return kExitUsage;
    }
    if (roster.radios.empty()) {
        context.Error(args.radiosFile, GetLangText(kMsgFleetNoRadios));
        return kExitUsage;
    }
    // Every row of the shard is checked before the first radio is contacted; rows with a problem
    // are still queued and fail as Check stage receipts.
    const std::vector<FleetRadio> radios =
        CheckRadios(ShardOf(roster, shardK, shardN), args, args.write ? &templateDoc : nullptr);

    // --check only reports: it contacts no radio, writes no receipts, and exits 0 only when no row
    // has a problem.
    if (args.check) {
        unsigned problems = 0;
        for (const FleetRadio& radio : radios) {
            if (radio.problem.empty()) continue;
            ++problems;
            context.Print(RadioLine(radio, ToUtf8(radio.problem)));
        }
        if (problems == 0) {
            context.Print(
                FormatLangText(kMsgFleetCheckClean, static_cast<unsigned>(radios.size())));
            return kExitOk;
        }
        context.Print(
            FormatLangText(kMsgFleetCheckProblems, problems, static_cast<unsigned>(radios.size())));
        return kExitFailure;
    }
    if (!args.write) {
        std::error_code error;
        // The error is not reported here; a folder that cannot be made shows up per radio as a
        // failure in the Save stage.
        fs::create_directories(args.outputDir, error);
    }

    // Without --receipts the file is named from the current UTC time, for example
    // receipts-<timestamp>.jsonl, so runs do not mix.
    const std::string receiptsPath =
        args.receipts.empty() ? "receipts-" + BackupTimeStamp(BackupClock::now()) + ".jsonl"
                              : args.receipts;
    ReceiptFile receipts;
    if (std::string error; !receipts.Open(receiptsPath, error)) {
        context.Error(ToUtf8(
            FormatLangText(kMsgFleetReceiptsUnwritable, FromUtf8(receiptsPath), FromUtf8(error))));
        return kExitFailure;
    }

    std::vector<const FleetRadio*> queue;
    for (const FleetRadio& radio : radios)
        queue.push_back(&radio);
    // The queue holds pointers into radios, which stays unchanged while the pool runs.
    FleetProgress progress(context.err, StderrIsTerminal(), queue.size());
    std::mutex resultsMutex;
    std::vector<FleetReceipt> results;
    FleetPoolResult pool;
    {
        // The guard's scope covers only the pool run, so the previous SIGINT handler is back
        // before the summary is printed.
        const InterruptGuard interrupts;
        // Says once, as soon as it happens, that Ctrl-C was seen and what happens now.
        std::atomic<bool> finished{false};
        // Polls every 50 ms and stops either after posting the stopping note once or when the pool
        // has finished, whichever comes first.
        std::thread stopNotice([&] {
            while (!finished.load()) {
                if (stopRequested.load()) {
                    progress.Note(ToUtf8(GetLangText(kMsgFleetStopping)));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        // The callback runs on pool threads at once; results is guarded by resultsMutex, while
        // each receipt is appended to the file as soon as its radio ends.
        pool = RunFleetPool(queue, args.jobs, stopRequested, [&](const FleetRadio& radio) {
            progress.Start(radio);
            FleetReceipt receipt = RunFleetRadio(options, radio, progress);
            receipts.Append(receipt);
            progress.Finish(radio, receipt);
            const std::lock_guard lock(resultsMutex);
            results.push_back(std::move(receipt));
        });
        // Must be set before join, or the notice thread would keep polling for ever when no Ctrl-C
        // comes.
        finished.store(true);
        stopNotice.join();
    }
    progress.Close();

    PrintSummary(context.out, results);
    const auto ok = static_cast<unsigned>(std::count_if(
        results.begin(), results.end(), [](const FleetReceipt& r) { return r.Succeeded(); }));
    // The counts are all rows, those that succeeded, those that ran and failed, and those the pool
    // never started because of Ctrl-C.
    context.Print(FormatLangText(kMsgFleetSummary, static_cast<unsigned>(queue.size()), ok,
                                 static_cast<unsigned>(results.size()) - ok,
                                 static_cast<unsigned>(queue.size() - pool.started)));
    context.Print(FormatLangText(kMsgFleetReceipts, FromUtf8(receiptsPath)));
    // A receipts file that could not be fully written fails the command even when every radio
    // succeeded, and it takes precedence over the interrupted exit code.
    if (receipts.Failed()) {
        context.Error(ToUtf8(FormatLangText(kMsgFleetReceiptsIncomplete, FromUtf8(receiptsPath))));
        return kExitFailure;
    }
    if (stopRequested.load()) return kExitInterrupted;
    // Rows that were never started count against success, so a partial run is never exit 0.
    return ok == queue.size() ? kExitOk : kExitFailure;
}

// Options shared by `fleet write` and `fleet read`.
void AddPoolOptions(CLI::App& command, FleetArguments& args) {
    command.add_option("--jobs", args.jobs, "radios worked on at once")
        ->check(CLI::Range(size_t{1}, kMaxJobs))
        ->capture_default_str();
    command.add_option(
        "--receipts", args.receipts,
        "append one JSON line per radio to FILE (default receipts-<UTC time>.jsonl)");
    command.add_option("--shard", args.shard,
                       "work only on rows K, K+N, K+2N, ... of the list (K/N), for one of N "
                       "machines or jobs");
    command.add_flag("--check", args.check,
                     "check the list (addresses, and every override through the setting's rule) "
                     "and contact no radio");
    command.add_option("--password", args.password, "password for the radios whose row has none");
    // Only these three bit rates are accepted; the default is
    // ConnectionSettings::kDefaultComSpeed.
    command.add_option("--baud", args.baud, "serial bit rate")
        ->check(CLI::IsMember({9600, 38400, 115200}));
}

constexpr char kListFooter[] =
    "RADIOS is a CSV file (UTF-8, first row the column names): column address holds HOST[:PORT] "
    "or serial:DEVICE, optional column password the radio's password. Radios over TCP are worked "
    "on side by side; radios on one serial device one after another. Ctrl-C starts no further "
    "radio, lets those in flight end and exits with 130. Exit 0 when every radio succeeded, 1 "
    "otherwise, 2 for a bad command line or list.";

}  // namespace

// Each subcommand's arguments live in a shared_ptr that its callback holds, so the fields bound to
// the options outlive this function. context and exitCode are captured by reference and must
// outlive command-line parsing.
void RegisterFleetCommands(CLI::App& app, const CliContext& context, int& exitCode) {
    CLI::App* fleet = app.add_subcommand("fleet", "Write or read many radios at once");
    // Exactly one of write or read must be named after fleet.
    fleet->require_subcommand(1);

    auto writeArgs = std::make_shared<FleetArguments>();
    CLI::App* write =
        fleet->add_subcommand("write", "Write a template settings file to every radio of a list");
    write->footer(std::string(kListFooter) +
                  " Every other column is a setting key (pelion-cli keys) whose non-empty cells "
                  "replace the template's value for that radio; an override the setting refuses "
                  "fails only its row. After each write the radio is read back and compared "
                  "unless --no-verify is given.");
    write->add_option("TEMPLATE", writeArgs->templateFile, "settings file (.ini)")->required();
    write->add_option("RADIOS", writeArgs->radiosFile, "radio list (.csv)")->required();
    AddPoolOptions(*write, *writeArgs);
    write->add_option("--backup", writeArgs->backupDir,
                      "first read each radio into DIR/<address or device>-<UTC time>.ini; a "
                      "failed backup stops that radio's write");
    // The "!" form makes --no-verify set verify to false.
    write->add_flag("--verify,!--no-verify", writeArgs->verify,
                    "read each radio back and compare every setting sent (default on)");
    write->add_flag("--include-network", writeArgs->includeNetwork,
                    "also write the network settings (address, mask, gateway, DNS)");
    write->callback([&context, &exitCode, writeArgs] { exitCode = RunFleet(context, *writeArgs); });

    auto readArgs = std::make_shared<FleetArguments>();
    readArgs->write = false;
    CLI::App* read =
        fleet->add_subcommand("read", "Read every radio of a list into a settings file of its own");
    read->footer(std::string(kListFooter) +
                 " Each radio's settings go to DIR/<address or device>.ini.");
    read->add_option("RADIOS", readArgs->radiosFile, "radio list (.csv)")->required();
    read->add_option("DIR", readArgs->outputDir, "folder for the settings files")->required();
    AddPoolOptions(*read, *readArgs);
    read->callback([&context, &exitCode, readArgs] { exitCode = RunFleet(context, *readArgs); });
}

}  // namespace pelion::cli
