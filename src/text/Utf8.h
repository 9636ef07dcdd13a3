#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// UTF-8 ↔ UTF-16 for the edges of the program (command line, terminal, UTF-8 sources).
// Invalid sequences become U+FFFD; lone surrogates become U+FFFD in UTF-8.
namespace pelion {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// True when every sequence of `text` is well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF, no cut sequence at the end).
bool IsValidUtf8(std::string_view text);

// A path as the user reads it in a message.
std::u16string PathText(const std::filesystem::path& path);

}  // namespace pelion
