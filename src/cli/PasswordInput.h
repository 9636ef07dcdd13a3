#pragma once

#include <optional>
#include <string>

namespace pelion::cli {

// Asks for a password on the terminal without echoing it. Nothing when standard input is not
// a terminal or the input ended.
std::optional<std::u16string> ReadPasswordFromTerminal(const char* prompt);

}  // namespace pelion::cli
