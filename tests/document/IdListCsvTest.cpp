/*
 * Tests the ID list CSV layer: splitting one line into fields, reading a file in any of its
 * encodings into numbered records, exporting a document's list, and importing it back. File tests
 * work in the fresh folder dir_ from test::FileTest. CsvFileTest adds a language table and a fixed
 * ANSI code page, so warnings and decoded bytes are predictable. Export tests check the exact
 * bytes or lines written, and failure tests check that the old file and the folder listing stay as
 * they were. Import tests compare each named entry's stored fields and the warning lines, both in
 * the result and as seen by an observing view.
 */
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

using Records = std::vector<CsvRecord>;

// The lines of an exported file (after its byte order mark), split at CR LF.
std::vector<std::u16string> ExportedLines(const fs::path& path) {
    // The byte order mark is cut off by its size before decoding, so the first returned line
    // starts with the first field, not with the mark.
    const std::string bytes = test::ReadFileBytes(path);
    const std::u16string text = DecodeUtf16Le(std::string_view(bytes).substr(kUtf16LeBom.size()));
    std::vector<std::u16string> lines;
    size_t start = 0;
    // Each pass finds the next CR LF from start, keeps the text before it, and moves start past
    // its two code units. For example, "a\r\nb\r\n" gives "a", then start 3 gives "b", then start
    // 6. A lone LF or CR stays inside a line.
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop, start is just past the last CR LF, so it equals the size only when the text
    // ends with CR LF. Any text after that is not returned, and this check reports it.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// A fresh folder, an English-like language table with the type words and messages, and the
// ANSI code page fixed to 1252.
class CsvFileTest : public test::FileTest {
  protected:
    // Every other test in this class relies on this setup. Bytes without a mark decode as code
    // page 1252, unless a test changes it.
    void SetUp() override {
        codePage_.Set("1252");
        // Each row is a number, a TAB and a text, ended by CR LF, and 0 means the table loaded.
        // The %u and %s slots are filled by the import's warnings. For example, "L%u: %u fields"
        // becomes "L1: 3 fields" for a first line with three fields. The five type words are the
        // display texts that export writes and import accepts.
        ASSERT_EQ(language_.Load(u"2111\tThe ID list could not be read.\r\n"
                                 u"2155\tNo.%u: \"%s\" -> \"%s\"\r\n"
                                 u"2531\tAll\r\n"
                                 u"2533\tGroup\r\n"
                                 u"2535\tIndividual\r\n"
                                 u"2537\tTalk group\r\n"
                                 u"2539\tTelephone\r\n"
                                 u"5004\t%u-%u\r\n"
                                 u"5013\tdial %u\r\n"
                                 u"5014\treading %u\r\n"
                                 u"5030\tL%u: %u fields\r\n"
                                 u"5031\tL%u: number %s\r\n"
                                 u"5032\tL%u: No.%u type %s not in %s\r\n"
                                 u"5033\tL%u: No.%u no name\r\n"
                                 u"5034\tL%u: No.%u %s=%s refused (%s)\r\n"
                                 u"5035\tL%u: No.%u %s=%s no reading (%s)\r\n"
                                 u"5036\tL%u: No.%u again, was L%u\r\n"
                                 u"5037\tNothing to import.\r\n"),
                  0);
    }

    // The tests later read the written file back as dir_ / name, so the file is created inside
    // dir_ and counts in its folder listing.
    fs::path Write(const std::string& name, std::string_view bytes) const {
        return folder_.Write(name, bytes);
    }
};

// ---------------------------------------------------------------------------------------------
// SplitCsvLine

struct SplitCase {
    // Input line handed to SplitCsvLine.
    std::u16string line;
    // Whether spaces inside quotes are removed too; unquoted fields are trimmed either way.
    bool trimQuoted;
    // Expected fields, in order.
    std::vector<std::u16string> fields;
};

class SplitCsvLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCsvLineTest, Fields) {
    const SplitCase& c = GetParam();
    // The vector starts with a stale field, so an exact match proves SplitCsvLine replaces the
    // contents instead of appending to them.
    std::vector<std::u16string> fields = {u"left over"};
    SplitCsvLine(c.line, fields, c.trimQuoted);
    // The line is converted to UTF-8 only for the failure message.
    EXPECT_EQ(fields, c.fields) << ToUtf8(c.line);
}

// Traced examples: "a," gives "a" and an empty last field, and "   " trims to a single empty
// field. The full-width space U+3000 and the no-break space U+00A0 survive, because only ASCII
// white space is trimmed. A quote that does not open a field, as in x"y", is kept as an ordinary
// character.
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
    // Test name, used by PrintTo and the name generator.
    std::string name;
    // Raw file bytes, mark included where the case has one.
    std::string bytes;
    // Expected pairs of 1-based file line number and fields, appended after the pre-filled record.
    Records records;
};

// Makes gtest print only the name, not the raw bytes, which may hold zeros and non-ASCII.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCsvFileTest : public CsvFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCsvFileTest, Records) {
    const ReadCase& c = GetParam();
    const fs::path path = Write("in.csv", c.bytes);
    Records records = {{9, {u"earlier"}}};
    // 0 is success; the error cases further down return an errno value or kCsvInvalidData.
    ASSERT_EQ(ReadCsvFile(path, records), 0);
    Records expected = {{9, {u"earlier"}}};
    expected.insert(expected.end(), c.records.begin(), c.records.end());
    EXPECT_EQ(records, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCsvFileTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"Utf16WithBom",
                 EncodeUtf16LeWithBom(u"1,\"Individual\",\"00002\",\"\u30a2\u00e9\"\r\n2,x\r\n"),
                 {{1, {u"1", u"Individual", u"00002", u"\u30a2\u00e9"}}, {2, {u"2", u"x"}}}},
        // Without a mark and with the code page given, the bytes are code page 1252 (E9 = e
        // acute, 80 = euro sign).
        ReadCase{"AnsiWithoutBom",
                 "1,\"\xE9t\xE9\",\x80\r\n",
                 {{1, {u"1", u"\u00e9t\u00e9", u"\u20ac"}}}},
        ReadCase{"Utf8WithBom",
                 "\xEF\xBB\xBF"
                 "1,\"\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\"\r\n",
                 {{1, {u"1", u"\u5c71\u7530 \u592a\u90ce"}}}},
        // Python's csv module ends lines with CR LF, editors often with LF; the last line may
        // have no end at all.
        ReadCase{"FinalLineWithoutLineEnd", "a\r\nb", {{1, {u"a"}}, {2, {u"b"}}}},
        ReadCase{"Utf16FinalLineWithoutLineEnd",
                 EncodeUtf16LeWithBom(u"a\r\nb"),
                 {{1, {u"a"}}, {2, {u"b"}}}},
        ReadCase{"LfAndCrEndLines",
                 "a\nb\rc\r\nd",
                 {{1, {u"a"}}, {2, {u"b"}}, {3, {u"c"}}, {4, {u"d"}}}},
        ReadCase{"SemicolonLinesSkipped", ";comment\r\na\r\n ;b\r\n", {{2, {u"a"}}, {3, {u";b"}}}},
        ReadCase{"BlankLinesSkipped", "\r\n \t\r\n\n1\r\n", {{4, {u"1"}}}},
        ReadCase{"QuotedFieldsNotTrimmed", "\" a \", b \r\n", {{1, {u" a ", u"b"}}}},
        ReadCase{"TextEndsAtZero", std::string("a\r\nb\0c\r\n", 8), {{1, {u"a"}}, {2, {u"b"}}}},
        ReadCase{"Utf16TextEndsAtZero",
                 EncodeUtf16LeWithBom(std::u16string(u"a\r\n\0b\r\n", 7)),
                 {{1, {u"a"}}}}),
    [](const auto& info) { return info.param.name; });

// Three failures, each of which must leave the vector exactly as it came in.
TEST_F(CsvFileTest, ReadErrorsLeaveRecordsAlone) {
    Records records = {{1, {u"kept"}}};
    EXPECT_EQ(ReadCsvFile(dir_ / "missing.csv", records), ENOENT);
    // A folder cannot be read as a file; only a non-zero result is required here, not a particular
    // errno.
    EXPECT_NE(ReadCsvFile(dir_, records), 0);  // a folder
    // Sets a code page value that the reader refuses, as the kCsvInvalidData expectation shows,
    // for a file without a mark.
    setenv("PELION_ANSI_CODEPAGE", "99999", 1);
    EXPECT_EQ(ReadCsvFile(Write("ansi.csv", "a\r\n"), records), kCsvInvalidData);
    EXPECT_EQ(records, (Records{{1, {u"kept"}}}));
}

// ---------------------------------------------------------------------------------------------
// Export

std::u16string FreeLine(int entry) {
    // The number's digits are ASCII, so each char widens to one UTF-16 unit. For example,
    // FreeLine(4) gives 4,"","","","" — the form a free entry is exported in.
    const std::string number = std::to_string(entry);
    return std::u16string(number.begin(), number.end()) + u",\"\",\"\",\"\",\"\"";
}

TEST_F(CsvFileTest, ExportOfNewDocumentReplacesOldFileCompletely) {
    // The old file is 100000 bytes, far longer than the export. A byte-exact comparison then
    // proves that no tail of the old content survives the replacement.
    const fs::path path = Write("ids.csv", std::string(100000, 'x'));
    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, path);
    ASSERT_TRUE(result.ok) << ToUtf8(result.error);

    std::u16string expected;
    // A new document has only free entries, so the expected text is one free line per entry from 1
    // to kIdListEntries, each ended by CR LF.
    for (int entry = 1; entry <= kIdListEntries; ++entry)
        expected += FreeLine(entry) + u"\r\n";
    EXPECT_EQ(test::ReadFileBytes(path), EncodeUtf16LeWithBom(expected));
    // Only the target remains, so any temporary file used during the write is gone.
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"ids.csv"});
}

TEST_F(CsvFileTest, ExportWritesTypeWordValueAndEscapedTexts) {
    CloneSoftDoc doc;
    // Stored type keys such as "indi" come out as the language table's words, here "Individual".
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    // The id "12" is exported zero-padded to five digits, "00012".
    ASSERT_EQ(doc.SetId(0, 0, u"12"), 1);
    // Quotes inside a text are doubled on export, so A"B" becomes "A""B""" in the line.
    ASSERT_EQ(doc.SetName(0, 0, u"A\"B\""), 1);
    ASSERT_EQ(doc.SetYomi(0, 0, u"\"y\""), 1);
    // Entries 2 and 3 get only a type, so their id and name keep the defaults "00001" that the
    // expected lines show.
    ASSERT_EQ(doc.SetIdType(0, 1, u"group"), 1);
    ASSERT_EQ(doc.SetIdType(0, 2, u"user_group"), 1);
    ASSERT_EQ(doc.SetName(0, 2, u"Team, north"), 1);
    // For a telephone entry, the dial number goes in the third field, where other types have their
    // id.
    ASSERT_EQ(doc.SetIdType(0, 499, u"tel"), 1);
    ASSERT_EQ(doc.SetId(0, 499, u"7"), 1);
    ASSERT_EQ(doc.SetNumber(0, 499, u"0123#*"), 1);
    // Entry 4 has a name but no type, so it is still exported as a free line and the name is lost.
    ASSERT_EQ(doc.SetName(0, 3, u"free entry keeps nothing"), 1);

    const fs::path path = dir_ / "ids.csv";
    ASSERT_TRUE(ExportIdList(doc, path).ok);
    const std::vector<std::u16string> lines = ExportedLines(path);
    // One line per entry, free entries included; index 499 holds entry 500.
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[0], u"1,\"Individual\",\"00012\",\"A\"\"B\"\"\",\"\"\"y\"\"\"");
    EXPECT_EQ(lines[1], u"2,\"Group\",\"00001\",\"00001\",\"\"");
    EXPECT_EQ(lines[2], u"3,\"Talk group\",\"00001\",\"Team, north\",\"\"");
    EXPECT_EQ(lines[3], FreeLine(4));
    EXPECT_EQ(lines[499], u"500,\"Telephone\",\"0123#*\",\"00001\",\"\"");
}

// The entries exercise the quoting rules: quotes, a comma, spaces inside quotes, and a quoted
// reading. They also cover the highest id 60000, a telephone number with # and *, wide and
// half-width text, and the last entry.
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
    // Error 0 and no warnings mean every exported line was accepted as written.
    ASSERT_EQ(result.error, 0);
    EXPECT_TRUE(result.warnings.empty());
    // All entries are compared, not just the five that were set, so free entries must come back
    // free as well.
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
    // Case name for the gtest output.
    std::string name;
    // Prepares the folder and returns the target path.
    fs::path (*prepare)(const fs::path& dir);
    // True cases are skipped for the superuser.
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
    // old.csv exists in every case, so each one can check that it keeps its content.
    Write("old.csv", "old content");
    const fs::path target = c.prepare(dir_);
    // Snapshot taken after prepare, so anything prepare created, such as the ids.csv folder, is
    // already part of the expected listing.
    const std::vector<std::string> before = test::FolderListing(dir_);

    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, target);
    // Owner rights on the folder are restored straight after the export. This undoes
    // FolderNotWritable before the checks and before the folder is removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.code);
    // The message is the target path, ": ", and the system's text for the returned code, all as
    // UTF-16.
    EXPECT_EQ(result.error, FromUtf8(target.string()) + u": " + FromUtf8(result.code.message()));
    EXPECT_EQ(test::ReadFileBytes(dir_ / "old.csv"), "old content");
    // An unchanged listing shows that nothing new was left in the folder after the failure.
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
                              // A folder at the target path cannot be replaced by a file, so the
                              // export must fail.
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
                                            // With only owner read left, the owner may not write
                                            // old.csv, even though the folder itself stays
                                            // writable.
                                            fs::permissions(dir / "old.csv", fs::perms::owner_read);
                                            return dir / "old.csv";
                                        },
                                        true},
                      ExportFailureCase{"FolderNotWritable",
                                        [](const fs::path& dir) {
                                            // Read and execute without write: files inside stay
                                            // readable, but no new file can be created in the
                                            // folder.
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
    // Saved so the original limit can be put back even when it is unlimited.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;  // the export needs about 20 000 bytes
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process by default.
    // Ignoring it makes the write return an error instead (EFBIG, checked as file_too_large).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit is set after old.csv was written, so only the export's own writes meet it.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    CloneSoftDoc doc;
    const CsvExportResult result = ExportIdList(doc, path);
    // Limit and handler are restored before any expectation, so gtest's own output is not cut
    // short and later tests run normally.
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
    // Entry number as written in the file; the checks subtract 1 for the document's 0-based index.
    int number;  // 1-based
    // Expected stored values: type key, five-digit id, dial number, name and reading.
    std::u16string type, id, phone, name, yomi;
};

// A free entry as the document reports it: empty type, number and reading, with id and name both
// "00001".
EntryState DefaultEntry(int number) {
    return {number, u"", u"00001", u"", u"00001", u""};
}

struct ImportCase {
    // Case name for the gtest output.
    std::string name;
    // Encoded with EncodeUtf16LeWithBom before being written.
    std::u16string csv;  // written as UTF-16 with mark
    // Only these entries and entry 10 are checked.
    std::vector<EntryState> entries;
    // Expected warnings in the order the import reports them.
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
    // Exactly one update is sent per successful import. It carries the same warning list as the
    // result, even when that list is empty.
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HintConfigurationRead);
    EXPECT_TRUE(view.updates[0].hasWarningList);
    EXPECT_EQ(view.updates[0].lines, c.warnings);

    std::vector<EntryState> expected = c.entries;
    expected.push_back(DefaultEntry(10));
    for (const EntryState& e : expected) {
        SCOPED_TRACE(e.number);
        // Entry numbers are 1-based; the document's getters take the 0-based index.
        const int i = e.number - 1;
        EXPECT_EQ(doc.GetIdType(0, i), e.type);
        EXPECT_EQ(doc.GetId(0, i), e.id);
        EXPECT_EQ(doc.GetNumber(0, i), e.phone);
        EXPECT_EQ(doc.GetName(0, i), e.name);
        EXPECT_EQ(doc.GetYomi(0, i), e.yomi);
    }
}

// Longer than the name limit; kName32 is what remains after the cut.
const std::u16string kName40(40, u'N');
const std::u16string kName32(32, u'N');
// Each U+30A2 counts two bytes: 17 of them make 34 bytes, over the limit, so the name is cut to 16
// characters, or 32 bytes. The cases show that the name limit is counted in bytes.
const std::u16string kWide17(17, u'\u30a2');  // 34 bytes
const std::u16string kWide16(16, u'\u30a2');

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportTest,
    ::testing::Values(
        ImportCase{"AllTypes",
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
            "RecordsSkippedWithAWord",
            u"5,\"Individual\",\"12\"\r\n"                // fewer than 4 fields
            u"0,\"Individual\",\"12\",\"Zero\"\r\n"       // entry number out of range
            u"501,\"Individual\",\"12\",\"Big\"\r\n"      //
            u"-1,\"Individual\",\"12\",\"Neg\"\r\n"       //
            u"x,\"Individual\",\"12\",\"None\"\r\n"       // only a first line is a header
            u"5,\"individual\",\"12\",\"Case\"\r\n"       // type word compared exactly
            u"5,\" Individual \",\"12\",\"Pad\"\r\n"      // quoted spaces are kept
            u"5,\"Einzelteilnehmer\",\"12\",\"Ger\"\r\n"  // not a shipped language
            u"6,\"indi\",\"12\",\"Key\"\r\n",             // the stored type is taken too
            {DefaultEntry(1),
             DefaultEntry(5),
             {6, u"indi", u"00012", u"", u"Key", u""},
             DefaultEntry(500)},
            {u"L1: 3 fields", u"L2: number 0", u"L3: number 501", u"L4: number -1", u"L5: number x",
             u"L6: No.5 type individual not in Individual, Group, Talk group, Telephone",
             u"L7: No.5 type  Individual  not in Individual, Group, Talk group, Telephone",
             u"L8: No.5 type Einzelteilnehmer not in Individual, Group, Talk group, "
             u"Telephone"}},
        ImportCase{"HeaderLineSkipped",
                   u"No.,Type,ID,Name,Reading\r\n3,Group,7,Crew,\r\n",
                   {{3, u"group", u"00007", u"", u"Crew", u""}},
                   {}},
        ImportCase{"LongNameCutWithOneWarning",
                   u"12,\"Individual\",\"5\",\"" + kName40 + u"\"\r\n",
                   {{12, u"indi", u"00005", u"", kName32, u""}},
                   {u"No.12: \"" + kName40 + u"\" -> \"" + kName32 + u"\""}},
        ImportCase{"NameCutByBytes",
                   u"1,\"Group\",\"1\",\"" + kWide16 + u"\"\r\n" + u"2,\"Group\",\"1\",\"" +
                       kWide17 + u"\"\r\n",
                   {{1, u"group", u"00001", u"", kWide16, u""},
                    {2, u"group", u"00001", u"", kWide16, u""}},
                   {u"No.2: \"" + kWide17 + u"\" -> \"" + kWide16 + u"\""}},
        ImportCase{
            "RefusedEntriesLeftFreeWithAWord",
            u"1,\"Individual\",\"5\",\"\"\r\n"         // empty name
            u"2,\"Individual\",\"0\",\"Zero\"\r\n"     // id below range
            u"3,\"Individual\",\"60001\",\"Big\"\r\n"  // id above range
            u"4,\"Telephone\",\"12-3\",\"Dash\"\r\n"   // bad dial number
            u"5,\"Individual\",\"x\",\"" +
                kName40 + u"\"\r\n",
            {DefaultEntry(1), DefaultEntry(2), DefaultEntry(3), DefaultEntry(4), DefaultEntry(5)},
            {u"L1: No.1 no name", u"L2: No.2 id=0 refused (1-60000)",
             u"L3: No.3 id=60001 refused (1-60000)", u"L4: No.4 number=12-3 refused (dial 31)",
             u"No.5: \"" + kName40 + u"\" -> \"" + kName32 + u"\"",
             u"L5: No.5 id=x refused (1-60000)"}},
        ImportCase{"RefusedYomiKeepsEntryWithAWord",
                   u"6,\"Individual\",\"6\",\"Kanji\",\"\u6f22\"\r\n"
                   u"7,\"Individual\",\"7\",\"Wide\",\"\u30a2\"\r\n",
                   {{6, u"indi", u"00006", u"", u"Kanji", u""},
                    {7, u"indi", u"00007", u"", u"Wide", u"\uff71"}},
                   {u"L1: No.6 yomi=\u6f22 no reading (reading 32)"}},
        ImportCase{"TelLeavesIdAtDefault",
                   u"8,\"Telephone\",\"\",\"No number\"\r\n",
                   {{8, u"tel", u"00001", u"", u"No number", u""}},
                   {}},
        ImportCase{"LaterRecordWinsWithAWord",
                   u"2,\"Individual\",\"10\",\"Ann\",\"ann\"\r\n"
                   u"2,\"Group\",\"20\",\"Bea\",\"bea\"\r\n",
                   {{2, u"group", u"00020", u"", u"Bea", u"bea"}},
                   {u"L2: No.2 again, was L1"}},
        ImportCase{"InvalidLaterRecordLeavesEntryFree",
                   u"2,\"Individual\",\"10\",\"Ann\",\"ann\"\r\n"
                   u"2,\"Individual\",\"10\",\"\",\"ann\"\r\n",
                   {DefaultEntry(2)},
                   {u"L2: No.2 again, was L1", u"L2: No.2 no name"}},
        ImportCase{"ExportedFreeEntriesStayFree",
                   u"1,\"\",\"\",\"\",\"\"\r\n2,\"Group\",\"4\",\"G\",\"\"\r\n",
                   {DefaultEntry(1), {2, u"group", u"00004", u"", u"G", u""}},
                   {}}),
    [](const auto& info) { return info.param.name; });

// Files as other programs write them: Python's csv module (CR LF, quotes only where needed),
// an editor saving UTF-8 with LF and no final line end, a spreadsheet's UTF-8 with mark.
struct ForeignCase {
    // Case name for the gtest output.
    std::string name;
    // File bytes exactly as the other program wrote them.
    std::string bytes;
    // Checks that the name decoded correctly for the detected encoding.
    std::u16string firstName;  // the name entry 1 holds afterwards
    // The encoding name the import reports, as the test compares it.
    std::u16string encoding;
};

void PrintTo(const ForeignCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvForeignFileTest : public CsvFileTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(CsvForeignFileTest, ImportsEveryRecord) {
    const ForeignCase& c = GetParam();
    // Each case must be recognised by detection, not by the fixed code page from SetUp.
    codePage_.Set(nullptr);  // detection on, the locale's code page otherwise
    CloneSoftDoc doc;
    const CsvImportResult result = ImportIdList(doc, Write("in.csv", c.bytes));
    ASSERT_EQ(result.error, 0) << ToUtf8(result.errorText);
    // gtest builds this message only when the check fails, that is, when there is at least one
    // warning to show.
    EXPECT_TRUE(result.warnings.empty()) << ToUtf8(result.warnings.front());
    EXPECT_EQ(result.encoding, c.encoding);
    EXPECT_EQ(doc.GetName(0, 0), c.firstName);
    // Every case writes entry 2 as a group named Crew, so this pair checks that the second record
    // was read too.
    EXPECT_EQ(doc.GetIdType(0, 1), u"group");
    EXPECT_EQ(doc.GetName(0, 1), u"Crew");
    // Importing into a new document changes the list, so the document must count as modified.
    EXPECT_TRUE(doc.IsModified());
}

// UTF-8 bytes of the name that entry 1 must hold as the UTF-16 firstName of the two cases using
// it.
const std::string kYamada = "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E";  // UTF-8

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvForeignFileTest,
    ::testing::Values(ForeignCase{"PythonCsvModule",
                                  "No.,Type,ID,Name,Reading\r\n1,Individual,00012,Ann,\r\n"
                                  "2,Group,7,Crew,\r\n",
                                  u"Ann", u"code page 1252"},
                      ForeignCase{"EditorUtf8WithLf",
                                  "1,Individual,12," + kYamada + "\n2,Group,7,Crew",
                                  u"\u5c71\u7530 \u592a\u90ce", u"UTF-8"},
                      ForeignCase{"SpreadsheetUtf8WithMark",
                                  "\xEF\xBB\xBF"
                                  "1,Individual,12,\"" +
                                      kYamada + "\"\r\n2,Group,7,Crew\r\n",
                                  u"\u5c71\u7530 \u592a\u90ce", u"UTF-8 with byte order mark"},
                      ForeignCase{"AnsiCodePage", "1,Individual,12,Ren\xE9\r\n2,Group,7,Crew\r\n",
                                  u"Ren\u00e9", u"code page 1252"}),
    [](const auto& info) { return info.param.name; });

// A file written under the other user-interface language has that language's type words.
TEST_F(CsvFileTest, ImportTakesTheTypeWordsOfEveryShippedLanguage) {
    const fs::path base = dir_ / "pelion";
    // Rows 2533 and 2535 are the Group and Individual rows in the English table, so this file
    // gives that language's words for the same two types.
    test::WriteFileBytes(LangFilePath(base, kLangIdJapanese),
                         EncodeUtf16LeWithBom(u"2533\t\u30b0\u30eb\u30fc\u30d7\n"
                                              u"2535\t\u500b\u5225\n"));
    // The import looks up type words through this base path; it is reset to empty before the
    // checks, so later tests see no second language.
    SetLangFileBasePath(base);
    CloneSoftDoc doc;
    const CsvImportResult result =
        ImportIdList(doc, Write("ja.csv", EncodeUtf16LeWithBom(u"1,\u500b\u5225,12,A\r\n"
                                                               u"2,\u30b0\u30eb\u30fc\u30d7,3,B\r\n"
                                                               u"3,Individual,4,C\r\n")));
    SetLangFileBasePath({});
    EXPECT_EQ(result.error, 0);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(doc.GetIdType(0, 0), u"indi");
    EXPECT_EQ(doc.GetIdType(0, 1), u"group");
    EXPECT_EQ(doc.GetIdType(0, 2), u"indi");
}

// An import is a change of the document only when the list changes.
TEST_F(CsvFileTest, ImportMarksTheDocumentModifiedOnlyWhenTheListChanges) {
    CloneSoftDoc doc;
    // A single free entry 1 on a new document matches what is already stored.
    const fs::path same = Write("same.csv", "1,\"\",\"\",\"\",\"\"\r\n");
    ASSERT_EQ(ImportIdList(doc, same).error, 0);
    // Nothing differs from the stored list, so the document stays unmodified.
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(ImportIdList(doc, Write("one.csv", "1,Group,5,G\r\n")).error, 0);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    // Entry 1 is a group after the previous import; clearing it again is a real change of the
    // list.
    ASSERT_EQ(ImportIdList(doc, same).error, 0);  // clears entry 1 again
    EXPECT_TRUE(doc.IsModified());
}

// A file from which nothing can be taken must not wipe the list.
TEST_F(CsvFileTest, ImportWithoutUsableRecordLeavesTheListAlone) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    doc.SetModifiedFlag(false);
    test::RecordingView view;
    doc.AddObserver(&view);
    // An empty file, a file of only blank and comment lines, and a file whose records are all
    // refused (unknown type word, entry number 600) — none leaves a usable record.
    for (const std::string& bytes : {std::string(), std::string("\r\n;only a comment\r\n"),
                                     std::string("1,Einzel,5,X\r\n600,Group,5,Y\r\n")}) {
        const CsvImportResult result = ImportIdList(doc, Write("bad.csv", bytes));
        EXPECT_EQ(result.error, kCsvNoEntries);
        // The text comes from the language table's "Nothing to import." row.
        EXPECT_EQ(result.errorText, u"Nothing to import.");
    }
    const CsvImportResult result =
        ImportIdList(doc, Write("bad.csv", "1,Einzel,5,X\r\n600,Group,5,Y\r\n"));
    // One warning per refused record is still reported, even though nothing was imported.
    EXPECT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(doc.GetIdType(0, 0), u"indi");
    EXPECT_FALSE(doc.IsModified());
    // The list, the modified flag and the views are untouched by all four failed imports.
    EXPECT_TRUE(view.updates.empty());
    // The view is removed before it goes out of scope, while the document still holds a pointer to
    // it.
    doc.RemoveObserver(&view);
}

TEST_F(CsvFileTest, ImportReadErrorLeavesDocumentAndViewsAlone) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    test::RecordingView view;
    doc.AddObserver(&view);

    // A read failure stops before any record is taken.
    const CsvImportResult result = ImportIdList(doc, dir_ / "missing.csv");
    EXPECT_EQ(result.error, ENOENT);
    // The user gets the language table's fixed text, not the system's reason; the errno stays
    // available in result.error.
    EXPECT_EQ(result.errorText, u"The ID list could not be read.");
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(doc.GetIdType(0, 0), u"indi");
    EXPECT_TRUE(view.updates.empty());
}

// For spreadsheets: the same text as the UTF-16LE export, in UTF-8 after its byte order mark,
// and read back as such.
TEST_F(CsvFileTest, ExportInUtf8WithMarkHoldsTheSameText) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetIdType(0, 0, u"indi"), 1);
    ASSERT_EQ(doc.SetName(0, 0, u"\u7530\u4e2d \"A\""), 1);
    ASSERT_EQ(doc.SetIdType(0, 499, u"tel"), 1);
    ASSERT_EQ(doc.SetNumber(0, 499, u"0123#*"), 1);
    const fs::path utf16 = dir_ / "utf16.csv";
    const fs::path utf8 = dir_ / "utf8.csv";
    // Default export is UTF-16LE with a mark; the second export asks for UTF-8 with a mark.
    ASSERT_TRUE(ExportIdList(doc, utf16).ok);
    ASSERT_TRUE(ExportIdList(doc, utf8, CsvExportEncoding::Utf8WithMark).ok);
    const std::string utf16Bytes = test::ReadFileBytes(utf16);
    // The UTF-8 file must be EF BB BF followed by the UTF-16 file's text, re-encoded, with nothing
    // else different.
    EXPECT_EQ(test::ReadFileBytes(utf8),
              "\xEF\xBB\xBF" +
                  ToUtf8(DecodeUtf16Le(std::string_view(utf16Bytes).substr(kUtf16LeBom.size()))));

    CloneSoftDoc back;
    const CsvImportResult result = ImportIdList(back, utf8);
    ASSERT_EQ(result.error, 0);
    EXPECT_TRUE(result.warnings.empty());
    // The mark sets the encoding, and the import reports it by this name.
    EXPECT_EQ(result.encoding, u"UTF-8 with byte order mark");
    EXPECT_EQ(back.GetName(0, 0), doc.GetName(0, 0));
    EXPECT_EQ(back.GetNumber(0, 499), u"0123#*");
}

}  // namespace
}  // namespace pelion
