// Start-up time of the programming software up to its first painted main window, measured
// beside a bare Qt Widgets main window in the same run. Each iteration launches both programs
// once, one after the other, so that both see the same machine state; the counters give the mean
// wall time of each and their ratio.
//
// Both run on the offscreen platform with one environment, whose configuration folder is a
// fresh temporary one so that stored window settings and recent files play no part.
// PELION_STARTUP_RUNS sets the number of launches of each program (default 10).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kGoalRatio = 1.5;

// The environment of every launch: the caller's, with the platform and configuration folders
// replaced.
class LaunchEnvironment {
  public:
    LaunchEnvironment() {
        char pattern[] = "/tmp/pelion-startup-XXXXXX";
        if (const char* made = mkdtemp(pattern)) folder_ = made;
        const std::vector<std::string> replaced{
            "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder_ + "/config",
            "XDG_DATA_HOME=" + folder_ + "/data", "XDG_CACHE_HOME=" + folder_ + "/cache"};
        for (char** entry = environ; *entry; ++entry) {
            const std::string line(*entry);
            const std::string name = line.substr(0, line.find('='));
            if (name == "QT_QPA_PLATFORM" || name == "XDG_CONFIG_HOME" || name == "XDG_DATA_HOME" ||
                name == "XDG_CACHE_HOME") {
                continue;
            }
            strings_.push_back(line);
        }
        strings_.insert(strings_.end(), replaced.begin(), replaced.end());
        for (std::string& line : strings_)
            pointers_.push_back(line.data());
        pointers_.push_back(nullptr);
    }
    ~LaunchEnvironment() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    LaunchEnvironment(const LaunchEnvironment&) = delete;
    LaunchEnvironment& operator=(const LaunchEnvironment&) = delete;

    bool Valid() const { return !folder_.empty(); }
    char* const* Get() const { return pointers_.data(); }

  private:
    std::string folder_;
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

struct Launch {
    bool ok = false;
    double seconds = 0;
};

// Runs `program` with `arguments` to its end, its output discarded; ok when it exited with 0.
Launch RunOnce(const std::string& program, const std::vector<std::string>& arguments,
               const LaunchEnvironment& environment) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Launch launch;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.Get());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return launch;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return launch;
    launch.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    launch.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return launch;
}

int64_t RunsPerProgram() {
    const char* text = std::getenv("PELION_STARTUP_RUNS");
    const int64_t runs = text ? std::strtoll(text, nullptr, 10) : 10;
    return runs > 0 ? runs : 10;
}

void BM_StartupToFirstPaint(benchmark::State& state) {
    const LaunchEnvironment environment;
    if (!environment.Valid()) {
        state.SkipWithError("no temporary folder for the launch environment");
        return;
    }
    const std::string bare = PELION_BENCH_BARE_WINDOW;
    const std::string pelion = PELION_BENCH_PROGRAM;
    const std::vector<std::string> bareArguments;
    const std::vector<std::string> pelionArguments{"--exit-after-first-paint"};
    // One launch of each first, unmeasured: it loads the programs and libraries into the file
    // cache, which every later launch then finds.
    if (!RunOnce(bare, bareArguments, environment).ok ||
        !RunOnce(pelion, pelionArguments, environment).ok) {
        state.SkipWithError("a program did not start or did not exit with 0");
        return;
    }

    double bareTotal = 0;
    double pelionTotal = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const Launch bareRun = RunOnce(bare, bareArguments, environment);
        const Launch pelionRun = RunOnce(pelion, pelionArguments, environment);
        if (!bareRun.ok || !pelionRun.ok) {
            state.SkipWithError("a program did not exit with 0");
            return;
        }
        bareTotal += bareRun.seconds;
        pelionTotal += pelionRun.seconds;
        ++runs;
        state.SetIterationTime(bareRun.seconds + pelionRun.seconds);
    }
    if (runs == 0) return;
    const double bareMean = bareTotal / static_cast<double>(runs);
    const double pelionMean = pelionTotal / static_cast<double>(runs);
    state.counters["bare_ms"] = bareMean * 1e3;
    state.counters["pelion_ms"] = pelionMean * 1e3;
    state.counters["ratio"] = pelionMean / bareMean;
    state.counters["goal_ratio"] = kGoalRatio;
}

BENCHMARK(BM_StartupToFirstPaint)
    ->Iterations(RunsPerProgram())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
