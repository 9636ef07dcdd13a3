/*
 * Tests CIniData, a case-sensitive key-to-value map filled from settings text. ParseText splits
 * the text into lines ended only by CR LF. It splits each line at its first '=' without trimming,
 * skips lines with no '=', and lets a later duplicate key replace an earlier one. ParseHexText
 * first decodes each line from four hex digits per code unit, then splits it the same way.
 * BuildHexText produces that encoding. Every parse empties the map before filling it, and GetValue
 * returns its default only for an absent key.
 */
#include "document/CIniData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pelion {
namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// The test also compares Size, so an extra entry fails the case even when every listed entry
// matches.
struct ParseCase {
    const char* name;
    std::u16string text;
    Entries expected;  // every entry the map must hold, and nothing else
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTextTest, HoldsExactlyTheExpectedEntries) {
    const ParseCase& c = GetParam();
    CIniData map;
    map.ParseText(c.text);
    EXPECT_EQ(map.Size(), c.expected.size());
    for (const auto& [key, value] : c.expected) {
        // "<absent>" as the default makes a missing key show up as a mismatch. The key is narrowed
        // one code unit at a time for the failure message.
        EXPECT_EQ(map.GetValue(key, u"<absent>"), value) << std::string(key.begin(), key.end());
    }
}

// Only the CR LF pair ends a line, so a lone LF or CR stays inside the value. "a=1\nb=2" is one
// entry, a → "1\nb=2".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTextTest,
    ::testing::Values(
        ParseCase{"SplitAtFirstEquals", u"a=b=c\r\n", {{u"a", u"b=c"}}},
        ParseCase{"LaterKeyWins", u"k=1\r\nx=0\r\nk=2\r\n", {{u"k", u"2"}, {u"x", u"0"}}},
        ParseCase{"LeadingSpaceIsPartOfKey", u" tac_01=on", {{u" tac_01", u"on"}}},
        ParseCase{"NoTrimming", u"k = v \r\n", {{u"k ", u" v "}}},
        ParseCase{"LinesWithoutEqualsIgnored",
                  u";comment\r\n[Config]\r\n\r\nplain text\r\nk=v",
                  {{u"k", u"v"}}},
        ParseCase{"LastLineWithoutLineEnd", u"a=1\r\nb=2", {{u"a", u"1"}, {u"b", u"2"}}},
        ParseCase{"LoneLineFeedStaysInValue", u"a=1\nb=2\r\n", {{u"a", u"1\nb=2"}}},
        ParseCase{"LoneCarriageReturnStaysInValue", u"a=1\rb=2\r\n", {{u"a", u"1\rb=2"}}},
        ParseCase{"EmptyKeyAndEmptyValue", u"=v\r\nk=\r\n", {{u"", u"v"}, {u"k", u""}}},
        ParseCase{"KeysAreCaseSensitive",
                  u"Tac_01=off\r\ntac_01=on",
                  {{u"Tac_01", u"off"}, {u"tac_01", u"on"}}},
        ParseCase{"EmptyText", u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing also happens when switching from ParseText to ParseHexText: after the hex parse only k
// remains.
TEST(CIniDataTest, ParseEmptiesTheMapFirst) {
    CIniData map;
    map.ParseText(u"old=1\r\n");
    map.ParseText(u"new=2\r\n");
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.GetValue(u"old", u"gone"), u"gone");

    map.ParseHexText(u"006B003D0076\r\n");  // "k=v"
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.GetValue(u"new", u"gone"), u"gone");
}

// An empty value is stored as present, so GetValue returns "" for it instead of the default.
TEST(CIniDataTest, PresentEmptyValueIsNotTheDefault) {
    CIniData map;
    map.ParseText(u"k=\r\n");
    EXPECT_EQ(map.GetValue(u"k", u"default"), u"");
    EXPECT_EQ(map.GetValue(u"missing", u"default"), u"default");
}

TEST(CIniDataTest, SetValueStoresAndReplaces) {
    CIniData map;
    map.SetValue(u"k", u"1");
    map.SetValue(u"k", u"2");
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.GetValue(u"k", u""), u"2");
}

struct HexCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::u16string hex;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildHexTextTest : public ::testing::TestWithParam<HexCase> {};

// Each line becomes four digits per code unit followed by CR LF. An empty line gives a bare CR LF,
// and an empty list gives empty text.
TEST_P(BuildHexTextTest, FourUpperCaseDigitsPerCodeUnit) {
    EXPECT_EQ(CIniData::BuildHexText(GetParam().lines), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BuildHexTextTest,
    ::testing::Values(
        HexCase{"OneCharacter", {u"A"}, u"0041\r\n"},
        HexCase{"SettingLine", {u"tac_01=on"}, u"007400610063005F00300031003D006F006E\r\n"},
        HexCase{"HighCodeUnits", {u"\u00E9\u30A2\uFFFF"}, u"00E930A2FFFF\r\n"},
        HexCase{"InListOrder", {u"a", u"", u"b"}, u"0061\r\n\r\n0062\r\n"},
        HexCase{"NoLines", {}, u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct HexParseCase {
    const char* name;
    std::u16string hex;
    Entries expected;
};

void PrintTo(const HexParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseHexTextTest : public ::testing::TestWithParam<HexParseCase> {};

// Because lines are decoded before splitting, an encoded CR LF (000D000A) lands in the value
// instead of ending the line.
TEST_P(ParseHexTextTest, DecodesEachLineBeforeSplitting) {
    const HexParseCase& c = GetParam();
    CIniData map;
    map.ParseHexText(c.hex);
    EXPECT_EQ(map.Size(), c.expected.size());
    for (const auto& [key, value] : c.expected)
        EXPECT_EQ(map.GetValue(key, u"<absent>"), value);
}

// Hex parsing is lenient: bad digits become zero and a short last group is dropped. Unlike
// UnscrambleAccessPass, it does not reject the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseHexTextTest,
    ::testing::Values(
        HexParseCase{
            "SettingLine", u"007400610063005F00300031003D006F006E\r\n", {{u"tac_01", u"on"}}},
        HexParseCase{"LowerCaseDigits", u"006b003d00e9", {{u"k", u"\u00E9"}}},
        // "006B003D00G1": G counts as the digit 0, so the value is U+0001.
        HexParseCase{"NonHexCharacterIsZero", u"006B003D00G1", {{u"k", u"\u0001"}}},
        // A last group of fewer than four characters is dropped.
        HexParseCase{"TrailingPartialGroupDropped", u"006B003D0041004", {{u"k", u"A"}}},
        HexParseCase{"LineWithoutEqualsIgnored", u"0041\r\n006B003D0031", {{u"k", u"1"}}},
        HexParseCase{
            "EncodedLineBreakStaysInValue", u"006B003D0031000D000A0032", {{u"k", u"1\r\n2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The round trip keeps non-ASCII values, an '=' inside a value, and an empty value.
TEST(CIniDataTest, HexTextRoundTrip) {
    const std::vector<std::u16string> lines = {u"name_01_01=\u30A2\u30A4", u"a=b=c", u"k="};
    CIniData map;
    map.ParseHexText(CIniData::BuildHexText(lines));
    EXPECT_EQ(map.Size(), 3u);
    EXPECT_EQ(map.GetValue(u"name_01_01", u""), u"\u30A2\u30A4");
    EXPECT_EQ(map.GetValue(u"a", u""), u"b=c");
    EXPECT_EQ(map.GetValue(u"k", u"default"), u"");
}

}  // namespace
}  // namespace pelion
