// Fault soak: read, write and information cycles against the simulated radio over loopback TCP
// and over a pseudo-terminal, each with a random fault of the radio that can act on the cycle's
// operation, and a short reply limit. Every cycle must end with the result its fault calls for,
// and the fault must have acted (a fault that never came into play would let a cycle pass
// without testing anything); a watchdog ends the run when a cycle hangs; threads, descriptors
// and heap are compared before and after.
//
//   pelion_soak [--tcp-cycles N] [--pty-cycles N] [--seed S] [--cycle-limit-seconds S]
//
// Exit status 0 when every cycle ended as expected and nothing leaked, 1 otherwise, 2 when the
// watchdog fired.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "link/CloneFrame.h"
#include "link/CloneRequest.h"
#include "link/LinkResult.h"
#include "radiosim/RadioSimulator.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELION_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELION_SOAK_ASAN 1
#endif
#endif
#ifdef PELION_SOAK_ASAN
// The sanitizer runtime's count of live heap bytes (declared here: GCC installs no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace pelion {
namespace {

using Clock = std::chrono::steady_clock;

// The reply limit of the information exchange and of the transfer start: short, so that
// silence costs little; the transfers keep their own limit.
constexpr uint32_t kShortReplyMs = 250;
constexpr int kAnyFailure = -1;
// In place of a result: the fault has no part in this operation (a fault of the write path in
// an information cycle), so the operation never runs with it.
constexpr int kCannotAct = -2;
const std::u16string kPassword = u"1234";

enum class Operation { Info, Read, Write };
constexpr const char* kOperationNames[] = {"info", "read", "write"};

// What a cycle shows of whether its fault acted: the radio's statistics and whether the PC was
// asked for a password.
struct Observed {
    const radiosim::RadioStats& stats;
    bool prompted;
};

// One fault of the radio, the result each operation must end with under it, and how to tell
// that it acted (none: only the result shows it). The information step runs before every
// operation, as in the application.
struct Fault {
    const char* name;
    void (*apply)(radiosim::RadioOptions& options);
    int info;
    int read;
    int write;
    bool (*fired)(const Observed& observed);
};

std::set<unsigned> Ordinals(unsigned count) {
    std::set<unsigned> ordinals;
    for (unsigned i = 1; i <= count; ++i)
        ordinals.insert(i);
    return ordinals;
}

// "none" comes first: the warm-up cycles use it.
const Fault kFaults[] = {
    {"none", [](radiosim::RadioOptions&) {}, kResultSuccess, kResultSuccess, kResultSuccess,
     nullptr},
    {"two rejected group checks",
     [](radiosim::RadioOptions& o) {
         o.faults.rejectGroupChecks = {1, 3};
     },
     kCannotAct, kCannotAct, kResultSuccess,
     [](const Observed& o) { return o.stats.faultsFired.rejectedGroupChecks == 2; }},
    {"six rejected group checks",
     [](radiosim::RadioOptions& o) { o.faults.rejectGroupChecks = Ordinals(6); }, kCannotAct,
     kCannotAct, kResultInvalidData,
     [](const Observed& o) { return o.stats.faultsFired.rejectedGroupChecks == 6; }},
    {"corrupt group CRC", [](radiosim::RadioOptions& o) { o.faults.corruptReadGroupChecks = {1}; },
     kCannotAct, kResultSuccess, kCannotAct,
     [](const Observed& o) {
         // Sent wrong, and the PC asked for the group again.
         return o.stats.faultsFired.corruptedReadChecks == 1 && o.stats.readGroupsRejected == 1;
     }},
    {"corrupt end CRC", [](radiosim::RadioOptions& o) { o.faults.corruptReadEndCrc = true; },
     kCannotAct, kResultCrc, kCannotAct,
     [](const Observed& o) { return o.stats.faultsFired.corruptedReadChecks == 1; }},
    {"silent radio",
     [](radiosim::RadioOptions& o) { o.faults.silentCommands = {clone::kInfoRequest}; },
     kResultTimeout, kResultTimeout, kResultTimeout,
     [](const Observed& o) { return o.stats.faultsFired.silencedFrames > 0; }},
    {"silent read start",
     [](radiosim::RadioOptions& o) { o.faults.silentCommands = {clone::kReadRequest}; }, kCannotAct,
     kResultTimeout, kCannotAct,
     [](const Observed& o) { return o.stats.faultsFired.silencedFrames > 0; }},
    {"dropped connection", [](radiosim::RadioOptions& o) { o.faults.dropAfterBlocks = 5; },
     kCannotAct, kAnyFailure, kAnyFailure,
     [](const Observed& o) { return o.stats.faultsFired.droppedTransfers == 1; }},
    {"wrong model code", [](radiosim::RadioOptions& o) { o.identity.code = u"KT7140#32"; },
     kResultBadUnit, kResultBadUnit, kResultBadUnit, nullptr},
    // The information step asks for the password; the radio refuses the one given.
    {"wrong password", [](radiosim::RadioOptions& o) { o.password = kPassword; }, kResultSuccess,
     kResultInvalidPassword, kResultInvalidPassword, [](const Observed& o) { return o.prompted; }},
    {"nonzero write status", [](radiosim::RadioOptions& o) { o.faults.writeStatus = 1; },
     kCannotAct, kCannotAct, kResultInvalidData,
     [](const Observed& o) { return o.stats.faultsFired.statusAnswers == 1; }},
    {"garbage bytes",
     [](radiosim::RadioOptions& o) {
         o.faults.garbageBeforeAnswers = true;
         o.faults.wrongAddressBeforeAnswers = true;
     },
     kResultSuccess, kResultSuccess, kResultSuccess,
     [](const Observed& o) { return o.stats.faultsFired.answersAfterNoise > 0; }},
    {"delayed answers", [](radiosim::RadioOptions& o) { o.faults.answerDelayMs = 20; },
     kResultSuccess, kResultSuccess, kResultSuccess,
     [](const Observed& o) { return o.stats.faultsFired.delayedAnswers > 0; }},
};

int Expected(const Fault& fault, Operation operation) {
    switch (operation) {
        case Operation::Info:
            return fault.info;
        case Operation::Read:
            return fault.read;
        case Operation::Write:
            return fault.write;
    }
    return kCannotAct;
}

// The faults that can act on each operation, as indexes into kFaults.
std::vector<std::vector<size_t>> FaultsByOperation() {
    std::vector<std::vector<size_t>> byOperation(std::size(kOperationNames));
    for (size_t op = 0; op < byOperation.size(); ++op) {
        for (size_t fault = 0; fault < std::size(kFaults); ++fault) {
            if (Expected(kFaults[fault], static_cast<Operation>(op)) != kCannotAct)
                byOperation[op].push_back(fault);
        }
    }
    return byOperation;
}

// The settings a write sends: a new document's with a changed service flag, cut to about 21
// blocks so that a paced serial write stays near a second.
std::vector<std::u16string> WriteLines() {
    CloneSoftDoc doc;
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    for (std::u16string& line : lines) {
        if (line == u"tac_01=on") line = u"tac_01=off";
    }
    std::vector<std::u16string> cut;
    size_t bytes = 0;
    for (const std::u16string& line : lines) {
        cut.push_back(line);
        bytes += line.size() + 2;
        if (bytes > 20 * clone::kBlockSize) break;
    }
    return cut;
}

size_t CountEntries(const char* folder) {
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return count;
}

size_t ThreadCount() {
    return CountEntries("/proc/self/task");
}
size_t DescriptorCount() {
    return CountEntries("/proc/self/fd");
}

// Heap bytes in use: the sanitizer allocator's own count under AddressSanitizer (its
// quarantine makes the resident size useless), the C library's otherwise.
size_t HeapInUse() {
#ifdef PELION_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::strtoull(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Ends the process when a cycle takes longer than its limit.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Begin(std::string what) {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        deadline_ = Clock::now() + limit_;
        ++generation_;
        changed_.notify_all();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const uint64_t generation = generation_;
            if (changed_.wait_until(lock, deadline_,
                                    [&] { return stop_ || generation_ != generation; }))
                continue;
            std::fprintf(stderr, "watchdog: %s did not end within %lld s\n", what_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            std::_Exit(2);
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_ = "start";
    Clock::time_point deadline_ = Clock::time_point::max();
    uint64_t generation_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

struct Tally {
    std::map<std::string, unsigned> outcomes;  // "<operation>/<fault> -> <result>"
    unsigned cycles = 0;
    unsigned failures = 0;
};

// One cycle: a fresh radio with the fault, the information step, then the operation.
void RunCycle(bool serial, Operation operation, const Fault& fault,
              const std::vector<std::u16string>& writeLines, Tally& tally, std::string& problem) {
    radiosim::RadioOptions options;
    fault.apply(options);
    const bool passwordFault = !options.password.empty();
    radiosim::RadioSimulator radio(std::move(options));
    std::string error;
    if (!(serial ? radio.StartPty(error) : radio.StartTcp("127.0.0.1", 0, error))) {
        problem = "radio did not start: " + error;
        return;
    }
    ConnectionSettings settings;
    if (serial) {
        settings.comPort = radio.DevicePath();
        settings.comSpeed = 115200;
    } else {
        settings.tcpEnable = true;
        settings.tcpAddress = u"127.0.0.1";
        settings.tcpPort = radio.Port();
    }
    const LinkFactory links = [serial](const ConnectionSettings& chosen) {
        std::unique_ptr<CCloneSoftSerialPort> link = CreateLink(chosen);
        // Serial: the waits around closing and opening the port stay (shortened); TCP needs none.
        link->pause = serial ? [](uint32_t ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(ms, 100)));
        }
                             : [](uint32_t) {};
        link->timeoutMs = kShortReplyMs;
        return link;
    };
    const ProgressCallback progress = [](uint32_t) {};
    bool prompted = false;

    CloneRequest request;
    int result = RunInformationStep(request, settings, progress, links);
    if (result == kResultSuccess && AsksForPassword(request.data)) {
        prompted = true;
        settings.password = u"9999";
    }
    if (result == kResultSuccess && operation != Operation::Info) {
        request.operation =
            operation == Operation::Read ? CloneOperation::ReadClone : CloneOperation::WriteClone;
        if (operation == Operation::Write) request.lines = writeLines;
        result = RunCloneRequest(request, settings, progress, links);
    }
    radio.Stop();
    const radiosim::RadioStats stats = radio.Stats();

    const int expected = Expected(fault, operation);
    const bool resultOk = expected == kAnyFailure ? result != kResultSuccess : result == expected;
    std::string why;
    if (!resultOk)
        why = "result " + std::to_string(result) + ", expected " + std::to_string(expected);
    // What the radio holds must agree with the result.
    if (operation == Operation::Write && (stats.writesCompleted == 1) != (result == kResultSuccess))
        why += " writes completed " + std::to_string(stats.writesCompleted);
    if (operation == Operation::Read && result == kResultSuccess &&
        request.data.Size() != stats.configuration.size())
        why += " read " + std::to_string(request.data.Size()) + " of " +
               std::to_string(stats.configuration.size()) + " settings";
    if (passwordFault != prompted) why += " password prompt";
    if (fault.fired == nullptr) {
        // Without a fault in the plan, none may act.
        if (stats.faultsFired != radiosim::FaultsFired{}) why += " a fault acted that was not set";
    } else if (!fault.fired(Observed{stats, prompted})) {
        why += " the fault did not act";
    }
    ++tally.outcomes[std::string(serial ? "pty " : "tcp ") +
                     kOperationNames[static_cast<int>(operation)] + " / " + fault.name + " -> " +
                     std::to_string(result)];
    ++tally.cycles;
    if (!why.empty()) {
        ++tally.failures;
        problem = why;
    }
}

struct Options {
    unsigned tcpCycles = 1000;
    unsigned ptyCycles = 200;
    uint32_t seed = 0;
    unsigned cycleLimitSeconds = 60;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    options.seed = static_cast<uint32_t>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const unsigned long value = std::strtoul(argv[i + 1], nullptr, 10);
        if (name == "--tcp-cycles") {
            options.tcpCycles = static_cast<unsigned>(value);
        } else if (name == "--pty-cycles") {
            options.ptyCycles = static_cast<unsigned>(value);
        } else if (name == "--seed") {
            options.seed = static_cast<uint32_t>(value);
        } else if (name == "--cycle-limit-seconds") {
            options.cycleLimitSeconds = static_cast<unsigned>(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

int Run(const Options& options) {
    std::printf("fault soak: %u TCP cycles, %u pseudo-terminal cycles, seed %u\n",
                options.tcpCycles, options.ptyCycles, options.seed);
    const std::vector<std::u16string> writeLines = WriteLines();
    Watchdog watchdog{std::chrono::seconds(options.cycleLimitSeconds)};
    std::mt19937 random(options.seed);
    const std::vector<std::vector<size_t>> faultsByOperation = FaultsByOperation();
    std::uniform_int_distribution<int> pickOperation(0, 2);
    Tally tally;

    // One clean cycle on each line first, so that what is made once per process (the code
    // pages, the pseudo-terminal's first use) is not counted as growth.
    std::string problem;
    watchdog.Begin("warm-up");
    RunCycle(false, Operation::Read, kFaults[0], writeLines, tally, problem);
    if (options.ptyCycles > 0)
        RunCycle(true, Operation::Write, kFaults[0], writeLines, tally, problem);
    if (!problem.empty()) {
        std::printf("warm-up failed: %s\n", problem.c_str());
        return 1;
    }
    tally = {};
    const size_t threadsBefore = ThreadCount();
    const size_t descriptorsBefore = DescriptorCount();
    const size_t heapBefore = HeapInUse();
    const size_t residentBefore = ResidentKiB();
    size_t heapPeak = heapBefore;

    const auto start = Clock::now();
    const unsigned total = options.tcpCycles + options.ptyCycles;
    for (unsigned cycle = 0; cycle < total; ++cycle) {
        const bool serial = cycle >= options.tcpCycles;
        const auto operation = static_cast<Operation>(pickOperation(random));
        const std::vector<size_t>& candidates = faultsByOperation[static_cast<size_t>(operation)];
        std::uniform_int_distribution<size_t> pickFault(0, candidates.size() - 1);
        const Fault& fault = kFaults[candidates[pickFault(random)]];
        const std::string what = "cycle " + std::to_string(cycle + 1) +
                                 (serial ? " pty " : " tcp ") +
                                 kOperationNames[static_cast<int>(operation)] + " / " + fault.name;
        watchdog.Begin(what);
        problem.clear();
        RunCycle(serial, operation, fault, writeLines, tally, problem);
        if (!problem.empty()) std::printf("FAIL %s: %s\n", what.c_str(), problem.c_str());
        heapPeak = std::max(heapPeak, HeapInUse());
        if ((cycle + 1) % 100 == 0) {
            std::printf("%u cycles, %u unexpected, heap in use %zu bytes\n", cycle + 1,
                        tally.failures, HeapInUse());
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    watchdog.Begin("end");

    const size_t threadsAfter = ThreadCount();
    const size_t descriptorsAfter = DescriptorCount();
    const size_t heapAfter = HeapInUse();
    const size_t residentAfter = ResidentKiB();
    for (const auto& [outcome, count] : tally.outcomes)
        std::printf("  %5u  %s\n", count, outcome.c_str());
    std::printf("cycles %u, unexpected %u, %.1f s\n", tally.cycles, tally.failures, seconds);
    std::printf("threads %zu -> %zu, descriptors %zu -> %zu\n", threadsBefore, threadsAfter,
                descriptorsBefore, descriptorsAfter);
    std::printf("heap in use %zu -> %zu bytes (peak %zu), resident %zu -> %zu KiB\n", heapBefore,
                heapAfter, heapPeak, residentBefore, residentAfter);

    bool ok = tally.failures == 0;
    if (threadsAfter != threadsBefore) {
        std::printf("FAIL: threads leaked\n");
        ok = false;
    }
    if (descriptorsAfter != descriptorsBefore) {
        std::printf("FAIL: descriptors leaked\n");
        ok = false;
    }
    // Flat memory: what stays allocated after all cycles is no more than a small allowance,
    // whatever the number of cycles.
    constexpr size_t kHeapAllowance = 1024 * 1024;
    if (heapAfter > heapBefore + kHeapAllowance) {
        std::printf("FAIL: heap grew by %zu bytes\n", heapAfter - heapBefore);
        ok = false;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace pelion

int main(int argc, char** argv) {
    // Progress lines show up at once also when the output goes to a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    pelion::Options options;
    if (!pelion::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--tcp-cycles N] [--pty-cycles N] [--seed S] "
                     "[--cycle-limit-seconds S]\n",
                     argv[0]);
        return 1;
    }
    return pelion::Run(options);
}
