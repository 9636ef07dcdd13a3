// The pelion-radiosim program: several radios from one command line, the keep-old fault from
// its option, and the usage errors.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "PcLine.h"

namespace radiosim_test {
namespace {

using pelion::CIniData;

// The program, built beside the tests.
std::string Program() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pelion-radiosim")
        .string();
}

// Runs the program with `args`; its standard output is read line by line, and it is ended with
// SIGTERM when the object goes.
class RunningProgram {
  public:
    explicit RunningProgram(std::vector<std::string> args) {
        // Everything the child needs is made before the fork: it only execs.
        args.insert(args.begin(), Program());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ != nullptr) fclose(out_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The next line of output, without its end; empty at the end of the output.
    std::string Line() {
        std::string line;
        for (int c; out_ != nullptr && (c = std::fgetc(out_)) != EOF && c != '\n';)
            line.push_back(static_cast<char>(c));
        return line;
    }
    // Exit status once it ended by itself.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

std::string CloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = CIniData::BuildHexText(lines);
    return std::string(hex.begin(), hex.end());
}

std::u16string HeldValue(uint16_t port, std::u16string_view key) {
    const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(port);
    if (!line) return u"<no connection>";
    const std::string text = ReadClone(*line).text;
    CIniData map;
    map.ParseHexText(std::u16string(text.begin(), text.begin() + text.find('\0')));
    return std::u16string(map.GetValue(key, u"<absent>"));
}

TEST(RadioSimProgram, CountServesIndependentRadiosAndKeepOldKeepsItsKey) {
    RunningProgram program({"--listen", "127.0.0.1:0", "--count", "3", "--keep-old", "tac_01"});
    std::vector<uint16_t> ports;
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    for (int radio = 0; radio < 3; ++radio) {
        const std::string line = program.Line();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, listening)) << line;
        ports.push_back(static_cast<uint16_t>(std::stoul(match[1].str())));
    }
    {
        const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(ports[1]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(WriteClone(*line, CloneText({u"tac_01=off", u"mic_gain_01=3"})).status, 0u);
    }
    EXPECT_EQ(HeldValue(ports[1], u"mic_gain_01"), u"3");
    EXPECT_EQ(HeldValue(ports[1], u"tac_01"), u"on") << "the kept key";
    for (const size_t other : {0u, 2u}) {
        EXPECT_EQ(HeldValue(ports[other], u"mic_gain_01"), u"0") << "radio " << other + 1;
    }
}

TEST(RadioSimProgram, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--count", "0"},
        {"--count", "2", "--pty"},
        {"--keep-old", "no_such_key"},
        {"--keep-old", "imei"},  // reported by the radio: no write changes it
        {"--pty", "--password", "a", "--password", "b"},
        {"--count", "3", "--password", "a", "--password", "b"},
        {"--listen", "127.0.0.1:65535", "--count", "2"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        RunningProgram program(args);
        EXPECT_EQ(program.Line(), "");
        EXPECT_EQ(program.Wait(), 2);
    }
}

}  // namespace
}  // namespace radiosim_test
