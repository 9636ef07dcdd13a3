/*
 * Tests ParseDelimitedText, which splits UTF-16 text into records holding the line each starts on
 * and their fields, its errors with their line and the records kept before them, and
 * FormatDelimitedRecord, whose output must parse back to the same fields. IsBlankRecord is checked
 * on its edge cases.
 */
#include "text/DelimitedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Utf8.h"

namespace pelion {
namespace {

using Fields = std::vector<std::u16string>;

TEST(DelimitedText, SplitsRecordsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* name;
        std::u16string text;
        char16_t separator;
        std::vector<DelimitedRecord> expected;
    };
    const std::vector<Case> cases = {
        {"empty text", u"", u',', {}},
        {"CR LF, LF and CR end records; the last needs no end",
         u"a,b\r\nc,d\ne\rf",
         u',',
         {{1, {u"a", u"b"}}, {2, {u"c", u"d"}}, {3, {u"e"}}, {4, {u"f"}}}},
        {"a final line break adds no record", u"a\r\n", u',', {{1, {u"a"}}}},
        {"empty line and empty fields",
         u"a,,\r\n\r\n,",
         u',',
         {{1, {u"a", u"", u""}}, {2, {u""}}, {3, {u"", u""}}}},
        {"quoted separators, doubled quotes and line breaks; line numbers follow",
         u"\"x,y\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",z\r\nlast",
         u',',
         {{1, {u"x,y", u"say \"hi\""}}, {2, {u"two\r\nlines", u"z"}}, {4, {u"last"}}}},
        {"tab separated keeps commas and spaces",
         u" a, b\t\"c\td\"\r\n",
         u'\t',
         {{1, {u" a, b", u"c\td"}}}},
        {"a quote inside an unquoted field is text", u"5\"7,x", u',', {{1, {u"5\"7", u"x"}}}},
        {"Japanese text", u"名前,ｱｲｳ", u',', {{1, {u"名前", u"ｱｲｳ"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DelimitedText parsed = ParseDelimitedText(c.text, c.separator);
        EXPECT_TRUE(parsed.Ok());
        EXPECT_EQ(parsed.records, c.expected);
    }
}

TEST(DelimitedText, ReportsMalformedQuotingWithItsLine) {
    struct Case {
        std::u16string text;
        DelimitedError error;
        size_t line;
        size_t recordsKept;
    };
    // An unterminated quote reports the line the quote opened on (2, though the text runs to 3);
    // text after a closing quote reports the line it sits on, 2 in the multi-line case.
    // recordsKept counts the whole records read before the bad one.
    const std::vector<Case> cases = {
        {u"a,b\r\nc,\"open\r\nnever closed", DelimitedError::UnterminatedQuote, 2, 1},
        {u"a\r\n\"closed\"x,b", DelimitedError::TextAfterQuote, 2, 1},
        {u"\"multi\nline\" tail", DelimitedError::TextAfterQuote, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        const DelimitedText parsed = ParseDelimitedText(c.text, u',');
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.errorLine, c.line);
        EXPECT_EQ(parsed.records.size(), c.recordsKept);
    }
}

TEST(DelimitedText, FormattedRecordsReadBackAsWritten) {
    struct Case {
        Fields fields;
        char16_t separator;
        std::u16string expected;
    };
    // Fields holding the separator, a quote, CR or LF are quoted and inner quotes doubled; with a
    // tab separator a comma needs no quotes.
    const std::vector<Case> cases = {
        {{u"plain", u"", u"名前"}, u',', u"plain,,名前"},
        {{u"x,y", u"say \"hi\"", u"two\r\nlines", u"cr\r"},
         u',',
         u"\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"cr\r\""},
        {{u"a,b", u"c\td"}, u'\t', u"a,b\t\"c\td\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.expected));
        const std::u16string record = FormatDelimitedRecord(c.fields, c.separator);
        EXPECT_EQ(record, c.expected);
        const DelimitedText parsed = ParseDelimitedText(record, c.separator);
        ASSERT_EQ(parsed.records.size(), 1u);
        EXPECT_EQ(parsed.records[0].fields, c.fields);
    }
}

TEST(DelimitedText, BlankRecordIsOneEmptyField) {
    // Only a single empty field is blank: "," gives two empty fields, and a space is text.
    EXPECT_TRUE(IsBlankRecord({1, {u""}}));
    EXPECT_FALSE(IsBlankRecord({1, {u"", u""}}));
    EXPECT_FALSE(IsBlankRecord({1, {u" "}}));
}

}  // namespace
}  // namespace pelion
