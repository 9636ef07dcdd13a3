/*
 * Checks conversion between UTF-16 and UTF-8 in both directions. Valid text round-trips at every
 * length boundary. Lone or misordered surrogates in UTF-16 become U+FFFD. Invalid UTF-8 gives one
 * U+FFFD per maximal subpart: a well-started but cut-off sequence costs one replacement, and each
 * byte that can neither start nor continue the sequence in hand costs one.
 */
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelion {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    std::u16string utf16;
    std::string utf8;
};

TEST(Utf8, ValidTextRoundTrips) {
    // Rows sit where the UTF-8 length changes (U+007F/U+0080, U+07FF/U+0800, U+FFFF/U+10000) and
    // at U+10FFFF, the highest code point. An embedded NUL survives both ways.
    const std::vector<Utf8Case> cases = {
        {u"", ""},
        {u"abc", "abc"},
        {u"a\0b"s, "a\0b"s},
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"é", "\xC3\xA9"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"漢", "\xE6\xBC\xA2"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"aｱ漢\U0001F600z", "a\xEF\xBD\xB1\xE6\xBC\xA2\xF0\x9F\x98\x80z"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    // When a high surrogate is followed by a valid pair, the first is replaced and the pair still
    // combines, so a stray unit does not swallow the character after it.
    const std::vector<Utf8Case> cases = {
        {u"\xD800", "\xEF\xBF\xBD"},
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"a\xD83D", "a\xEF\xBF\xBD"},
        {u"\xD83Dz", "\xEF\xBF\xBDz"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // pair in the wrong order
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf8, InvalidBytesBecomeOneReplacementPerMaximalSubpart) {
    // Overlong forms, encoded surrogates and values past U+10FFFF give one U+FFFD per byte,
    // because their first continuation byte is already out of range. A cut-off sequence gives only
    // one, and any byte that ends it early is read again on its own.
    const std::vector<Utf8Case> cases = {
        {u"\uFFFD", "\x80"},
        {u"a\uFFFDb",
         "a\xFF"
         "b"},
        {u"\uFFFD", "\xF5"},
        {u"\uFFFD\uFFFD", "\xC0\xAF"},                      // overlong "/"
        {u"\uFFFD\uFFFD\uFFFD", "\xE0\x80\xAF"},            // overlong three-byte form
        {u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},            // encoded surrogate
        {u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},  // past U+10FFFF
        {u"\uFFFD", "\xE6\xBC"},                            // cut off at the end
        {u"\uFFFDA",
         "\xE6\xBC"
         "A"},                              // cut off by an ASCII byte
        {u"\uFFFD漢", "\xE6\xE6\xBC\xA2"},  // cut off by a new lead byte
        {u"\uFFFD", "\xF0\x9F\x98"},
        {u"é\uFFFD", "\xC3\xA9\xA9"},  // stray continuation byte
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
    }
}

}  // namespace
}  // namespace pelion
