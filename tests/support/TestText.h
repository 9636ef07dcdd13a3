#pragma once

#include <string>
#include <string_view>

namespace pelion::test {

// The text with '?' for every character above U+007F: readable in test messages, and the bytes
// of an ASCII text in any single-byte code page.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace pelion::test
