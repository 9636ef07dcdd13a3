#include "document/IdListCsv.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "support/FileTest.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

using Records = std::vector<std::vector<std::u16string>>;

// The lines of an exported file (after its byte order mark), split at CR LF.
std::vector<std::u16string> ExportedLines(const fs::path& path) {
    const std::string bytes = test::ReadFileBytes(path);
    const std::u16string text = DecodeUtf16Le(std::string_view(bytes).substr(kUtf16LeBom.size()));
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// A fresh folder, an English-like language table with the type words and messages, and the
// ANSI code page fixed to 1252.
class CsvFileTest : public test::FileTest {
  protected:
    void SetUp() override {
        codePage_.Set("1252");
        ASSERT_EQ(language_.Load(u"2111\tThe ID list could not be read.\r\n"
                                 u"2155\tNo.%u: \"%s\" -> \"%s\"\r\n"
                                 u"2531\tAll\r\n"
                                 u"2533\tGroup\r\n"
                                 u"2535\tIndividual\r\n"
                                 u"2537\tTalk group\r\n"
                                 u"2539\tTelephone\r\n"),
                  0);
    }

    fs::path Write(const std::string& name, std::string_view bytes) const {
        return folder_.Write(name, bytes);
    }
};

// ---------------------------------------------------------------------------------------------
// SplitCsvLine

struct SplitCase {
    std::u16string line;
    bool trimQuoted;
    std::vector<std::u16string> fields;
};

class SplitCsvLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCsvLineTest, Fields) {
    const SplitCase& c = GetParam();
    std::vector<std::u16string> fields = {u"left over"};
    SplitCsvLine(c.line, fields, c.trimQuoted);
    EXPECT_EQ(fields, c.fields) << ToUtf8(c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCsvLineTest,
    ::testing::Values(
        SplitCase{u"", false, {u""}}, SplitCase{u"   ", false, {u""}},
        SplitCase{u"a,b,c", false, {u"a", u"b", u"c"}}, SplitCase{u"a,", false, {u"a", u""}},
        SplitCase{u",", false, {u"", u""}},
        // Unquoted fields lose ASCII white space at both ends, never inside.
        SplitCase{u"  a b  ,\tc\t, d\r", false, {u"a b", u"c", u"d"}},
        SplitCase{u"a\u3000,\u00a0b", false, {u"a\u3000", u"\u00a0b"}},
        SplitCase{u"x\"y\",z", false, {u"x\"y\"", u"z"}},
        // Quoted fields keep commas; "" is one quote.
        SplitCase{u"\"a,b\",c", false, {u"a,b", u"c"}},
        SplitCase{u"\"say \"\"hi\"\"\",x", false, {u"say \"hi\"", u"x"}},
        SplitCase{u"\"\"\"\",x", false, {u"\"", u"x"}}, SplitCase{u"\"\",\"\"", false, {u"", u""}},
        SplitCase{u"1,\"\",\"\",\"\",\"\"", false, {u"1", u"", u"", u"", u""}},
        // Without a closing quote the field runs to the end of the line.
        SplitCase{u"\"abc", false, {u"abc"}}, SplitCase{u"\"a,b", false, {u"a,b"}},
        SplitCase{u"\"ab\"\"", false, {u"ab\""}}, SplitCase{u"a,\"b", false, {u"a", u"b"}},
        // Text between the closing quote and the comma is dropped.
        SplitCase{u"\"a\"junk,b", false, {u"a", u"b"}}, SplitCase{u"\"a\"junk", false, {u"a"}},
        SplitCase{u"\"a\" \"b\",c", false, {u"a", u"c"}},
        // Spaces inside quotes stay unless trimQuoted; spaces outside always go.
        SplitCase{u"  \" a \"  ,  b  ", false, {u" a ", u"b"}},
        SplitCase{u"  \" a \"  ,  b  ", true, {u"a", u"b"}}, SplitCase{u"\"\t\"", true, {u""}}));

// ---------------------------------------------------------------------------------------------
// ReadCsvFile

struct ReadCase {
    std::string name;
    std::string bytes;
    Records records;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCsvFileTest : public CsvFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCsvFileTest, Records) {
    const ReadCase& c = GetParam();
    const fs::path path = Write("in.csv", c.bytes);
    Records records = {{u"earlier"}};
    ASSERT_EQ(ReadCsvFile(path, records), 0);
    Records expected = {{u"earlier"}};
    expected.insert(expected.end(), c.records.begin(), c.records.end());
    EXPECT_EQ(records, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCsvFileTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"Utf16WithBom",
                 EncodeUtf16LeWithBom(u"1,\"Individual\",\"00002\",\"\u30a2\u00e9\"\r\n2,x\r\n"),
                 {{u"1", u"Individual", u"00002", u"\u30a2\u00e9"}, {u"2", u"x"}}},
        // Without the mark the bytes are code page 1252 (E9 = e acute, 80 = euro sign).
        ReadCase{
            "AnsiWithoutBom", "1,\"\xE9t\xE9\",\x80\r\n", {{u"1", u"\u00e9t\u00e9", u"\u20ac"}}},
        ReadCase{"FinalLineWithoutCrLfIgnored", "a\r\nb", {{u"a"}}},
        ReadCase{"Utf16FinalLineWithoutCrLfIgnored", EncodeUtf16LeWithBom(u"a\r\nb"), {{u"a"}}},
        ReadCase{"LoneLfOrCrDoesNotEndLine", "a\nb\rc\r\n", {{u"a\nb\rc"}}},
        ReadCase{"SemicolonLinesSkipped", ";comment\r\na\r\n ;b\r\n", {{u"a"}, {u";b"}}},
        ReadCase{"EmptyLineGivesOneEmptyField", "\r\n\r\n", {{u""}, {u""}}},
        ReadCase{"QuotedFieldsNotTrimmed", "\" a \", b \r\n", {{u" a ", u"b"}}},
        ReadCase{"TextEndsAtZero", std::string("a\r\nb\0c\r\n", 8), {{u"a"}}},
        ReadCase{"Utf16TextEndsAtZero",
                 EncodeUtf16LeWithBom(std::u16string(u"a\r\n\0b\r\n", 7)),
                 {{u"a"}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CsvFileTest, ReadErrorsLeaveRecordsAlone) {
    Records records = {{u"kept"}};
    EXPECT_EQ(ReadCsvFile(dir_ / "missing.csv", records), ENOENT);
    EXPECT_NE(ReadCsvFile(dir_, records), 0);  // a folder
    setenv("PELION_ANSI_CODEPAGE", "99999", 1);
    EXPECT_EQ(ReadCsvFile(Write("ansi.csv", "a\r\n"), records), kCsvInvalidData);
    EXPECT_EQ(records, Records{{u"kept"}});
}

// ---------------------------------------------------------------------------------------------
// Export

std::u16string FreeLine(int entry) {
    const std::string number = std::to_string(entry);
    return std::u16string(number.begin(), number.end()) + u",\"\",\"\",\"\",\"\"";
}

TEST_F(CsvFileTest, ExportOfNewDocumentReplacesOldFileCompletely) {
    const fs::path path = Write("ids.csv", std::string(100000, 'x'));
    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, path);
    ASSERT_TRUE(result.ok) << ToUtf8(result.error);

    std::u16string expected;
    for (int entry = 1; entry <= kIdListEntries; ++entry)
        expected += FreeLine(entry) + u"\r\n";
    EXPECT_EQ(test::ReadFileBytes(path), EncodeUtf16LeWithBom(expected));
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"ids.csv"});
}

TEST_F(CsvFileTest, ExportWritesTypeWordValueAndEscapedTexts) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    ASSERT_EQ(doc.SetId(0, 0, u"12"), 1);
    ASSERT_EQ(doc.SetName(0, 0, u"A\"B\""), 1);
    ASSERT_EQ(doc.SetYomi(0, 0, u"\"y\""), 1);
    ASSERT_EQ(doc.SetIdType(0, 1, u"group"), 1);
    ASSERT_EQ(doc.SetIdType(0, 2, u"user_group"), 1);
    ASSERT_EQ(doc.SetName(0, 2, u"Team, north"), 1);
    ASSERT_EQ(doc.SetIdType(0, 499, u"tel"), 1);
    ASSERT_EQ(doc.SetId(0, 499, u"7"), 1);
    ASSERT_EQ(doc.SetNumber(0, 499, u"0123#*"), 1);
    ASSERT_EQ(doc.SetName(0, 3, u"free entry keeps nothing"), 1);

    const fs::path path = dir_ / "ids.csv";
    ASSERT_TRUE(ExportIdList(doc, path).ok);
    const std::vector<std::u16string> lines = ExportedLines(path);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[0], u"1,\"Individual\",\"00012\",\"A\"\"B\"\"\",\"\"\"y\"\"\"");
    EXPECT_EQ(lines[1], u"2,\"Group\",\"00001\",\"00001\",\"\"");
    EXPECT_EQ(lines[2], u"3,\"Talk group\",\"00001\",\"Team, north\",\"\"");
    EXPECT_EQ(lines[3], FreeLine(4));
    EXPECT_EQ(lines[499], u"500,\"Telephone\",\"0123#*\",\"00001\",\"\"");
}

TEST_F(CsvFileTest, ExportThenImportGivesTheSameList) {
    CloneSoftDoc source;
    struct Entry {
        int index;
        std::u16string type, id, number, name, yomi;
    };
    const std::vector<Entry> entries = {
        {0, u"indi", u"00012", u"", u"A\"B\"", u"ab"},
        {1, u"group", u"60000", u"", u" spaced ", u"\"q\""},
        {2, u"user_group", u"00003", u"", u"a,b", u""},
        {3, u"tel", u"00001", u"0123#*", u"\u7530\u4e2d", u"\uff80\uff85\uff76"},
        {499, u"indi", u"00500", u"", u"\"", u"z"},
    };
    for (const Entry& e : entries) {
        ASSERT_EQ(source.SetIdType(0, e.index, e.type), 1);
        ASSERT_EQ(source.SetId(0, e.index, e.id), 1);
        ASSERT_EQ(source.SetNumber(0, e.index, e.number), 1);
        ASSERT_EQ(source.SetName(0, e.index, e.name), 1);
        ASSERT_EQ(source.SetYomi(0, e.index, e.yomi), 1);
    }
    const fs::path path = dir_ / "ids.csv";
    ASSERT_TRUE(ExportIdList(source, path).ok);

    CloneSoftDoc target;
    const CsvImportResult result = ImportIdList(target, path);
    ASSERT_EQ(result.error, 0);
    EXPECT_TRUE(result.warnings.empty());
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(target.GetIdType(0, entry), source.GetIdType(0, entry));
        EXPECT_EQ(target.GetId(0, entry), source.GetId(0, entry));
        EXPECT_EQ(target.GetNumber(0, entry), source.GetNumber(0, entry));
        EXPECT_EQ(target.GetName(0, entry), source.GetName(0, entry));
        EXPECT_EQ(target.GetYomi(0, entry), source.GetYomi(0, entry));
    }
}

// An export that cannot complete reports the system's reason and leaves the folder as it was.
struct ExportFailureCase {
    std::string name;
    // Prepares the folder and returns the target path.
    fs::path (*prepare)(const fs::path& dir);
    bool needsAccessChecks;  // permission bits do not stop the superuser
};

void PrintTo(const ExportFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvExportFailureTest : public CsvFileTest,
                             public ::testing::WithParamInterface<ExportFailureCase> {};

TEST_P(CsvExportFailureTest, ReportsReasonAndKeepsOldFile) {
    const ExportFailureCase& c = GetParam();
    if (c.needsAccessChecks) {
        PELION_SKIP_AS_SUPERUSER();
    }
    Write("old.csv", "old content");
    const fs::path target = c.prepare(dir_);
    const std::vector<std::string> before = test::FolderListing(dir_);

    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, target);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.code);
    EXPECT_EQ(result.error, FromUtf8(target.string()) + u": " + FromUtf8(result.code.message()));
    EXPECT_EQ(test::ReadFileBytes(dir_ / "old.csv"), "old content");
    EXPECT_EQ(test::FolderListing(dir_), before) << "temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvExportFailureTest,
    ::testing::Values(
        ExportFailureCase{"FolderMissing",
                          [](const fs::path& dir) { return dir / "no such folder" / "ids.csv"; },
                          false},
        ExportFailureCase{"FolderIsAFile",
                          [](const fs::path& dir) { return dir / "old.csv" / "x"; }, false},
        ExportFailureCase{"TargetIsAFolder",
                          [](const fs::path& dir) {
                              fs::create_directory(dir / "ids.csv");
                              return dir / "ids.csv";
                          },
                          false}),
    [](const auto& info) { return info.param.name; });
// Permission bits stop everybody but the superuser: run again as an unprivileged user in CI.
INSTANTIATE_TEST_SUITE_P(
    Unprivileged, CsvExportFailureTest,
    ::testing::Values(ExportFailureCase{"TargetReadOnly",
                                        [](const fs::path& dir) {
                                            fs::permissions(dir / "old.csv", fs::perms::owner_read);
                                            return dir / "old.csv";
                                        },
                                        true},
                      ExportFailureCase{"FolderNotWritable",
                                        [](const fs::path& dir) {
                                            fs::permissions(
                                                dir, fs::perms::owner_read | fs::perms::owner_exec);
                                            return dir / "old.csv";
                                        },
                                        true}),
    [](const auto& info) { return info.param.name; });

// The file size limit makes the write itself fail after the temporary file exists (the way a
// full disk would): the old file must survive and the partial file must go.
TEST_F(CsvFileTest, ExportFailingWhileWritingKeepsOldFile) {
    const fs::path path = Write("ids.csv", "old content");
    const std::vector<std::string> before = test::FolderListing(dir_);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;  // the export needs about 20 000 bytes
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, std::errc::file_too_large);
    EXPECT_EQ(test::ReadFileBytes(path), "old content");
    EXPECT_EQ(test::FolderListing(dir_), before) << "temporary file left behind";
}

// ---------------------------------------------------------------------------------------------
// Import

struct EntryState {
    int number;  // 1-based
    std::u16string type, id, phone, name, yomi;
};

EntryState DefaultEntry(int number) {
    return {number, u"", u"00001", u"", u"00001", u""};
}

struct ImportCase {
    std::string name;
    std::u16string csv;  // written as UTF-16 with mark
    std::vector<EntryState> entries;
    std::vector<std::u16string> warnings;
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvImportTest : public CsvFileTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CsvImportTest, EntriesAndWarnings) {
    const ImportCase& c = GetParam();
    const fs::path path = Write("in.csv", EncodeUtf16LeWithBom(c.csv));
    CloneSoftDoc doc;
    // An entry the file does not mention must end up free: the import replaces the list.
    ASSERT_EQ(doc.SetIdType(0, 9, u"indi"), 1);
    ASSERT_EQ(doc.SetName(0, 9, u"before"), 1);
    test::RecordingView view;
    doc.AddObserver(&view);

    const CsvImportResult result = ImportIdList(doc, path);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(result.warnings, c.warnings);
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HintConfigurationRead);
    EXPECT_TRUE(view.updates[0].hasWarningList);
    EXPECT_EQ(view.updates[0].lines, c.warnings);

    std::vector<EntryState> expected = c.entries;
    expected.push_back(DefaultEntry(10));
    for (const EntryState& e : expected) {
        SCOPED_TRACE(e.number);
        const int i = e.number - 1;
        EXPECT_EQ(doc.GetIdType(0, i), e.type);
        EXPECT_EQ(doc.GetId(0, i), e.id);
        EXPECT_EQ(doc.GetNumber(0, i), e.phone);
        EXPECT_EQ(doc.GetName(0, i), e.name);
        EXPECT_EQ(doc.GetYomi(0, i), e.yomi);
    }
}

const std::u16string kName40(40, u'N');
const std::u16string kName32(32, u'N');
const std::u16string kWide17(17, u'\u30a2');  // 34 bytes
const std::u16string kWide16(16, u'\u30a2');

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportTest,
    ::testing::Values(ImportCase{"AllTypes",
                                 u"1,\"Individual\",\"12\",\"Ann\",\"ann\"\r\n"
                                 u"2,\"Group\",\"00020\",\"Crew\"\r\n"
                                 u"3,\"Talk group\",\"3\",\"Talk\"\r\n"
                                 u"500,\"Telephone\",\"0123#*\",\"Office\",\"\"\r\n",
                                 {{1, u"indi", u"00012", u"", u"Ann", u"ann"},
                                  {2, u"group", u"00020", u"", u"Crew", u""},
                                  {3, u"user_group", u"00003", u"", u"Talk", u""},
                                  {500, u"tel", u"00001", u"0123#*", u"Office", u""}},
                                 {}},
                      ImportCase{"UnquotedFieldsWithSpaces",
                                 u" 4 ,  Individual  , 7 , Dan \r\n",
                                 {{4, u"indi", u"00007", u"", u"Dan", u""}},
                                 {}},
                      ImportCase{"EntryNumberReadLikeAtoi",
                                 u"7th,\"Individual\",\"1\",\"Seven\"\r\n",
                                 {{7, u"indi", u"00001", u"", u"Seven", u""}},
                                 {}},
                      ImportCase{
                          "RecordsIgnored",
                          u"5,\"Individual\",\"12\"\r\n"            // fewer than 4 fields
                          u"0,\"Individual\",\"12\",\"Zero\"\r\n"   // entry number out of range
                          u"501,\"Individual\",\"12\",\"Big\"\r\n"  //
                          u"-1,\"Individual\",\"12\",\"Neg\"\r\n"   //
                          u"x,\"Individual\",\"12\",\"None\"\r\n"   //
                          u"5,\"individual\",\"12\",\"Case\"\r\n"   // type word compared exactly
                          u"5,\" Individual \",\"12\",\"Pad\"\r\n"  // quoted spaces are kept
                          u"5,\"Einzelteilnehmer\",\"12\",\"Ger\"\r\n"  // another language's word
                          u"5,\"indi\",\"12\",\"Key\"\r\n",  // the keyword is not the word
                          {DefaultEntry(1), DefaultEntry(5), DefaultEntry(500)},
                          {}},
                      ImportCase{"LongNameCutWithOneWarning",
                                 u"12,\"Individual\",\"5\",\"" + kName40 + u"\"\r\n",
                                 {{12, u"indi", u"00005", u"", kName32, u""}},
                                 {u"No.12: \"" + kName40 + u"\" -> \"" + kName32 + u"\""}},
                      ImportCase{"NameCutByBytes",
                                 u"1,\"Group\",\"1\",\"" + kWide16 + u"\"\r\n" +
                                     u"2,\"Group\",\"1\",\"" + kWide17 + u"\"\r\n",
                                 {{1, u"group", u"00001", u"", kWide16, u""},
                                  {2, u"group", u"00001", u"", kWide16, u""}},
                                 {u"No.2: \"" + kWide17 + u"\" -> \"" + kWide16 + u"\""}},
                      ImportCase{"InvalidEntriesReset",
                                 u"1,\"Individual\",\"5\",\"\"\r\n"         // empty name
                                 u"2,\"Individual\",\"0\",\"Zero\"\r\n"     // id below range
                                 u"3,\"Individual\",\"60001\",\"Big\"\r\n"  // id above range
                                 u"4,\"Telephone\",\"12-3\",\"Dash\"\r\n"   // bad dial number
                                 u"5,\"Individual\",\"x\",\"" +
                                     kName40 + u"\"\r\n",  // no warning when reset
                                 {DefaultEntry(1), DefaultEntry(2), DefaultEntry(3),
                                  DefaultEntry(4), DefaultEntry(5)},
                                 {}},
                      ImportCase{"RejectedYomiKeepsEntry",
                                 u"6,\"Individual\",\"6\",\"Kanji\",\"\u6f22\"\r\n"
                                 u"7,\"Individual\",\"7\",\"Wide\",\"\u30a2\"\r\n",
                                 {{6, u"indi", u"00006", u"", u"Kanji", u""},
                                  {7, u"indi", u"00007", u"", u"Wide", u"\uff71"}},
                                 {}},
                      ImportCase{"TelLeavesIdAtDefault",
                                 u"8,\"Telephone\",\"\",\"No number\"\r\n",
                                 {{8, u"tel", u"00001", u"", u"No number", u""}},
                                 {}},
                      ImportCase{"LaterRecordWins",
                                 u"2,\"Individual\",\"10\",\"Ann\",\"ann\"\r\n"
                                 u"2,\"Group\",\"20\",\"Bea\",\"bea\"\r\n",
                                 {{2, u"group", u"00020", u"", u"Bea", u"bea"}},
                                 {}},
                      ImportCase{"InvalidLaterRecordResetsEntry",
                                 u"2,\"Individual\",\"10\",\"Ann\",\"ann\"\r\n"
                                 u"2,\"Individual\",\"10\",\"\",\"ann\"\r\n",
                                 {DefaultEntry(2)},
                                 {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CsvFileTest, ImportReadErrorLeavesDocumentAndViewsAlone) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    test::RecordingView view;
    doc.AddObserver(&view);

    const CsvImportResult result = ImportIdList(doc, dir_ / "missing.csv");
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.errorText, u"The ID list could not be read.");
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(doc.GetIdType(0, 0), u"indi");
    EXPECT_TRUE(view.updates.empty());
}

}  // namespace
}  // namespace pelion
