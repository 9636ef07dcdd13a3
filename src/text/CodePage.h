#pragma once

#include <string>
#include <string_view>

// Conversion between UTF-16 and the single-byte/double-byte code pages the product deals with:
// code page 932 (the radio's Japanese encoding) and "the ANSI code page" of the system.
namespace pelion {

constexpr int kCodePageJapanese = 932;
constexpr int kCodePageWestern = 1252;

// The ANSI code page: PELION_ANSI_CODEPAGE when set to a number, otherwise 932 for a Japanese
// locale and 1252 for every other.
int AnsiCodePage();

// UTF-16 → code page bytes; a character without a form in the code page becomes "?".
// Returns false (and leaves `bytes` empty) only when the code page is unknown.
bool EncodeCodePage(int codePage, std::u16string_view text, std::string& bytes);

// Code page bytes → UTF-16; bytes without a mapping become U+FFFD.
// Returns false (and leaves `text` empty) only when the code page is unknown.
bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& text);

}  // namespace pelion
