/*
 * Reads one line from standard input with terminal echo turned off and returns it converted from
 * UTF-8. The terminal's saved settings are restored afterwards. On Windows it always yields
 * nothing.
 */
#include "cli/PasswordInput.h"

#include <iostream>

#include "text/Utf8.h"

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

namespace pelion::cli {

std::optional<std::u16string> ReadPasswordFromTerminal(const char* prompt) {
#ifdef _WIN32
    (void)prompt;
    return std::nullopt;
#else
    if (isatty(STDIN_FILENO) == 0) return std::nullopt;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return std::nullopt;
    termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::cerr << prompt << std::flush;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    // Echo is restored before the read result is checked, so the terminal gets it back even when
    // input ended.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << '\n';
    if (!got) return std::nullopt;
    return FromUtf8(line);
#endif
}

}  // namespace pelion::cli
