#pragma once

#include <string>
#include <string_view>

// UTF-16LE byte strings: the form of the configuration, ID-list and language files.
namespace pelion {

// The byte order mark at the start of a UTF-16LE file.
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Appends the code units of `text` to `bytes`, low byte first.
void AppendUtf16Le(std::string& bytes, std::u16string_view text);

// The code units of `text`, low byte first.
std::string EncodeUtf16Le(std::u16string_view text);

// The byte order mark followed by EncodeUtf16Le(text): a whole UTF-16LE file.
std::string EncodeUtf16LeWithBom(std::u16string_view text);

// The code units of `bytes` (without byte order mark), read low byte first. A last odd byte
// cannot form a code unit and is dropped. With `stopAtNul` the text ends before its first NUL.
std::u16string DecodeUtf16Le(std::string_view bytes, bool stopAtNul = false);

}  // namespace pelion
