/*
 * Tests small UTF-16 text helpers using tables of cases. ByteLength and TruncateToBytes count each
 * code unit above U+007F as two bytes. ValidateIPv4 takes flag sets for host addresses and subnet
 * masks. The file also covers a hexadecimal reader, a single hex digit decoder, a decimal reader
 * and star masking. Each loop uses SCOPED_TRACE with the input converted to UTF-8, so a failure
 * names its case. Outputs that must be left alone are seeded with "unchanged" before the call, so
 * an unwanted write shows up.
 */
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "text/Utf8.h"

namespace pelion {
namespace {

TEST(ByteLength, CountsNonAsciiUnitsTwice) {
    struct Case {
        std::u16string text;
        int expected;
    };
    // Each code unit up to U+007F counts one byte and each one above counts two. U+007F and U+0080
    // pin that boundary. A character outside the BMP is two surrogate units and so counts 4.
    const std::vector<Case> cases = {
        {u"", 0},       {u"abc", 3},
        {u"ＡＢＣ", 6}, {u"ｱ", 2},  // half-width katakana is still above U+007F
        {u"a漢b", 4},   {u"\u007F", 1},
        {u"\u0080", 2}, {u"\U0001F600", 4},  // two surrogate code units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(ByteLength(c.text), c.expected);
    }
}

// TruncateToBytes returns 1 when it cut and puts the kept prefix in result, counting bytes the way
// ByteLength does.
TEST(TruncateToBytes, CutsCodeUnitsFromTheEnd) {
    struct Case {
        std::u16string text;
        int limit;
        int expectedReturn;
        std::u16string expected;  // only checked when something was cut
    };
    // Worked rows: 20 kanji are 40 bytes, so a limit of 32 keeps 16 of them. A limit of 33 also
    // keeps 16, because a 17th would need 34. In "漢字" with limit 3, the first kanji takes 2 bytes
    // and the second would make 4, so one is kept. Limits of 0 and -1 both cut to empty.
    const std::vector<Case> cases = {
        {std::u16string(20, u'漢'), 32, 1, std::u16string(16, u'漢')},
        {std::u16string(20, u'漢'), 33, 1, std::u16string(16, u'漢')},
        {u"abc", 2, 1, u"ab"},
        {u"a漢", 2, 1, u"a"},
        {u"漢a", 2, 1, u"漢"},
        {u"漢字", 3, 1, u"漢"},
        {u"abc", 0, 1, u""},
        {u"abc", -1, 1, u""},
        {u"a\U0001F600", 3, 1, u"a\xD83D"},  // a pair may be split: the cut counts code units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " limit " + std::to_string(c.limit));
        // Seeded with a marker, so a cut that failed to write result would be caught.
        std::u16string result = u"unchanged";
        EXPECT_EQ(TruncateToBytes(c.text, c.limit, result), c.expectedReturn);
        EXPECT_EQ(result, c.expected);
    }
}

// When the byte length is at most the limit, the return is 0 and result keeps its old contents.
// Callers must therefore read result only after a return of 1.
TEST(TruncateToBytes, LeavesResultUntouchedWhenTextFits) {
    struct Case {
        std::u16string text;
        int limit;
    };
    // "漢字" with limit 4 sits exactly at the limit (2 + 2 = 4), which still counts as fitting.
    const std::vector<Case> cases = {{u"abc", 3}, {u"abc", 100}, {u"", 0}, {u"漢字", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " limit " + std::to_string(c.limit));
        std::u16string result = u"unchanged";
        EXPECT_EQ(TruncateToBytes(c.text, c.limit, result), 0);
        EXPECT_EQ(result, u"unchanged");
    }
}

// 200000 hiragana are 400000 bytes. Limit 11 keeps 5 of them (10 bytes), because a sixth would
// make 12, so the cut works from a very long input down to a few characters.
TEST(TruncateToBytes, CutsLongTextToAFewCharacters) {
    const std::u16string text(200000, u'あ');
    std::u16string result;
    EXPECT_EQ(TruncateToBytes(text, 11, result), 1);
    EXPECT_EQ(result, std::u16string(5, u'あ'));
}

// One validation case. flags chooses which address classes are refused, and normalised is the text
// written back on success, with leading zeros removed.
struct IpCase {
    std::u16string text;
    unsigned flags;
    bool valid;
    std::u16string normalised;  // expected output when valid
};

// Calls ValidateIPv4 both with and without the output argument, so both must give the same
// verdict. On failure the output must keep its seeded value.
void CheckIpCases(const std::vector<IpCase>& cases) {
    for (const IpCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " flags " + std::to_string(c.flags));
        std::u16string normalised = u"unchanged";
        EXPECT_EQ(ValidateIPv4(c.text, c.flags, &normalised), c.valid);
        EXPECT_EQ(normalised, c.valid ? c.normalised : u"unchanged");
        EXPECT_EQ(ValidateIPv4(c.text, c.flags), c.valid);
    }
}

TEST(ValidateIPv4, HostAddresses) {
    // Under IpHostRules, last octets 0 and 255 still pass. The all-zero address, the all-ones
    // address and first octets from 224 up are refused.
    CheckIpCases({
        {u"10.0.0.1", IpHostRules, true, u"10.0.0.1"},
        {u"010.000.000.001", IpHostRules, true, u"10.0.0.1"},
        {u"000000001.2.3.4", IpHostRules, true, u"1.2.3.4"},  // 15 characters
        {u"1.2.3.255", IpHostRules, true, u"1.2.3.255"},
        {u"1.2.3.0", IpHostRules, true, u"1.2.3.0"},
        {u"223.255.255.254", IpHostRules, true, u"223.255.255.254"},
        {u"239.1.1.1", IpHostRules, false, u""},
        {u"224.0.0.1", IpHostRules, false, u""},
        {u"240.0.0.1", IpHostRules, false, u""},
        {u"0.0.0.0", IpHostRules, false, u""},
        {u"255.255.255.255", IpHostRules, false, u""},
    });
}

TEST(ValidateIPv4, RejectsMalformedText) {
    // With no flags only the form is checked: four dot-separated runs of ASCII digits, no sign or
    // space, each at most 255, and at most 15 characters in all. This is why the 16-character row
    // fails even though every octet value is fine.
    CheckIpCases({
        {u"", 0, false, u""},
        {u"1.2.3", 0, false, u""},
        {u"1.2.3.4.5", 0, false, u""},
        {u"1.2.3.4.", 0, false, u""},
        {u"1..2.3", 0, false, u""},
        {u".1.2.3", 0, false, u""},
        {u"256.1.1.1", 0, false, u""},
        {u"1.2.3.256", 0, false, u""},
        {u" 1.2.3.4", 0, false, u""},
        {u"+1.2.3.4", 0, false, u""},
        {u"1.2.3.-4", 0, false, u""},
        {u"1.2.3.4a", 0, false, u""},
        {u"１.2.3.4", 0, false, u""},          // full-width digit
        {u"0000000001.2.3.4", 0, false, u""},  // 16 characters
        {u"999999999999999", 0, false, u""},   // 15 digits in one octet
    });
}

TEST(ValidateIPv4, EachHostFlagRejectsItsCase) {
    // Each flag is tried on the address it targets and on a neighbour it must let through.
    // IpNoMulticast covers first octets 224 to 239 and IpNoReserved 240 and up. IpNoHostZero and
    // IpNoHost255 look only at the last octet, and IpNoBroadcast does not refuse the all-zero
    // address.
    CheckIpCases({
        {u"255.255.255.255", 0, true, u"255.255.255.255"},
        {u"255.255.255.255", IpNoBroadcast, false, u""},
        {u"0.0.0.0", 0, true, u"0.0.0.0"},
        {u"0.0.0.0", IpNoZero, false, u""},
        {u"0.0.0.0", IpNoBroadcast, true, u"0.0.0.0"},
        {u"1.2.3.0", IpNoHostZero, false, u""},
        {u"1.2.3.0", IpNoHost255, true, u"1.2.3.0"},
        {u"1.2.3.255", IpNoHost255, false, u""},
        {u"1.2.3.255", IpNoHostZero, true, u"1.2.3.255"},
        {u"224.1.1.1", IpNoMulticast, false, u""},
        {u"239.255.255.255", IpNoMulticast, false, u""},
        {u"223.1.1.1", IpNoMulticast, true, u"223.1.1.1"},
        {u"240.1.1.1", IpNoMulticast, true, u"240.1.1.1"},
        {u"240.1.1.1", IpNoReserved, false, u""},
        {u"255.1.1.1", IpNoReserved, false, u""},
        {u"239.1.1.1", IpNoReserved, true, u"239.1.1.1"},
    });
}

TEST(ValidateIPv4, SubnetMasks) {
    CheckIpCases({
        {u"255.255.255.255", IpMaskRule, true, u"255.255.255.255"},
        {u"255.255.255.0", IpMaskRule, true, u"255.255.255.0"},
        {u"255.255.255.254", IpMaskRule, true, u"255.255.255.254"},
        {u"128.0.0.0", IpMaskRule, true, u"128.0.0.0"},
        {u"255.255.128.000", IpMaskRule, true, u"255.255.128.0"},
        {u"0.0.0.0", IpMaskRule, false, u""},
        {u"255.0.255.0", IpMaskRule, false, u""},
        {u"255.255.0.255", IpMaskRule, false, u""},
        {u"0.255.255.255", IpMaskRule, false, u""},
        {u"255.255.255.253", IpMaskRule, false, u""},
        // With the mask rule the host flags do not apply.
        {u"255.255.255.255", IpMaskRule | IpHostRules | IpNoHost255, true, u"255.255.255.255"},
        {u"255.255.255.0", IpMaskRule | IpNoHostZero, true, u"255.255.255.0"},
        {u"256.255.255.0", IpMaskRule, false, u""},
    });
}

// Every character counts as one digit, with any non-hex character counting as 0, so "1z" is 0x10
// and " 1" is 1. Only the first sixteen characters are read, which is why a seventeenth F and the
// trailing "78" change nothing.
TEST(ParseHexNumber, ReadsUpToSixteenDigits) {
    struct Case {
        std::u16string text;
        uint64_t expected;
    };
    const std::vector<Case> cases = {
        {u"", 0},
        {u"0", 0},
        {u"E0", 224},
        {u"e0", 224},
        {u"aBcDeF", 0xABCDEF},
        {u"zz", 0},
        {u"1z", 16},
        {u"0x10", 16},  // 'x' is a zero digit
        {u" 1", 1},
        {u"FFFFFFFFFFFFFFFF", UINT64_MAX},
        {u"FFFFFFFFFFFFFFFF1", UINT64_MAX},
        {u"123456789012345678", 0x1234567890123456},
        {u"１", 0},  // full-width digit is not a digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(ParseHexNumber(c.text), c.expected);
    }
}

// The one hexadecimal digit decoder: the characters next to the digit ranges are no digits.
TEST(HexDigitValue, DigitsOfEitherCaseOnly) {
    // Full-width digits and letters also give -1: only ASCII '0'-'9', 'A'-'F' and 'a'-'f' map to 0
    // to 15.
    const std::vector<std::pair<char16_t, int>> cases = {
        {u'0', 0},  {u'9', 9},  {u'A', 10},  {u'F', 15},  {u'a', 10},  {u'f', 15},
        {u'/', -1}, {u':', -1}, {u'@', -1},  {u'G', -1},  {u'`', -1},  {u'g', -1},
        {u'x', -1}, {u' ', -1}, {u'\0', -1}, {u'１', -1}, {u'Ａ', -1}, {char16_t{0xFF30}, -1},
    };
    for (const auto& [c, expected] : cases) {
        // The code unit is traced as a number because several of these characters do not print.
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(HexDigitValue(c), expected);
    }
}

TEST(MaskText, OneStarPerCodeUnit) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // A character outside the BMP is two code units and so gives two stars, one more than the
    // characters a user sees.
    const std::vector<Case> cases = {
        {u"", u""},
        {u"abc", u"***"},
        {u"漢字", u"**"},
        {u"\U0001F600", u"**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(MaskText(c.text), c.expected);
    }
}

// ReadDecimal skips leading ASCII white space, takes at most one sign and reads digits up to the
// first non-digit. Text without a digit there gives 0. The result is clamped to the int32_t range
// instead of wrapping: "2147483648" is one above INT32_MAX and gives INT32_MAX, and any longer run
// saturates the same way in either sign.
TEST(ReadDecimal, ReadsLikeTheCLibrary) {
    struct Case {
        std::u16string text;
        int32_t expected;
    };
    // A sign must be followed directly by a digit: "-", "+-1" and "- 3" all give 0. "1 2" stops at
    // the space and gives 1.
    const std::vector<Case> cases = {
        {u"", 0},
        {u"0", 0},
        {u"12x", 12},
        {u"abc", 0},
        {u" 7", 7},
        {u"\t\n\v\f\r 42", 42},
        {u"-3", -3},
        {u"+5", 5},
        {u"-", 0},
        {u"+-1", 0},
        {u"- 3", 0},
        {u"1 2", 1},
        {u"\u3000"
         u"5",
         0},           // only ASCII white space is skipped
        {u"１２", 0},  // full-width digits are not digits
        {u"000000000000000000012", 12},
        {u"2147483647", INT32_MAX},
        {u"2147483648", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", INT32_MIN},
        {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN},
        {u"999999999999999999999999999999", INT32_MAX},
        {u"-999999999999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(ReadDecimal(c.text), c.expected);
    }
}

}  // namespace
}  // namespace pelion
