/*
 * Table-driven tests of ValidateSettingText for each rule kind built by the SettingRule factories
 * and their modifiers, followed by a test of DescribeSettingRule. Each case names a rule, an input
 * text, whether the text is accepted and the stored form that is expected. The parameterised test
 * also checks that a rejection leaves the output string as it was. The description test loads a
 * small message table into a TestLanguage and compares each rule's text: the kind first, then its
 * options.
 */
#include "document/SettingRule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/RuleDescription.h"
#include "support/TestLanguage.h"

namespace pelion {
namespace {

constexpr std::u16string_view kOffOn[] = {u"off", u"on"};
// Extra keywords for numeric rules; they must match exactly, so "00" is not taken for "0".
constexpr std::u16string_view kNullOrZero[] = {u"Null", u"0"};

// One row of the rule table; stored is compared only when accepted is true, so rejected rows carry
// an empty placeholder.
struct RuleCase {
    const char* what;
    SettingRule rule;
    std::u16string text;
    bool accepted;
    std::u16string stored;  // expected stored form when accepted
};

class SettingRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SettingRuleTest, AcceptsOrRejectsWithStoredForm) {
    const RuleCase& c = GetParam();
    // The sentinel shows whether the call wrote the output: an accepted text must replace it, and
    // a rejected one must leave it unchanged.
    std::u16string stored = u"untouched";
    EXPECT_EQ(ValidateSettingText(c.rule, c.text, stored), c.accepted) << c.what;
    EXPECT_EQ(stored, c.accepted ? c.stored : u"untouched") << c.what;
}

// Worked cases: FiveDigits pads "1" to "00001"; Plain stores only the value, so "5abc" becomes "5"
// and "abc" becomes "0"; "-0" is accepted as 0 while "-1" is refused; OrZero lets 0 in below a
// minimum of 11 but not 10; Step(5) with minimum 5 takes 2000 and refuses 52; hex "zz" reads as 0
// and is kept as written; two U+30A2 characters fill MaxBytes(4) exactly; dial numbers accept only
// digits, "#" and "*", and up to 31 of them.
const std::vector<RuleCase> kRuleCases = {
    // Keywords are exact and case-sensitive.
    {"keyword", Keywords(kOffOn), u"on", true, u"on"},
    {"keyword case", Keywords(kOffOn), u"On", false, u""},
    {"keyword padded", Keywords(kOffOn), u"on ", false, u""},
    {"keyword empty", Keywords(kOffOn), u"", false, u""},
    {"free text", FreeText(), u"any\r\ntext", true, u"any\r\ntext"},
    // Length limits in code units and in bytes.
    {"chars at limit", MaxChars(3), u"abc", true, u"abc"},
    {"chars over limit", MaxChars(3), u"abcd", false, u""},
    {"bytes at limit", MaxBytes(4), u"\u30a2\u30a2", true, u"\u30a2\u30a2"},
    {"bytes over limit", MaxBytes(4), u"\u30a2\u30a2a", false, u""},
    // Numbers: value of the leading digits, compared unsigned.
    {"verbatim keeps text", Number(0, 30, NumberForm::Verbatim), u"05", true, u"05"},
    {"verbatim trailing", Number(0, 30, NumberForm::Verbatim), u"5abc", true, u"5abc"},
    {"verbatim empty is 0", Number(0, 30, NumberForm::Verbatim), u"", true, u""},
    {"plain normalises", Number(0, 30, NumberForm::Plain), u"5abc", true, u"5"},
    {"plain leading space", Number(0, 30, NumberForm::Plain), u" 7", true, u"7"},
    {"five digits", Number(1, 60000, NumberForm::FiveDigits), u"1", true, u"00001"},
    {"five digits top", Number(1, 60000, NumberForm::FiveDigits), u"60000", true, u"60000"},
    {"above max", Number(1, 60000, NumberForm::FiveDigits), u"60001", false, u""},
    {"below min", Number(1, 60000, NumberForm::FiveDigits), u"0", false, u""},
    {"negative", Number(0, 30, NumberForm::Plain), u"-1", false, u""},
    {"minus zero", Number(0, 30, NumberForm::Plain), u"-0", true, u"0"},
    {"beyond 32 bits", Number(0, 60000, NumberForm::Plain), u"99999999999", false, u""},
    {"below 32 bits", Number(0, 60000, NumberForm::Plain), u"-99999999999", false, u""},
    {"letters are 0", Number(0, 30, NumberForm::Plain), u"abc", true, u"0"},
    {"non-empty rejects empty", Number(0, 600, NumberForm::Plain).NonEmpty(), u"", false, u""},
    {"non-empty takes 0", Number(0, 600, NumberForm::Plain).NonEmpty(), u"0", true, u"0"},
    {"or zero: 0", Number(11, 600, NumberForm::Plain).OrZero(), u"0", true, u"0"},
    {"or zero: gap", Number(11, 600, NumberForm::Plain).OrZero(), u"10", false, u""},
    {"or zero: min", Number(11, 600, NumberForm::Plain).OrZero(), u"11", true, u"11"},
    {"step ok", Number(5, 2000, NumberForm::Plain).Step(5), u"2000", true, u"2000"},
    {"step off", Number(5, 2000, NumberForm::Plain).Step(5), u"52", false, u""},
    {"even ok", Number(1, 65535, NumberForm::Plain).EvenOnly(), u"30000", true, u"30000"},
    {"even odd", Number(1, 65535, NumberForm::Plain).EvenOnly(), u"30001", false, u""},
    {"or empty", Number(1, 60000, NumberForm::FiveDigits).OrEmpty(), u"", true, u""},
    {"or keywords Null", Number(1, 500, NumberForm::Verbatim).OrKeywords(kNullOrZero), u"Null",
     true, u"Null"},
    {"or keywords 0", Number(1, 500, NumberForm::Verbatim).OrKeywords(kNullOrZero), u"0", true,
     u"0"},
    {"or keywords 00", Number(1, 500, NumberForm::Verbatim).OrKeywords(kNullOrZero), u"00", false,
     u""},
    {"or keywords none", Number(1, 500, NumberForm::Verbatim).OrKeywords(kNullOrZero), u"none",
     false, u""},
    // Hexadecimal values.
    {"hex ff", Hex(0xFF), u"ff", true, u"ff"},
    {"hex 100", Hex(0xFF), u"100", false, u""},
    {"hex junk is 0", Hex(0xFF), u"zz", true, u"zz"},
    // Addresses are stored normalised.
    {"ipv4 normalised", IPv4(IpHostRules), u"192.168.000.010", true, u"192.168.0.10"},
    {"ipv4 empty", IPv4(IpHostRules), u"", false, u""},
    {"ipv4 or empty", IPv4(IpHostRules).OrEmpty(), u"", true, u""},
    {"ipv4 broadcast", IPv4(IpHostRules), u"255.255.255.255", false, u""},
    {"mask", IPv4(IpMaskRule), u"255.255.255.0", true, u"255.255.255.0"},
    {"mask holes", IPv4(IpMaskRule), u"255.0.255.0", false, u""},
    // Dial numbers.
    {"dial digits", DialNumber(), u"123#*", true, u"123#*"},
    {"dial dash", DialNumber(), u"12-3", false, u""},
    {"dial empty", DialNumber(), u"", true, u""},
    {"dial 31", DialNumber(), std::u16string(31, u'1'), true, std::u16string(31, u'1')},
    {"dial 32", DialNumber(), std::u16string(32, u'1'), false, u""},
    // Readings are converted to half-width.
    {"reading katakana", HalfWidthReading(32), u"\u30ab\u30bf", true, u"\uff76\uff80"},
    {"reading kanji", HalfWidthReading(32), u"\u6f22", false, u""},
    {"reading too long", HalfWidthReading(32), std::u16string(33, u'a'), false, u""},
    {"fixed", Fixed(), u"off", false, u""},
};

// With no name generator the instances are numbered, so the what field is the only label that
// appears in a failure message.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingRuleTest, ::testing::ValuesIn(kRuleCases));

}  // namespace
}  // namespace pelion

namespace pelion {
namespace {

// What a refused value's message says the setting accepts: the kind's text, then one text per
// option of the rule, in a fixed order.
TEST(DescribeSettingRule, KindThenOptions) {
    const test::TestLanguage language;
    // Each table line is an id, a tab and a format; the ids below are the message texts the
    // describer looks up for each kind and option.
    ASSERT_EQ(language.Load(u"5000\tone of %s\n5001\tany\n5002\t<=%u chars\n5004\t%u-%u\n"
                            u"5005\t|0\n5006\t|even\n5007\t|step %u\n5008\t|empty\n"
                            u"5009\t|or %s\n5010\thex<=%X\n5011\taddress\n5012\tmask\n"
                            u"5015\tfixed\n5016\t|not empty\n"),
              0);
    // An empty keyword must show as a pair of quotes, so the list does not end in a bare comma.
    constexpr std::u16string_view kWithEmpty[] = {u"", u"on"};
    // The NonEmpty cases show that its text appears after 11-600 with OrZero but not after 1-500,
    // a range in which an empty text already fails.
    const std::vector<std::pair<SettingRule, std::u16string>> cases = {
        {Keywords(kOffOn), u"one of off, on"},
        {Keywords(kWithEmpty), u"one of \"\", on"},
        {FreeText(), u"any"},
        {MaxChars(16), u"<=16 chars"},
        {Number(11, 600, NumberForm::Plain).OrZero().NonEmpty(), u"11-600|0|not empty"},
        {Number(1, 65535, NumberForm::Plain).EvenOnly(), u"1-65535|even"},
        {Number(0, 100, NumberForm::Plain).Step(10), u"0-100|step 10"},
        {Number(1, 500, NumberForm::Plain).NonEmpty(), u"1-500"},
        {Number(1, 60000, NumberForm::FiveDigits).OrEmpty(), u"1-60000|empty"},
        {Number(1, 16, NumberForm::Plain).OrKeywords(kNullOrZero), u"1-16|or Null, 0"},
        {Hex(0xFF), u"hex<=FF"},
        {IPv4(IpHostRules).OrEmpty(), u"address|empty"},
        {IPv4(IpMaskRule), u"mask"},
        {Fixed(), u"fixed"},
    };
    for (const auto& [rule, expected] : cases) {
        EXPECT_EQ(DescribeSettingRule(rule), expected);
    }
}

}  // namespace
}  // namespace pelion
