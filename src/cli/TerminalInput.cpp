/*
 * Terminal prompts for pelion-cli: whether standard input is a terminal, a password read with echo
 * turned off, and a yes/no question. Prompts go to stderr. When standard input is not a terminal
 * or the input ends, the password read gives nothing and the question gives no.
 */
#include "cli/TerminalInput.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "text/Utf8.h"

#ifdef _WIN32
#include <io.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace pelion::cli {

bool StdinIsTerminal() {
#ifdef _WIN32
    return _isatty(0) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

std::optional<std::u16string> ReadPasswordFromTerminal(std::u16string_view prompt) {
#ifdef _WIN32
    (void)prompt;
    return std::nullopt;
#else
    if (!StdinIsTerminal()) return std::nullopt;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return std::nullopt;
    termios silent = saved;
    // Only echo is cleared; line buffering stays on, so getline still returns at Enter.
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::cerr << ToUtf8(prompt) << ' ' << std::flush;
    // TCSAFLUSH discards anything typed before the prompt, so it cannot become part of the
    // password. The saved settings are restored the same way after the read, whether or not a line
    // arrived.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // With echo off, the user's Enter printed no line break; this ends the prompt's line.
    std::cerr << '\n';
    if (!got) return std::nullopt;
    return FromUtf8(line);
#endif
}

bool AskYesNo(std::u16string_view prompt) {
    if (!StdinIsTerminal()) return false;
    std::cerr << ToUtf8(prompt) << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cerr << '\n';
        return false;
    }
    // Lower-cases byte by byte, then trims spaces, tabs and CR, so " Yes\r" counts as yes and a
    // blank line is a no.
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos) return false;
    const std::string answer = line.substr(first, last - first + 1);
    return answer == "y" || answer == "yes";
}

}  // namespace pelion::cli
