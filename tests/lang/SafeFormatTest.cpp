/*
 * Tests SafeFormat, which fills a UTF-16 printf-style format from a list of FormatArg values
 * instead of a C argument list, so a format that does not match its arguments cannot read a value
 * of another kind. The accepted conversions are d, i, u, x, X, c and s, with flags, width,
 * precision and star forms. %n takes an argument but writes nothing. A missing argument prints as
 * 0 or as empty text. Unknown or cut-off directives are copied as written, and width and precision
 * are capped at kFormatFieldLimit.
 */
#include "text/SafeFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace pelion {
namespace {

struct FormatCase {
    const char* what;
    std::u16string format;
    // FormatArg values are built implicitly from ints, 64-bit integers, characters and char16_t
    // pointers, as the initializers below show.
    std::vector<FormatArg> args;
    std::u16string expected;
};

// Builds the expected padding for the capped-field cases.
std::u16string Spaces(size_t count) {
    return std::u16string(count, u' ');
}
std::u16string Zeros(size_t count) {
    return std::u16string(count, u'0');
}

TEST(SafeFormat, FormatsByTable) {
    // Length modifiers are ignored; the argument's own type decides the width. So -1 as an int
    // printed with %u gives 4294967295, while -1LL gives 18446744073709551615. For the capped
    // cases, a field of kFormatFieldLimit characters holds the limit minus one of padding plus the
    // digit; a negative star width, even INT64_MIN, aligns left with the same cap.
    const std::vector<FormatCase> cases = {
        // Ordinary use.
        {"plain text", u"plain", {}, u"plain"},
        {"percent", u"100%%", {}, u"100%"},
        {"signed", u"%d %i", {-42, 7}, u"-42 7"},
        {"int64 min", u"%lld", {INT64_MIN}, u"-9223372036854775808"},
        {"uint64 max", u"%llu", {UINT64_MAX}, u"18446744073709551615"},
        {"hex", u"%x/%X/%#x/%#X", {255, 255, 255, 255}, u"ff/FF/0xff/0XFF"},
        {"alternate hex of 0", u"%#x", {0}, u"0"},
        {"width and alignment", u"[%5d|%-5d|%05d]", {42, 42, 42}, u"[   42|42   |00042]"},
        {"zero pad after sign", u"%05d", {-42}, u"-0042"},
        {"zero pad after prefix", u"%#06x", {255}, u"0x00ff"},
        {"sign flags", u"%+d|% d|%+u", {5, 5, 5u}, u"+5| 5|5"},
        {"integer precision", u"%.3d|%.0d|%.0d", {7, 0, 3}, u"007||3"},
        {"precision beats zero flag", u"%08.3d", {7}, u"     007"},
        {"left beats zero flag", u"%-05d|", {7}, u"7    |"},
        {"star width", u"%*d|%-*d|", {4, 7, 4, 7}, u"   7|7   |"},
        {"negative star width aligns left", u"%*d|", {-4, 7}, u"7   |"},
        {"star precision", u"%.*d|%.*d", {3, 7, -1, 7}, u"007|7"},
        {"text", u"[%s|%5s|%-5s]", {u"abc", u"abc", u"abc"}, u"[abc|  abc|abc  ]"},
        {"text precision", u"%.2s", {u"abc"}, u"ab"},
        {"precision keeps surrogate pairs whole",
         u"[%.1s|%.2s]",
         {u"\U0001F600x", u"\U0001F600x"},
         u"[|\U0001F600]"},
        {"wide and narrow text forms", u"%S %ls %hs %ws", {u"a", u"b", u"c", u"d"}, u"a b c d"},
        {"null text pointer", u"[%s]", {static_cast<const char16_t*>(nullptr)}, u"[]"},
        {"text is not a format", u"%s", {u"%d%n"}, u"%d%n"},
        {"char", u"%c%c%C", {u'A', 0x263A, u'z'}, u"A\u263Az"},
        {"char width", u"[%3c]", {u'A'}, u"[  A]"},
        {"char takes the low 16 bits", u"%c", {0x10041}, u"A"},
        {"length modifiers change nothing",
         u"%hd %hhd %ld %zu %jd %td %I64d %I32d %Id %Lu %qd",
         {70000, 300, 1, 2u, 3, 4, 5LL, 6, 7, 8u, 9},
         u"70000 300 1 2 3 4 5 6 7 8 9"},

        // 32-bit values print like printf with the matching argument type.
        {"negative int as unsigned", u"%u %x", {-1, -1}, u"4294967295 ffffffff"},
        {"negative int64 as unsigned", u"%u", {-1LL}, u"18446744073709551615"},
        {"large unsigned int as signed", u"%d", {4294967295u}, u"-1"},
        {"large uint64 as signed", u"%lld", {UINT64_MAX}, u"-1"},
        {"unsigned int64 keeps its width", u"%d", {4294967295ULL}, u"4294967295"},

        // Formats that do not fit their arguments.
        {"missing arguments", u"[%d|%s|%c|%x]", {}, u"[0|||0]"},
        {"extra arguments", u"%d", {1, 2, 3}, u"1"},
        {"text for a number", u"%d|%u|%x|%c|", {u"12", u"12", u"12", u"A"}, u"0|0|0||"},
        {"number for a text", u"%s|%s|%s", {-5, 4000000000u, -1LL}, u"-5|4000000000|-1"},
        {"n stores and prints nothing but takes its argument", u"[%n%d]", {1, 2}, u"[2]"},
        {"n with flags", u"[%-5n]", {1}, u"[]"},

        // Broken directives come out as written.
        {"lone trailing percent", u"100%", {}, u"100%"},
        {"only a percent", u"%", {}, u"%"},
        {"cut off directive", u"abc%-5.2l", {1}, u"abc%-5.2l"},
        {"cut off after star", u"%.*", {3}, u"%.*"},
        {"unknown conversion", u"%p %o %f %5.2y", {1, 2, 3, 4}, u"%p %o %f %5.2y"},
        {"unknown conversion keeps its arguments", u"%*y%d", {9, 4}, u"%*y9"},
        {"percent after flags is unknown", u"%5%|%d", {1}, u"%5%|1"},
        {"positional syntax is unknown", u"%1$s", {u"x"}, u"%1$s"},

        // Fields are capped.
        {"huge width", u"%999999999d", {1}, Spaces(kFormatFieldLimit - 1) + u"1"},
        {"huge precision", u"%.99999999999999999999d", {1}, Zeros(kFormatFieldLimit - 1) + u"1"},
        {"huge star width", u"%*d", {INT_MAX, 1}, Spaces(kFormatFieldLimit - 1) + u"1"},
        {"most negative star width", u"%*d", {INT64_MIN, 1}, u"1" + Spaces(kFormatFieldLimit - 1)},
        {"huge text width", u"%99999s", {u"x"}, Spaces(kFormatFieldLimit - 1) + u"x"},
    };
    for (const FormatCase& c : cases) {
        // SCOPED_TRACE tags any failure with the case's name.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeFormat(c.format, c.args), c.expected);
    }
}

TEST(SafeFormat, VariadicFormTakesAnyArgumentType) {
    // The variadic overload wraps each argument itself: owned strings, string views, size_t and
    // long long all work. With no arguments at all, %d counts as missing and prints 0.
    const std::u16string name = u"Base";
    const uint32_t number = 3;
    const size_t count = 12;
    const long long big = -5000000000LL;
    EXPECT_EQ(
        SafeFormat(u"%u: %s (%zu) %lld %s", number, name, count, big, std::u16string_view(u"v")),
        u"3: Base (12) -5000000000 v");
    EXPECT_EQ(SafeFormat(u"no arguments %d"), u"no arguments 0");
}

}  // namespace
}  // namespace pelion
