/*
 * Tests the language table that the program's texts come from. LoadLangFile reads a UTF-16LE file
 * that starts with a byte order mark into id and text entries in a table shared by the whole
 * process. GetLangText looks an id up and falls back to "ID_<id>". FormatLangText fills a
 * looked-up text through the safe formatter. LoadLanguageFiles loads the English file and then the
 * file of the language that SystemLanguageId picks. Loads merge into the table, so tests that load
 * several times call ResetLangTable between cases.
 */
#include "lang/LangText.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "LangTestSupport.h"
#include "text/Utf16Le.h"

namespace pelion {
namespace {

using namespace std::string_literals;
using test::Ascii;
using test::NoEntry;

class LangTextTest : public test::LangFileTest {};

// One file body: `present` lists ids with the text each must give, and every id in `absent` must
// give its NoEntry fallback.
struct ContentCase {
    const char* what;
    std::u16string content;  // file text after the byte order mark
    std::vector<std::pair<uint32_t, std::u16string>> present;
    std::vector<uint32_t> absent;
};

TEST_F(LangTextTest, ReadsEntriesByTable) {
    // Worked ids: 4294967298 is 2^32 + 2, so only the low 32 bits count and it becomes 2. The id
    // -1 becomes 0xFFFFFFFF. The id -99999999999 is clamped to the int32 minimum, which gives
    // 0x80000000 as unsigned.
    const std::vector<ContentCase> cases = {
        {"only the byte order mark", u"", {}, {0, 2055}},
        {"escaped line break", u"2055\tFailed\\nto read\n", {{2055, u"Failed\nto read"}}, {}},
        {"hex id", u"0x807\tX\n0X808\tY\n", {{2055, u"X"}, {2056, u"Y"}}, {}},
        {"further tabs belong to the text", u"2055\tA\tB\n", {{2055, u"A\tB"}}, {}},
        {"empty text", u"2055\t\n", {{2055, u""}}, {}},
        {"last line without line feed is lost", u"1\tkept\n2\tlost", {{1, u"kept"}}, {2}},
        {"comments", u";3\tno\n; 4\tno\n5\t;yes\n", {{5, u";yes"}}, {3, 4}},
        {"lines without tab", u"6 no tab\n\n7\tyes\n", {{7, u"yes"}}, {6, 0}},
        {"CR LF", u"1\tA\r\n2\tB\r\n", {{1, u"A"}, {2, u"B"}}, {}},
        {"only the CR before LF goes", u"1\tA\r\r\n2\tB\rC\n", {{1, u"A\r"}, {2, u"B\rC"}}, {}},
        {"later entry wins", u"1\tfirst\n1\tsecond\n", {{1, u"second"}}, {}},
        {"escapes",
         u"1\t"
         uR"(\"q\" \\ a\tb\rc \x end\)"
         u"\n2\t"
         uR"(\\n)"
         u"\n",
         {{1, u"\"q\" \\ a\tb\rc \\x end\\"}, {2, u"\\n"}},
         {}},
        {"NUL ends the text", u"1\tA\n\0002\tB\n"s, {{1, u"A"}}, {2}},
        {"non-ASCII text", u"1\t\u65E5\u672C\U0001F600\n", {{1, u"\u65E5\u672C\U0001F600"}}, {}},
        // Ids: decimal or hex, 64-bit wrap-around, then the C library reading.
        {"id followed by other characters", u"12abc\tT\n0x1fz\tU\n", {{12, u"T"}, {31, u"U"}}, {}},
        {"id above 32 bits keeps the low bits",
         u"4294967298\tW\n0x1FFFFFFFF\tH\n",
         {{2, u"W"}, {0xFFFFFFFF, u"H"}},
         {}},
        {"id beyond 64 bits wraps", u"99999999999999999999999\tO\n", {{4135583743u, u"O"}}, {}},
        {"0x without digits is 0", u"0x\tQ\n", {{0, u"Q"}}, {}},
        {"signed and spaced ids", u"-1\tM\n +7\tP\n", {{0xFFFFFFFF, u"M"}, {7, u"P"}}, {}},
        {"id below int32 saturates", u"-99999999999\tN\n", {{0x80000000, u"N"}}, {}},
        {"no number is id 0", u"abc\tZ\n", {{0, u"Z"}}, {}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, earlier cases would leak into later ones. For example, "only the CR
        // before LF goes" stores id 2, and "NUL ends the text" then expects id 2 to be absent.
        ResetLangTable();
        // A failed load stops the whole test, since the lookups after it would only repeat the
        // failure.
        ASSERT_EQ(LoadLangFile(WriteLang("case.lang", c.content)), 0);
        for (const auto& [id, text] : c.present)
            EXPECT_EQ(GetLangText(id), text) << "id " << id;
        for (const uint32_t id : c.absent)
            EXPECT_EQ(GetLangText(id), NoEntry(id)) << "id " << id;
    }
}

TEST_F(LangTextTest, OddTrailingByteIsIgnored) {
    // Only whole UTF-16 units are read: the stray last byte is dropped and the load still
    // succeeds.
    ASSERT_EQ(LoadLangFile(WriteBytes("odd.lang", EncodeUtf16LeWithBom(u"1\tA\n") + "\x42")), 0);
    EXPECT_EQ(GetLangText(1), u"A");
}

TEST_F(LangTextTest, RejectsFilesThatAreNotLanguageFiles) {
    const std::string entry = "2055\tX\n";
    // The same entry as UTF-16BE: a zero byte before each ASCII byte, after an FE FF mark. Only
    // the FF FE mark is accepted.
    std::string bigEndian = "\xFE\xFF";
    for (const char c : entry)
        bigEndian += {'\0', c};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"half a byte order mark", "\xFF"},
        {"big-endian", bigEndian},
        {"UTF-8 without byte order mark", entry},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + entry},
        {"UTF-16LE without byte order mark", EncodeUtf16Le(u"2055\tX\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadLangFile(WriteBytes("bad.lang", c.bytes)), kLangInvalidData);
        // The table is never reset in this loop, so this also shows that no rejected file, this
        // one or an earlier one, added anything.
        EXPECT_EQ(GetLangText(2055), NoEntry(2055));
    }
}

TEST_F(LangTextTest, SizeLimitIsTenMebibytes) {
    // The entry comes first; NUL padding after it ends the text without adding anything.
    const std::string head = EncodeUtf16LeWithBom(u"2055\tX\n");
    // atLimit is exactly kLangFileMaxBytes long. The NUL padding ends the text, so 2055 stays the
    // only entry.
    const std::string atLimit = head + std::string(kLangFileMaxBytes - head.size(), '\0');

    // The oversized file is tried first: had the limit file loaded first, 2055 would already be in
    // the table and this check would prove nothing.
    EXPECT_EQ(LoadLangFile(WriteBytes("over.lang", atLimit + '\0')), kLangInvalidData);
    EXPECT_EQ(GetLangText(2055), NoEntry(2055));

    EXPECT_EQ(LoadLangFile(WriteBytes("limit.lang", atLimit)), 0);
    EXPECT_EQ(GetLangText(2055), u"X");
}

TEST_F(LangTextTest, ReportsOpenAndReadErrors) {
    // Open and read failures come back as their errno value; opening a directory gives EISDIR.
    EXPECT_EQ(LoadLangFile(dir_ / "missing.lang"), ENOENT);
    EXPECT_EQ(LoadLangFile(dir_), EISDIR);
}

TEST_F(LangTextTest, LaterFileOverridesEarlierOne) {
    // Loading a second file replaces only the ids it contains; id 1, present only in a.lang,
    // survives.
    ASSERT_EQ(LoadLangFile(WriteLang("a.lang", u"1\tA1\n2\tA2\n")), 0);
    ASSERT_EQ(LoadLangFile(WriteLang("b.lang", u"2\tB2\n3\tB3\n")), 0);
    EXPECT_EQ(GetLangText(1), u"A1");
    EXPECT_EQ(GetLangText(2), u"B2");
    EXPECT_EQ(GetLangText(3), u"B3");
}

TEST_F(LangTextTest, ErrorTexts) {
    // The invalid-data code has its own text; an errno value gives the system's message for it.
    EXPECT_EQ(LangLoadErrorText(kLangInvalidData), u"The data is invalid.");
    EXPECT_EQ(LangLoadErrorText(ENOENT), u"No such file or directory");
}

TEST_F(LangTextTest, MissingEntryNamesTheId) {
    // The fallback covers the whole uint32 range, 0 and the largest value included.
    EXPECT_EQ(GetLangText(2055), u"ID_2055");
    EXPECT_EQ(GetLangText(0), u"ID_0");
    EXPECT_EQ(GetLangText(0xFFFFFFFF), u"ID_4294967295");
}

TEST_F(LangTextTest, FormatsWithTextFromFile) {
    ASSERT_EQ(LoadLangFile(WriteLang("f.lang",
                                     u"2155\tNo.%u: \"%s\" became \"%s\".\n"
                                     u"9\t%n%s%s%d%\n")),
              0);
    EXPECT_EQ(FormatLangText(2155, 12u, u"Long name", u"Long"),
              u"No.12: \"Long name\" became \"Long\".");
    // A hostile translation: %n takes the only argument, the rest get nothing.
    EXPECT_EQ(FormatLangText(9, u"a"), u"0%");
    // An id with no entry formats to its fallback name, and the argument is never used.
    EXPECT_EQ(FormatLangText(77, 1), u"ID_77");
}

TEST(LangFilePath, AppendsLowerCaseHexLanguageId) {
    // The id is written as four lower-case hex digits with zero padding (0x1 becomes "0001") and
    // appended to the whole path, even when a directory name contains a dot.
    EXPECT_EQ(LangFilePath("/opt/x/bin/pelion", 0x0409), "/opt/x/bin/pelion.0409.lang");
    EXPECT_EQ(LangFilePath("pelion", 0xABCD), "pelion.abcd.lang");
    EXPECT_EQ(LangFilePath("a.b/pelion", 0x1), "a.b/pelion.0001.lang");
}

TEST_F(LangTextTest, SystemLanguageIdFromEnvironment) {
    const struct {
        const char* value;
        uint16_t expected;
    } cases[] = {
        {"0411", 0x0411}, {"0x0411", 0x0411}, {"0X41d", 0x041D}, {"411", 0x0411},
        {"FFFF", 0xFFFF}, {"0", 0x0409},      {"zz", 0x0409},    {"10000", 0x0409},
        {"0x", 0x0409},   {"04 11", 0x0409},  {"-411", 0x0409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SetLangIdEnv(c.value);
        EXPECT_EQ(SystemLanguageId(), c.expected);
    }
}

TEST_F(LangTextTest, SystemLanguageIdFromDefaultLocale) {
    // The default ICU locale is process-wide, so it is saved here and set back after the loop.
    const std::string saved = uloc_getDefault();
    const struct {
        const char* locale;
        const char* env;  // empty counts as not set
        uint16_t expected;
    } cases[] = {
        {"ja_JP", nullptr, 0x0411},
        {"de_DE", "", 0x0407},
        {"en_US", nullptr, 0x0409},
    };
    // With PELION_LANGID unset or empty, the id comes from the default locale: ja_JP gives 0x0411,
    // de_DE gives 0x0407.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(c.locale, &status);
        ASSERT_TRUE(U_SUCCESS(status));
        SetLangIdEnv(c.env);
        EXPECT_EQ(SystemLanguageId(), c.expected);
    }
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(saved.c_str(), &status);
}

// Broken files hold bytes without a byte order mark, so loading them gives kLangInvalidData.
enum class FileState { Missing, Valid, Broken };

// English ("<path>.0409.lang") loads first, then the system file on top of it. So text 1 comes
// from Japanese when that file loads, and text 2 always comes from English. Missing files are not
// reported; invalid ones are reported through the callback. A broken English file does not stop
// the Japanese file from loading, and when the system language is 0409 the English file is read
// only once.
TEST_F(LangTextTest, StartUpLoadsEnglishThenSystemLanguage) {
    using Report = std::pair<std::string, int>;
    const struct {
        const char* what;
        const char* langId;
        FileState english;
        FileState japanese;
        std::u16string text1;
        std::u16string text2;
        std::vector<Report> reports;
    } cases[] = {
        {"system language over English",
         "0411",
         FileState::Valid,
         FileState::Valid,
         u"ja1",
         u"en2",
         {}},
        {"English when the system file is missing",
         "0411",
         FileState::Valid,
         FileState::Missing,
         u"en1",
         u"en2",
         {}},
        {"system file alone without English",
         "0411",
         FileState::Missing,
         FileState::Valid,
         u"ja1",
         NoEntry(2),
         {}},
        {"system file alone with broken English",
         "0411",
         FileState::Broken,
         FileState::Valid,
         u"ja1",
         NoEntry(2),
         {{"pelion.0409.lang", kLangInvalidData}}},
        {"broken system file keeps English",
         "0411",
         FileState::Valid,
         FileState::Broken,
         u"en1",
         u"en2",
         {{"pelion.0411.lang", kLangInvalidData}}},
        {"English system language", "0409", FileState::Valid, FileState::Valid, u"en1", u"en2", {}},
        {"broken English is reported once",
         "0409",
         FileState::Broken,
         FileState::Missing,
         NoEntry(1),
         NoEntry(2),
         {{"pelion.0409.lang", kLangInvalidData}}},
        {"no files", "0411", FileState::Missing, FileState::Missing, NoEntry(1), NoEntry(2), {}},
    };
    const auto place = [this](const std::string& name, FileState state, std::u16string_view text) {
        // All cases share dir_, so the file left by the previous case is removed first; a Missing
        // file is then simply not written.
        std::filesystem::remove(dir_ / name);
        if (state == FileState::Valid) WriteLang(name, text);
        if (state == FileState::Broken) WriteBytes(name, "not a language file");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reset so that texts from the previous case's files cannot satisfy this
        // case's expectations.
        ResetLangTable();
        SetLangIdEnv(c.langId);
        place("pelion.0409.lang", c.english, u"1\ten1\n2\ten2\n");
        place("pelion.0411.lang", c.japanese, u"1\tja1\n");

        std::vector<Report> reports;
        LoadLanguageFiles(dir_ / "pelion", [&](const std::filesystem::path& path, int code) {
            // Only the file name is kept, so the expected reports do not depend on the temporary
            // directory.
            reports.emplace_back(path.filename().string(), code);
        });
        EXPECT_EQ(GetLangText(1), c.text1);
        EXPECT_EQ(GetLangText(2), c.text2);
        EXPECT_EQ(reports, c.reports);
    }
}

}  // namespace
}  // namespace pelion
