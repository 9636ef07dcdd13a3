#pragma once

#include <string>
#include <string_view>

// The text of a file that people or other programs may have written: settings files and ID-list
// CSV files. The program writes UTF-16LE with a byte order mark; spreadsheets, scripts and text
// editors write UTF-8 (with or without its mark) or the system's ANSI code page.
namespace pelion {

enum class TextFileEncoding : uint8_t {
    Utf16Le,       // byte order mark FF FE
    Utf8WithMark,  // byte order mark EF BB BF
    Utf8,          // no mark; the bytes are UTF-8 beyond doubt (DetectsAsUtf8)
    AnsiCodePage,  // no mark: the ANSI code page (AnsiCodePage())
};

struct DecodedTextFile {
    TextFileEncoding encoding = TextFileEncoding::AnsiCodePage;
    int codePage = 0;  // the code page read, for AnsiCodePage
    std::u16string text;
};

// Decodes the bytes of a text file; the text ends before its first NUL. Returns false only when
// the ANSI code page is unknown (then `decoded.text` is empty).
bool DecodeTextFile(std::string_view bytes, DecodedTextFile& decoded);

// Whether bytes without a mark are UTF-8 rather than text in the ANSI code page `codePage`: they
// must be valid UTF-8 with at least one multi-byte sequence, and ICU's charset detection must
// rate UTF-8 clearly above the code page. In code page 932 two half-width katakana can form a
// valid two-byte sequence ("ﾃｽ" is C3 BD); bytes whose only sequences are such pairs stay 932.
// PELION_ANSI_CODEPAGE, when set, turns the detection off: such files are read in that page.
bool DetectsAsUtf8(std::string_view bytes, int codePage);

// How the text was read, for messages: "UTF-16LE", "UTF-8 with byte order mark", "UTF-8",
// "code page 932".
std::u16string TextFileEncodingName(const DecodedTextFile& decoded);

}  // namespace pelion
