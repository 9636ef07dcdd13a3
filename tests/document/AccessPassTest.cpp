/*
 * Tests the conversion between a password and its scrambled form. UnscrambleAccessPass reads a
 * two-digit hex key, then four-digit hex groups, one per password character, up to the first zero
 * group. Any malformed text gives an empty password. ScrambleAccessPass draws a key and filler
 * words from a number source, which the known-answer test replaces with a fixed list. Every
 * scrambled text must be kScrambledAccessPassLength upper-case hex digits that unscramble back to
 * the password.
 */
#include "document/AccessPass.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pelion {
namespace {

// Fifteen groups whose content does not matter because a 0 word comes before them.
const std::u16string kPadding15 = std::u16string(15 * 4, u'F');

// One unscrambling case: the scrambled text and the password it must give.
struct UnscrambleCase {
    const char* name;
    std::u16string text;
    std::u16string value;
};

// Names each case by its label rather than by dumping the UTF-16 strings.
void PrintTo(const UnscrambleCase& c, std::ostream* os) {
    *os << c.name;
}

class UnscrambleTest : public ::testing::TestWithParam<UnscrambleCase> {};

// The cases show that text must be a key plus whole four-digit groups. "1234" reads as key "12"
// plus the partial group "34", so it gives "". A non-hex digit anywhere, even after the zero
// group, also gives "". Lower-case digits and texts shorter than seventy characters are accepted.
// With no zero group, every group becomes a character. A zero first group gives "" whatever
// follows.
TEST_P(UnscrambleTest, GivesThePassword) {
    EXPECT_EQ(UnscrambleAccessPass(GetParam().text), GetParam().value);
}

// Known answers: key 00 rotates word 0 by 7 bits ("1" = 0031 → 1880); key 1F rotates word 0
// by the table's last entry, 14 bits (0031 → 400C), and word 1 by its first, 7 bits
// (0032 → 1900).
INSTANTIATE_TEST_SUITE_P(Texts, UnscrambleTest,
                         ::testing::Values(UnscrambleCase{"Empty", u"", u""},
                                           UnscrambleCase{"KeyZero",
                                                          u"00"
                                                          u"1880"
                                                          u"0000" +
                                                              kPadding15,
                                                          u"1"},
                                           UnscrambleCase{"KeyWrapsAroundTable",
                                                          u"1F"
                                                          u"400C"
                                                          u"1900"
                                                          u"0000" +
                                                              std::u16string(14 * 4, u'0'),
                                                          u"12"},
                                           UnscrambleCase{"LowerCaseDigits",
                                                          u"1f"
                                                          u"400c"
                                                          u"1900"
                                                          u"0000",
                                                          u"12"},
                                           UnscrambleCase{"FirstWordZero",
                                                          u"00"
                                                          u"0000"
                                                          u"1880",
                                                          u""},
                                           UnscrambleCase{"NoZeroWordKeepsAll",
                                                          u"00"
                                                          u"1880",
                                                          u"1"},
                                           UnscrambleCase{"KeyOnly", u"00", u""},
                                           UnscrambleCase{"OneCharacter", u"0", u""},
                                           UnscrambleCase{"PartialGroup",
                                                          u"00"
                                                          u"1880"
                                                          u"000",
                                                          u""},
                                           UnscrambleCase{"PlainPasswordIsNotScrambled", u"1234",
                                                          u""},
                                           UnscrambleCase{"NonHexInKey",
                                                          u"0G"
                                                          u"1880"
                                                          u"0000",
                                                          u""},
                                           UnscrambleCase{"NonHexInGroup",
                                                          u"00"
                                                          u"18X0"
                                                          u"0000",
                                                          u""},
                                           UnscrambleCase{"NonHexAfterEndMark",
                                                          u"00"
                                                          u"1880"
                                                          u"0000"
                                                          u"ZZZZ",
                                                          u""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source is called exactly 18 times: once for the key and once for each of 17 words.
// numbers.at throws if it is asked for more, and the check on next catches fewer. Each filler
// word's low 16 bits are 0x8001 + i, so 0x8001 to 0x8011.
TEST(ScrambleAccessPassTest, KnownAnswerWithFixedRandomNumbers) {
    // Key FF (low 8 bits of the first number), then the low 16 bits of 17 more numbers as the
    // words under the password.
    std::vector<uint32_t> numbers = {0x1234ABFF};
    for (uint32_t i = 0; i < 17; ++i)
        numbers.push_back(0x10000 * i + 0x8001 + i);
    size_t next = 0;
    const std::u16string text =
        ScrambleAccessPass(u"1234", [&numbers, &next] { return numbers.at(next++); });
    // The expected text is fixed by the numbers above, so any change to the order in which numbers
    // are drawn or used changes it.
    EXPECT_EQ(text, u"FF400C190000CCA001000000340F00880000132A0002E0400600D80E80F00102100046");
    EXPECT_EQ(next, numbers.size());
    EXPECT_EQ(UnscrambleAccessPass(text), u"1234");
}

// Round-trips passwords that cover the empty one, ASCII, Japanese and the highest code unit,
// U+FFFF.
class ScrambleRoundTripTest : public ::testing::TestWithParam<std::u16string> {};

TEST_P(ScrambleRoundTripTest, SeventyHexDigitsThatReadBack) {
    const std::u16string text = ScrambleAccessPass(GetParam());
    ASSERT_EQ(text.size(), kScrambledAccessPassLength);
    // Only digits and upper-case A–F are allowed, even though unscrambling accepts lower case.
    for (const char16_t c : text) {
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << static_cast<int>(c);
    }
    EXPECT_EQ(UnscrambleAccessPass(text), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, ScrambleRoundTripTest,
                         ::testing::Values(u"", u"1234", u"0123456789abcdef", u"\u30D1\u30B9",
                                           u"\uFFFF"));

// Without a number source, each call draws fresh numbers, so two scrambles of the same password
// give different texts.
TEST(ScrambleAccessPassTest, DiffersFromCallToCall) {
    EXPECT_NE(ScrambleAccessPass(u"1234"), ScrambleAccessPass(u"1234"));
}

// Nineteen characters are cut to the first sixteen. Sixteen character groups plus the zero group
// make the 17 groups after the two-digit key: 2 + 17 × 4 = 70.
TEST(ScrambleAccessPassTest, KeepsOnlySixteenCharacters) {
    const std::u16string text = ScrambleAccessPass(u"0123456789abcdefXYZ");
    EXPECT_EQ(text.size(), kScrambledAccessPassLength);
    EXPECT_EQ(UnscrambleAccessPass(text), u"0123456789abcdef");
}

}  // namespace
}  // namespace pelion
