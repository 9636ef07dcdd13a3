#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace pelion::test {

// A program the build puts beside the tests ("pelion-radiosim", "pelion-cli").
inline std::string ProgramBesideTests(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Runs a program with `args`; its standard output is read line by line, and it is ended with
// SIGTERM when the object goes.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, std::vector<std::string> args) {
        // Everything the child needs is made before the fork: it only execs.
        args.insert(args.begin(), program);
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
    // Everything it writes to standard output from here to its end.
    std::string Rest() {
        std::string text;
        for (int c; out_ != nullptr && (c = std::fgetc(out_)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }
    void Signal(int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }
    // Exit status once it ended by itself; -1 when a signal ended it.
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

}  // namespace pelion::test
