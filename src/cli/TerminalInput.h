#pragma once

#include <optional>
#include <string>
#include <string_view>

// Questions pelion-cli asks a person at the terminal. The prompts go to stderr, so that
// stdout stays the command's result; the answers come from standard input.
namespace pelion::cli {

// True when standard input is a terminal (a person can answer).
bool StdinIsTerminal();

// Asks for a password without echoing it. Nothing when standard input is not a terminal or the
// input ended.
std::optional<std::u16string> ReadPasswordFromTerminal(std::u16string_view prompt);

// Asks a yes/no question; true only for "y" or "yes" (any case). No answer (end of input, not
// a terminal) is a no.
bool AskYesNo(std::u16string_view prompt);

}  // namespace pelion::cli
