/*
 * Checks two entry points for decoding text files, using tables of cases. DetectsAsUtf8 decides
 * whether unmarked bytes should be read as UTF-8 for a given code page. DecodeTextFile picks an
 * encoding from the byte order mark first, then from detection, then from the ANSI code page, and
 * TextFileEncodingName names the choice. Both tests set PELION_ANSI_CODEPAGE to nullptr through a
 * ScopedEnv, so the host's setting cannot steer the table. The detection test then sets the
 * variable to show that a code page chosen by the user wins over detection.
 */
#include "text/TextFileDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScopedEnv.h"
#include "text/CodePage.h"

namespace pelion {
namespace {

// One detection case: the bytes, the code page they are judged against and whether they must be
// taken as UTF-8. The name goes into any failure message.
struct DetectCase {
    const char* name;
    std::string bytes;
    int codePage;
    bool utf8;
};

// Bytes without a mark are UTF-8 only beyond doubt: valid, with multi-byte sequences, rated
// clearly above the ANSI code page, and not merely pairs of half-width katakana of code page 932.
TEST(DetectsAsUtf8, OnlyBeyondDoubt) {
    const test::ScopedEnv override("PELION_ANSI_CODEPAGE");
    // With the override at nullptr, detection alone decides the table's cases; only the last check
    // sets it.
    override.Set(nullptr);
    // Every sample is one comma-separated record ending in an open quoted field. The case's bytes
    // fill that field and usually close the line, so the cases share the same ASCII start and
    // differ only in the tail.
    const std::string record = "1,\"Individual\",\"00001\",\"";
    const std::vector<DetectCase> cases = {
        {"kana pair in 932", record + "\xC3\xBD\"\r\n", kCodePageJapanese, false},
        {"kana pairs in 932", record + "\xC3\xBD\xC4\xB1\"\r\n", kCodePageJapanese, false},
        {"same pair in 1252", record + "\xC3\xBD\"\r\n", kCodePageWestern, true},
        {"kanji in 932", record + "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\"\r\n",
         kCodePageJapanese, true},
        {"two kanji in 932", record + "\xE5\xB1\xB1\xE7\x94\xB0\"\r\n", kCodePageJapanese, true},
        {"accent in 1252", record + "Ren\xC3\xA9\"\r\n", kCodePageWestern, true},
        {"1252 text", record + "Ren\xE9\"\r\n", kCodePageWestern, false},
        {"Shift_JIS text", record + "\x8E\x52\x93\x63 \x91\xBE\x98\x59\"\r\n", kCodePageJapanese,
         false},
        {"ASCII only", record + "Ann\"\r\n", kCodePageWestern, false},
        {"overlong form", record + "\xC0\xAF\"\r\n", kCodePageWestern, false},
        {"cut sequence at the end", record + "\xE5\xB1", kCodePageJapanese, false},
        {"empty", "", kCodePageWestern, false},
    };
    for (const DetectCase& c : cases) {
        // EXPECT rather than ASSERT, so every case is run even after one fails; the streamed name
        // tells which case it was.
        EXPECT_EQ(DetectsAsUtf8(c.bytes, c.codePage), c.utf8) << c.name;
    }
    // A code page given by the user is taken as given.
    override.Set("1252");
    // These are the same accented bytes that the table detects as UTF-8 with code page 1252. Once
    // the variable names 1252 they are refused, because a code page the user gave is not
    // second-guessed.
    EXPECT_FALSE(DetectsAsUtf8(record + "Ren\xC3\xA9\"\r\n", kCodePageWestern));
}

// Expected outcome of decoding one byte string: the encoding chosen, the text decoded and the name
// TextFileEncodingName reports for it.
struct DecodeCase {
    const char* name;
    std::string bytes;
    TextFileEncoding encoding;
    std::u16string text;
    std::u16string encodingName;
};

TEST(DecodeTextFile, MarksFirstThenDetectionThenTheAnsiCodePage) {
    const test::ScopedEnv override("PELION_ANSI_CODEPAGE");
    override.Set(nullptr);
    // The UTF-16LE rows and the 'ends at NUL' rows are built with explicit lengths because they
    // hold NUL bytes, which would otherwise end the literal early. The 'ends at NUL' rows show
    // that the decoded text stops at the first NUL character, after the mark has been recognised.
    const std::vector<DecodeCase> cases = {
        {"UTF-16LE",
         std::string("\xFF\xFE"
                     "a\0\xE9\0",
                     6),
         TextFileEncoding::Utf16Le, u"a\u00e9", u"UTF-16LE"},
        {"UTF-16LE ends at NUL",
         std::string("\xFF\xFE"
                     "a\0\0\0b\0",
                     8),
         TextFileEncoding::Utf16Le, u"a", u"UTF-16LE"},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xE5\xB1\xB1x", TextFileEncoding::Utf8WithMark, u"\u5c71x",
         u"UTF-8 with byte order mark"},
        {"UTF-8 ends at NUL", std::string("\xEF\xBB\xBFok\0no", 8), TextFileEncoding::Utf8WithMark,
         u"ok", u"UTF-8 with byte order mark"},
        {"UTF-8 without mark", "Ren\xC3\xA9", TextFileEncoding::Utf8, u"Ren\u00e9", u"UTF-8"},
        {"code page", "Ren\xE9", TextFileEncoding::AnsiCodePage, u"Ren\u00e9",
         u"code page " + std::u16string(AnsiCodePage() == 932 ? u"932" : u"1252")},
    };
    for (const DecodeCase& c : cases) {
        // The code-page row holds Western text, so it only means something when the ANSI code page
        // is 1252; on any other code page it is skipped.
        if (c.encoding == TextFileEncoding::AnsiCodePage && AnsiCodePage() != kCodePageWestern) {
            continue;  // the sample is Western text
        }
        DecodedTextFile decoded;
        // ASSERT ends the test at the first failed decode, since the encoding and text checks
        // after it would then compare meaningless fields.
        ASSERT_TRUE(DecodeTextFile(c.bytes, decoded)) << c.name;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.name;
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_EQ(TextFileEncodingName(decoded), c.encodingName) << c.name;
    }
}

}  // namespace
}  // namespace pelion
