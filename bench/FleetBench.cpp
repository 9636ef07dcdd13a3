// Fleet write: the same full settings file written and verified to 64 simulated radios with
// --jobs 64, beside the write to one radio alone, in the same run. Both run the real pelion-cli
// against one pelion-radiosim serving 65 radios over loopback TCP (radio 0 for the single write,
// radios 1..64 for the fleet). Counters: the mean wall time of each, their ratio (goal at most
// 1.2), the fleet command's peak resident memory and its CPU time per radio.
//
// The template is a full document: every ID-list entry in use and a name for each, so that the
// write carries every block it can. PELION_FLEET_RUNS sets the number of iterations (default 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kGoalRatio = 1.2;
constexpr int kFleetRadios = 64;
constexpr int kFirstPort = 46100;

struct Run {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& output) {
    std::vector<std::string> strings = arguments;
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Runs a command to its end and measures it with the kernel's accounting of that child.
Run RunToEnd(const std::vector<std::string>& arguments) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(arguments, "/dev/null");
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The simulated radios, in a process of their own for the benchmark's lifetime.
class Radios {
  public:
    explicit Radios(const fs::path& folder) {
        pid_ = Spawn({PELION_BENCH_RADIOSIM, "--listen", "127.0.0.1:" + std::to_string(kFirstPort),
                      "--count", std::to_string(kFleetRadios + 1)},
                     (folder / "radios.log").string());
        // Ready once it has said where every radio listens.
        for (int wait = 0; wait < 100 && Listening(folder) < kFleetRadios + 1; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~Radios() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Radios(const Radios&) = delete;
    Radios& operator=(const Radios&) = delete;

    static int Listening(const fs::path& folder) {
        std::ifstream log(folder / "radios.log");
        int lines = 0;
        for (std::string line; std::getline(log, line);)
            lines += line.starts_with("listening on") ? 1 : 0;
        return lines;
    }

  private:
    pid_t pid_ = -1;
};

std::string RadioList(const fs::path& folder, const std::string& name, int first, int count) {
    const fs::path path = folder / name;
    std::ofstream list(path);
    list << "address,disp_name_01\n";
    for (int i = 0; i < count; ++i)
        list << "127.0.0.1:" << kFirstPort + first + i << ",Unit " << first + i << "\n";
    return path.string();
}

// Every ID-list entry in use, with a name: the largest write there is.
std::string FullTemplate(const fs::path& folder) {
    pelion::CloneSoftDoc doc;
    for (int entry = 0; entry < 500; ++entry) {
        doc.SetIdType(0, entry, u"indi");
        const std::string id = std::to_string(entry + 1);
        doc.SetId(0, entry, std::u16string(id.begin(), id.end()));
        const std::string name = "Radio " + id;
        doc.SetName(0, entry, std::u16string(name.begin(), name.end()));
    }
    const fs::path path = folder / "template.ini";
    pelion::SaveConfigurationFile(doc, path);
    return path.string();
}

int64_t Runs() {
    const char* text = std::getenv("PELION_FLEET_RUNS");
    const int64_t runs = text ? std::strtoll(text, nullptr, 10) : 3;
    return runs > 0 ? runs : 3;
}

void BM_FleetWriteBesideOneRadio(benchmark::State& state) {
    char pattern[] = "/tmp/pelion-fleet-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = made;
    {
        const Radios radios(folder);
        if (Radios::Listening(folder) < kFleetRadios + 1) {
            state.SkipWithError("the simulated radios did not start");
            return;
        }
        const std::string tmpl = FullTemplate(folder);
        const std::string one = RadioList(folder, "one.csv", 0, 1);
        const std::string many = RadioList(folder, "many.csv", 1, kFleetRadios);
        const auto fleetWrite = [&](const std::string& list, const std::string& jobs) {
            return RunToEnd({PELION_BENCH_CLI, "fleet", "write", tmpl, list, "--jobs", jobs,
                             "--receipts", (folder / "receipts.jsonl").string()});
        };
        double single = 0;
        double fleet = 0;
        double fleetCpu = 0;
        long peakKb = 0;
        int64_t runs = 0;
        for (auto _ : state) {
            const Run oneRun = fleetWrite(one, "1");
            const Run manyRun = fleetWrite(many, std::to_string(kFleetRadios));
            if (!oneRun.ok || !manyRun.ok) {
                state.SkipWithError("a fleet write did not exit with 0");
                break;
            }
            single += oneRun.seconds;
            fleet += manyRun.seconds;
            fleetCpu += manyRun.cpuSeconds;
            peakKb = std::max(peakKb, manyRun.peakKb);
            ++runs;
            state.SetIterationTime(oneRun.seconds + manyRun.seconds);
        }
        if (runs > 0) {
            const auto n = static_cast<double>(runs);
            state.counters["one_radio_s"] = single / n;
            state.counters["fleet_64_s"] = fleet / n;
            state.counters["ratio"] = fleet / single;
            state.counters["goal_ratio"] = kGoalRatio;
            state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
            state.counters["cpu_ms_per_radio"] = fleetCpu / n / kFleetRadios * 1e3;
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(BM_FleetWriteBesideOneRadio)
    ->Iterations(Runs())
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
