#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

// What every command of pelion-cli writes to and how it reports: results to `out`, warnings
// and errors to `err`, one clear line each.
namespace pelion::cli {

// Exit codes of pelion-cli; scripts rely on them.
constexpr int kExitOk = 0;
// The operation failed (file unreadable, radio error, ...); `check`: the file was not taken
// exactly as written.
constexpr int kExitFailure = 1;
// Bad command line or unknown key; `init`, `firmware`: no terminal to confirm on and no --yes.
constexpr int kExitUsage = 2;
constexpr int kExitRejected = 3;  // `set`: at least one value was refused; nothing was saved

struct CliContext {
    std::ostream& out;
    std::ostream& err;
    // Whether a missing password or a confirmation may be asked for on the terminal (the
    // program: yes; tests: never, so that they cannot wait for input).
    bool canPrompt = false;

    void Print(std::u16string_view line) const;
    void Print(std::string_view line) const;
    // "pelion-cli: FILE: message" on stderr.
    void Error(const std::filesystem::path& file, std::u16string_view message) const;
    void Error(std::string_view message) const;
};

}  // namespace pelion::cli
