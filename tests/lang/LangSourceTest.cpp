/*
 * Tests CompileLangSource, which turns a UTF-8 language source into a UTF-16LE file with a byte
 * order mark, and checks that LoadLangFile can read what it produces. Line by line it normalises
 * line ends to CR LF, drops a UTF-8 byte order mark, copies escapes as written and warns about
 * lines without a tab. Invalid UTF-8 or a NUL fails the whole compile with an error that names the
 * line, and so does output above the loader's size limit. The round-trip tests write the compiled
 * bytes through the fixture, then read texts back by id.
 */
#include "lang/LangSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LangTestSupport.h"
#include "lang/LangText.h"
#include "text/Utf16Le.h"

namespace pelion {
namespace {

using namespace std::string_literals;

struct CompileCase {
    const char* what;
    std::string source;
    // The expected file is compared after EncodeUtf16LeWithBom adds the mark, so the cases list
    // only the text.
    std::u16string expected;  // file text after the byte order mark
    size_t warnings;
};

TEST(CompileLangSource, ConvertsByTable) {
    const std::vector<CompileCase> cases = {
        {"empty source", "", u"", 0},
        {"last line gets its line end", "1\tA", u"1\tA\r\n", 0},
        {"LF becomes CR LF", "1\tA\n2\tB\n", u"1\tA\r\n2\tB\r\n", 0},
        {"CR LF stays", "1\tA\r\n2\tB\r\n", u"1\tA\r\n2\tB\r\n", 0},
        {"empty lines and comments stay", "; c\n\n1\tA\n", u"; c\r\n\r\n1\tA\r\n", 0},
        {"UTF-8 byte order mark dropped",
         "\xEF\xBB\xBF"
         "1\tA\n",
         u"1\tA\r\n", 0},
        {"escapes copied as written", "1\ta\\nb\\\"\n", u"1\ta\\nb\\\"\r\n", 0},
        {"non-ASCII", "1\tdéjà \xE2\x98\xBA \xF0\x9F\x98\x80\n", u"1\tdéjà \u263A \U0001F600\r\n",
         0},
        {"U+FFFD written out is valid", "1\t\xEF\xBF\xBD\n", u"1\t\uFFFD\r\n", 0},
        {"lines without tab are warned about", "no tab\n1\tA\n  \n", u"no tab\r\n1\tA\r\n  \r\n",
         2},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LangCompileResult result = CompileLangSource(c.source);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.file, EncodeUtf16LeWithBom(c.expected));
        EXPECT_EQ(result.warnings.size(), c.warnings);
    }
}

TEST(CompileLangSource, RejectsBadInputWithItsLine) {
    const struct {
        const char* what;
        std::string source;
        std::string error;
    } cases[] = {
        {"cut sequence", "1\t\xC3\n", "line 1: invalid UTF-8"},
        {"stray byte on a later line", "1\tA\n2\t\xFF\n", "line 2: invalid UTF-8"},
        {"overlong form", "1\t\xC0\xAF\n", "line 1: invalid UTF-8"},
        {"encoded surrogate", "1\t\xED\xA0\x80\n", "line 1: invalid UTF-8"},
        {"invalid next to U+FFFD", "1\t\xEF\xBF\xBD\xFE\n", "line 1: invalid UTF-8"},
        {"NUL", "1\tA\n2\tB\0C\n"s, "line 2: NUL character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LangCompileResult result = CompileLangSource(c.source);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(CompileLangSource, RejectsOutputAboveLoaderLimit) {
    const std::string line = "1\t" + std::string(100000, 'x') + "\n";
    std::string source;
    // Each ASCII character becomes two bytes in UTF-16, so the loop stops once the source alone
    // would exceed the limit when doubled, and the added CRs and the mark only push the output
    // further over.
    while (source.size() * 2 <= kLangFileMaxBytes)
        source += line;
    const LangCompileResult result = CompileLangSource(source);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("exceed"), std::string::npos);
}

class LangRoundTripTest : public test::LangFileTest {};

TEST_F(LangRoundTripTest, CompiledFileLoads) {
    const LangCompileResult result =
        CompileLangSource("; comment\n2055\tFailed\\nto read \"%s\"\n0x808\tdéjà");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(LoadLangFile(WriteBytes("round.lang", result.file)), 0);
    EXPECT_EQ(GetLangText(2055), u"Failed\nto read \"%s\"");
    EXPECT_EQ(GetLangText(2056), u"déjà");
}

// The English file the build puts next to the programs.
TEST_F(LangRoundTripTest, BuiltEnglishFileLoads) {
    // PELION_TEST_LANG_DIR is a macro that names the directory where the build writes the language
    // files.
    ASSERT_EQ(LoadLangFile(std::filesystem::path(PELION_TEST_LANG_DIR) / "pelion.0409.lang"), 0);
    EXPECT_EQ(FormatLangText(2155, 12u, u"Headquarters North", u"Headquarters"),
              u"ID List No.12: the name \"Headquarters North\" was too long and was shortened "
              u"to \"Headquarters\".");
    EXPECT_EQ(GetLangText(2531), u"All");
    EXPECT_EQ(GetLangText(2539), u"Telephone");
    EXPECT_EQ(GetLangText(2109), u"ID_2109");
}

}  // namespace
}  // namespace pelion
