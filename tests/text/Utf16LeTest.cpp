/*
 * Checks the UTF-16LE helpers. Encoding writes each code unit low byte first, and the BOM variant
 * adds FF FE in front. AppendUtf16Le writes after bytes that are already there. Decoding reverses
 * all of this, drops an odd last byte and can stop at the first NUL unit.
 */
#include "text/Utf16Le.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelion {
namespace {

using namespace std::string_literals;

struct Utf16LeCase {
    const char* what;
    std::u16string text;
    std::string bytes;
};

TEST(Utf16Le, EncodesAndDecodesLowByteFirst) {
    // Surrogate pairs are neither joined nor checked: each unit becomes its own two bytes. NUL
    // units pass through, which is why these rows use the s suffix, so their embedded zeros stay
    // in the strings.
    const std::vector<Utf16LeCase> cases = {
        {"empty", u"", ""},
        {"ASCII", u"A;", "A\0;\0"s},
        {"both bytes used", u"\u00E9\u30A2\uFFFF", "\xE9\x00\xA2\x30\xFF\xFF"s},
        {"surrogate pair as two units", u"\U0001F600", "\x3D\xD8\x00\xDE"s},
        {"NUL kept", u"a\0b"s, "a\0\0\0b\0"s},
    };
    for (const Utf16LeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeUtf16Le(c.text), c.bytes);
        EXPECT_EQ(EncodeUtf16LeWithBom(c.text), "\xFF\xFE" + c.bytes);
        EXPECT_EQ(DecodeUtf16Le(c.bytes), c.text);
        std::string appended = "x";
        AppendUtf16Le(appended, c.text);
        EXPECT_EQ(appended, "x" + c.bytes);
    }
}

TEST(Utf16Le, DecodeDropsOddByteAndCanStopAtNul) {
    // stopAtNul ends only at a whole zero unit. In the last row the low byte is zero but the high
    // byte is not, so the unit is kept.
    const struct {
        const char* what;
        std::string bytes;
        bool stopAtNul;
        std::u16string text;
    } cases[] = {
        {"single byte", "A", false, u""},
        {"odd last byte dropped", "A\0B"s, false, u"A"},
        {"NUL kept", "A\0\0\0B\0"s, false, u"A\0B"s},
        {"stops before NUL", "A\0\0\0B\0"s, true, u"A"},
        {"NUL first", "\0\0B\0"s, true, u""},
        {"no NUL", "A\0B\0"s, true, u"AB"},
        {"zero low byte is no NUL", "\x00\x30"s, true, u"\u3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf16Le(c.bytes, c.stopAtNul), c.text);
    }
}

}  // namespace
}  // namespace pelion
