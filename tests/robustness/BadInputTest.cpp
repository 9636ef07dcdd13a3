// Crafted bad files for every reader of untrusted files: configuration files, ID-list CSV files,
// language files and firmware images. Each must end in a clear error or the documented recovery,
// and a refused file must leave the document, the file itself and its folder as they were.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"
#include "lang/LangText.h"
#include "link/CloneFrame.h"
#include "link/CloneRequest.h"
#include "link/LinkResult.h"
#include "radiosim/RadioSimulator.h"
#include "support/FileTest.h"
#include "support/TempFolder.h"
#include "support/TestText.h"
#include "text/Utf16Le.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;
using test::Narrow;

constexpr std::uintmax_t kMiB = 1024 * 1024;

// The file `name` in `dir` with `bytes`, then extended with zero bytes to `size` (sparse, so
// that files of many megabytes cost neither time nor disk).
fs::path WriteSized(const fs::path& dir, const char* name, std::string_view bytes,
                    std::uintmax_t size = 0) {
    const fs::path path = dir / name;
    test::WriteFileBytes(path, bytes);
    if (size > bytes.size()) fs::resize_file(path, size);
    return path;
}

// What a reader must not touch: the file's size, time and (for small files) bytes, and the
// names in its folder.
struct DiskState {
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    std::string bytes;
    std::vector<std::string> listing;

    static DiskState Of(const fs::path& path) {
        DiskState state;
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            state.size = fs::file_size(path);
            state.time = fs::last_write_time(path);
            if (state.size <= kMiB) state.bytes = test::ReadFileBytes(path);
        }
        state.listing = test::FolderListing(path.parent_path());
        return state;
    }
    bool operator==(const DiskState&) const = default;
};

// A document with changes a failed reader must keep: a service flag, a named ID-list entry, a
// path and the modified flag.
void MarkDocument(CloneSoftDoc& doc) {
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    ASSERT_EQ(doc.SetName(0, 4, u"Depot"), 1);
    doc.SetPathName(u"/before.ini");
    doc.SetModifiedFlag(true);
}

// The document's values (the password in clear: its scrambled form changes at every save),
// path and modified flag.
struct DocState {
    std::vector<std::u16string> values;
    std::u16string path;
    bool modified = false;

    static DocState Of(const CloneSoftDoc& doc) {
        DocState state{{}, doc.GetPathName(), doc.IsModified()};
        doc.WriteConfiguration(state.values, true);
        constexpr std::u16string_view kPass = u"access_pass=";
        for (std::u16string& line : state.values) {
            if (line.starts_with(kPass))
                line = std::u16string(kPass) + UnscrambleAccessPass(line.substr(kPass.size()));
        }
        return state;
    }
    bool operator==(const DocState&) const = default;
};

// The text of a configuration file written by the project's own writer for a document with
// tac_01=off and entry 5 named "Depot", without its byte order mark.
std::u16string WrittenConfiguration() {
    CloneSoftDoc doc;
    doc.SetTac(0, u"off");
    doc.SetIdType(0, 4, u"indi");
    doc.SetId(0, 4, u"100");
    doc.SetName(0, 4, u"Depot");
    return DecodeUtf16Le(std::string_view(ConfigurationFileBytes(doc)).substr(2));
}

std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
    const size_t at = text.find(from);
    if (at != std::u16string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with the value of `key` replaced.
std::u16string WithValue(std::u16string text, std::u16string_view key, std::u16string_view value) {
    const std::u16string start = u"\r\n" + std::u16string(key) + u"=";
    const size_t at = text.find(start);
    if (at == std::u16string::npos) return text;
    const size_t from = at + start.size();
    text.replace(from, text.find(u"\r\n", from) - from, value);
    return text;
}

std::string WithBom(std::u16string_view text) {
    return EncodeUtf16LeWithBom(text);
}

class BadInputTest : public test::FileTest {
  protected:
    void SetUp() override {
        codePage_.Set("1252");
        ASSERT_EQ(language_.Load(u"2111\tCannot read the file.\n"
                                 u"2155\tN%u|%s|%s\n"
                                 u"2158\tE%u|%s|%s\n"
                                 u"2533\tGroup\n2535\tIndividual\n2537\tTalk group\n"
                                 u"2539\tTelephone\n5037\tNothing to import.\n"),
                  0);
        ASSERT_EQ(language_.Load(test::kFileErrorTexts), 0);
    }
};

// --- configuration files ---

struct ConfigCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    OpenStatus status;
    OpenError error;
    // Opened files: what the document holds afterwards.
    std::function<void(const CloneSoftDoc&, const OpenResult&)> check{};
};

std::vector<ConfigCase> ConfigCases() {
    const std::u16string good = WrittenConfiguration();
    const std::u16string nul(1, u'\0');
    std::vector<ConfigCase> cases = {
        {"empty", [](const fs::path& d) { return WriteSized(d, "a.ini", ""); }, OpenStatus::Failed,
         OpenError::Empty},
        {"one byte", [](const fs::path& d) { return WriteSized(d, "a.ini", ";"); },
         OpenStatus::Failed, OpenError::NotConfiguration},
        {"byte order mark only",
         [](const fs::path& d) { return WriteSized(d, "a.ini", "\xFF\xFE"); }, OpenStatus::Failed,
         OpenError::NotConfiguration},
        {"odd byte after the mark",
         [](const fs::path& d) { return WriteSized(d, "a.ini", "\xFF\xFE;"); }, OpenStatus::Failed,
         OpenError::NotConfiguration},
        {"wrong identifier",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini", WithBom(Replaced(good, u"E80D745B", u"E80D745C")));
         },
         OpenStatus::Failed, OpenError::NotConfiguration},
        {"section line without CR LF",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini", WithBom(Replaced(good, u"[Config]\r\n", u"[Config]")));
         },
         OpenStatus::Failed, OpenError::NotConfiguration},
        {"70 MB",
         [good](const fs::path& d) { return WriteSized(d, "a.ini", WithBom(good), 70 * kMiB); },
         OpenStatus::Failed, OpenError::TooLarge},
        {"NUL before the identifier",
         [good, nul](const fs::path& d) { return WriteSized(d, "a.ini", WithBom(nul + good)); },
         OpenStatus::Failed, OpenError::NotConfiguration},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "a.ini");
             return d / "a.ini";
         },
         OpenStatus::Failed, OpenError::CannotRead},
        {"missing", [](const fs::path& d) { return d / "missing.ini"; }, OpenStatus::Failed,
         OpenError::CannotRead},
        // The text ends at the first NUL: the settings after it keep their defaults.
        {"NUL before a value",
         [good, nul](const fs::path& d) {
             return WriteSized(d, "a.ini",
                               WithBom(Replaced(good, u"tac_01=off", nul + u"tac_01=off")));
         },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult&) { EXPECT_EQ(doc.GetTac(0), u"on"); }},
        // A lone surrogate in a value is rejected like any other invalid value.
        {"invalid UTF-16 surrogate in a value",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini",
                               WithBom(Replaced(good, u"tac_01=off", u"tac_01=o\xD800")));
         },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult&) { EXPECT_EQ(doc.GetTac(0), u"on"); }},
        {"reversed surrogates in a name",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini",
                               WithBom(Replaced(good, u"=Depot\r\n", u"=\xDC00\xD800\r\n")));
         },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult&) {
             EXPECT_EQ(doc.GetTac(0), u"off");
             EXPECT_EQ(doc.GetName(0, 4), u"\xDC00\xD800");
         }},
        // A value of 1 MB: a rejected keyword keeps its default; an overlong name is shortened.
        {"1 MB keyword value",
         [good](const fs::path& d) {
             return WriteSized(
                 d, "a.ini",
                 WithBom(Replaced(good, u"tac_01=off", u"tac_01=" + std::u16string(kMiB, u'o'))));
         },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult&) { EXPECT_EQ(doc.GetTac(0), u"on"); }},
        {"1 MB name",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini",
                               WithBom(Replaced(good, u"=Depot\r\n",
                                                u"=" + std::u16string(kMiB, u'n') + u"\r\n")));
         },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult& result) {
             EXPECT_EQ(doc.GetTac(0), u"off");
             EXPECT_EQ(doc.GetName(0, 4), std::u16string(32, u'n'));
             EXPECT_EQ(result.warnings.size(), 1U);
         }},
        // An invalid ID-list entry: every setting back at its default, and no path, so that
        // Save asks for a name.
        {"invalid ID-list entry",
         [good](const fs::path& d) {
             return WriteSized(d, "a.ini", WithBom(WithValue(good, u"id_01_05", u"x")));
         },
         OpenStatus::Reverted, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult& result) {
             EXPECT_TRUE(DocState::Of(doc).values == DocState::Of(CloneSoftDoc{}).values);
             EXPECT_EQ(result.warnings, std::vector<std::u16string>{u"E5|id_01_05|x"});
         }},
        // The written file itself, so that the table's expectations are known to hold for good
        // input.
        {"as written", [good](const fs::path& d) { return WriteSized(d, "a.ini", WithBom(good)); },
         OpenStatus::Opened, OpenError::None,
         [](const CloneSoftDoc& doc, const OpenResult& result) {
             EXPECT_EQ(doc.GetTac(0), u"off");
             EXPECT_TRUE(result.warnings.empty());
         }},
    };
    return cases;
}

TEST_F(BadInputTest, ConfigurationFilesEndInAClearErrorOrTheirRecovery) {
    for (const ConfigCase& c : ConfigCases()) {
        SCOPED_TRACE(c.name);
        const test::TempFolder dir("pelion-bad-ini");
        const fs::path path = c.make(dir.Path());
        CloneSoftDoc doc;
        MarkDocument(doc);
        const DocState docBefore = DocState::Of(doc);
        const DiskState diskBefore = DiskState::Of(path);

        const OpenResult result = OpenConfigurationFile(doc, path);

        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(DiskState::Of(path) == diskBefore) << "the file or its folder changed";
        if (c.status == OpenStatus::Failed) {
            EXPECT_FALSE(result.message.empty());
            EXPECT_NE(result.message.find(path.filename().u16string()), std::u16string::npos)
                << Narrow(result.message);
            EXPECT_TRUE(DocState::Of(doc) == docBefore) << "a failed open changed the document";
        } else if (c.status == OpenStatus::Reverted) {
            EXPECT_TRUE(doc.GetPathName().empty());
        } else {
            EXPECT_EQ(doc.GetPathName(), path.u16string());
            EXPECT_FALSE(doc.IsModified());
        }
        if (c.check) c.check(doc, result);
    }
}

// A value holding a lone CR or LF (which does not end its line) is read as a save writes it
// back, without them, so that save and open again keep what the first open kept.
struct LineBreakCase {
    const char* name;
    std::u16string_view key;
    std::u16string_view value;  // as the file holds it
    std::u16string_view kept;   // as the document holds it after the open
};

const LineBreakCase kLineBreakCases[] = {
    {"CR inside a number", u"talk_back_time_emer_01", u"1\r5", u"15"},
    {"CR making a number out of range", u"talk_back_time_emer_01", u"7\r08", u"7"},
    {"LF inside a name", u"name_01_05", u"De\npot", u"Depot"},
    {"CR at the end of a name", u"name_01_05", u"Yard\r", u"Yard"},
    {"LF at the start of a keyword", u"tac_01", u"\non", u"on"},
};

TEST_F(BadInputTest, ValuesWithLineBreaksKeepTheirMeaningOverSaveAndOpen) {
    const std::u16string good = WrittenConfiguration();
    for (const LineBreakCase& c : kLineBreakCases) {
        SCOPED_TRACE(c.name);
        const test::TempFolder dir("pelion-bad-ini-lines");
        const fs::path path =
            WriteSized(dir.Path(), "a.ini", WithBom(WithValue(good, c.key, c.value)));
        CloneSoftDoc doc;
        ASSERT_TRUE(OpenConfigurationFile(doc, path).Opened());
        const std::u16string* value = doc.FindValueByKey(c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, c.kept);

        ASSERT_TRUE(SaveConfigurationFile(doc, dir / "b.ini").Saved());
        CloneSoftDoc again;
        ASSERT_TRUE(OpenConfigurationFile(again, dir / "b.ini").Opened());
        EXPECT_TRUE(DocState::Of(again).values == DocState::Of(doc).values)
            << "save and open changed a value";
    }
}

// --- ID-list CSV files ---

struct CsvCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    int error;  // 0, kCsvNoEntries, or kAnySystemError
    // Imported files: the names the first entries hold afterwards ("" for a free entry).
    std::vector<std::u16string> names{};
    size_t warnings = 0;
};

constexpr int kAnySystemError = -100;

std::vector<CsvCase> CsvCases() {
    const std::string line = "1,Individual,100,Depot\r\n";
    const std::string nul(1, '\0');
    return {
        // A file without a record to take leaves the list as it was.
        {"empty", [](const fs::path& d) { return WriteSized(d, "a.csv", ""); }, kCsvNoEntries},
        {"one byte",
         [](const fs::path& d) { return WriteSized(d, "a.csv", "1"); },
         kCsvNoEntries,
         {},
         1},
        {"byte order mark only",
         [](const fs::path& d) { return WriteSized(d, "a.csv", "\xFF\xFE"); }, kCsvNoEntries},
        {"line with LF only",
         [](const fs::path& d) { return WriteSized(d, "a.csv", "1,Individual,100,Depot\n"); },
         0,
         {u"Depot"}},
        {"70 MB after a record",
         [line](const fs::path& d) { return WriteSized(d, "a.csv", line, 70 * kMiB); },
         0,
         {u"Depot", u""}},
        {"NUL between records",
         [line, nul](const fs::path& d) {
             return WriteSized(d, "a.csv", line + nul + "2,Individual,200,Yard\r\n");
         },
         0,
         {u"Depot", u""}},
        // Lone surrogates are kept as read: the file and the radio both carry UTF-16 code units.
        {"invalid UTF-16 surrogates",
         [](const fs::path& d) {
             return WriteSized(
                 d, "a.csv",
                 WithBom(u"1,Individual,100,\xD800x\r\n2,Individual,200,\xDC00\xD800\r\n"
                         u"3,Individual,300,Yard\r\n"));
         },
         0,
         {u"\xD800x", u"\xDC00\xD800", u"Yard"}},
        {"1 MB name",
         [](const fs::path& d) {
             return WriteSized(d, "a.csv", "1,Individual,100," + std::string(kMiB, 'n') + "\r\n");
         },
         0,
         {std::u16string(32, u'n')},
         1},
        {"1 MB field of digits",
         [](const fs::path& d) {
             return WriteSized(d, "a.csv", "1,Individual," + std::string(kMiB, '9') + ",Depot\r\n");
         },
         0,
         {u""},
         1},
        {"field without closing quote",
         [](const fs::path& d) {
             return WriteSized(d, "a.csv", "1,Individual,100,\"Dep,ot\r\n2,Individual,\"200\r\n");
         },
         0,
         {u"Dep,ot", u""},
         1},
        {"lines without fields",
         [](const fs::path& d) { return WriteSized(d, "a.csv", "\r\n,,,,,,\r\n\"\r\n;1\r\n"); },
         kCsvNoEntries,
         {},
         1},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "a.csv");
             return d / "a.csv";
         },
         kAnySystemError},
        {"missing", [](const fs::path& d) { return d / "missing.csv"; }, kAnySystemError},
    };
}

TEST_F(BadInputTest, CsvFilesEndInAClearErrorOrTheirRecovery) {
    for (const CsvCase& c : CsvCases()) {
        SCOPED_TRACE(c.name);
        const test::TempFolder dir("pelion-bad-csv");
        const fs::path path = c.make(dir.Path());
        CloneSoftDoc doc;
        MarkDocument(doc);
        const DocState docBefore = DocState::Of(doc);
        const DiskState diskBefore = DiskState::Of(path);

        const CsvImportResult result = ImportIdList(doc, path);

        EXPECT_TRUE(DiskState::Of(path) == diskBefore) << "the file or its folder changed";
        EXPECT_EQ(result.warnings.size(), c.warnings);
        if (c.error != 0) {
            if (c.error == kAnySystemError) {
                EXPECT_GT(result.error, 0);
                EXPECT_EQ(result.errorText, u"Cannot read the file.");
            } else {
                EXPECT_EQ(result.error, c.error);
                EXPECT_EQ(result.errorText, u"Nothing to import.");
            }
            EXPECT_TRUE(DocState::Of(doc) == docBefore) << "a failed import changed the document";
            continue;
        }
        EXPECT_EQ(result.error, 0);
        // Only the ID list changes: the service flag stays.
        EXPECT_EQ(doc.GetTac(0), u"off");
        CloneSoftDoc fresh;
        for (size_t i = 0; i < c.names.size(); ++i) {
            const int entry = static_cast<int>(i);
            EXPECT_EQ(doc.GetName(0, entry),
                      c.names[i].empty() ? fresh.GetName(0, entry) : c.names[i])
                << "entry " << entry + 1;
        }
        // Entry 5 held "Depot" before: every import replaces the whole list.
        EXPECT_EQ(doc.GetName(0, 4), fresh.GetName(0, 4));
    }
}

// --- language files ---

// GetLangText's answer for an id without text.
std::u16string MissingText(uint32_t id) {
    const std::string digits = std::to_string(id);
    return u"ID_" + std::u16string(digits.begin(), digits.end());
}

struct LangCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    int result;  // LoadLangFile's result; -1: any system error
    // Loaded files: id → expected text ("" for absent, shown as "ID_<id>").
    std::vector<std::pair<uint32_t, std::u16string>> texts{};
};

std::vector<LangCase> LangCases() {
    return {
        {"empty", [](const fs::path& d) { return WriteSized(d, "a.lang", ""); }, kLangInvalidData},
        {"no byte order mark",
         [](const fs::path& d) { return WriteSized(d, "a.lang", "1\tA\n"); },
         kLangInvalidData,
         {{1, u""}}},
        {"UTF-16 without byte order mark",
         [](const fs::path& d) { return WriteSized(d, "a.lang", EncodeUtf16Le(u"7\tSeven\n")); },
         kLangInvalidData,
         {{7, u""}}},
        {"oversize",
         [](const fs::path& d) {
             return WriteSized(d, "a.lang", WithBom(u"7\tSeven\n"), kLangFileMaxBytes + 1);
         },
         kLangInvalidData,
         {{7, u""}}},
        {"lines without tab",
         [](const fs::path& d) {
             return WriteSized(d, "a.lang", WithBom(u"7 Seven\n8\n\n;9\tNine\n10\tTen\n"));
         },
         0,
         {{7, u""}, {8, u""}, {9, u""}, {10, u"Ten"}}},
        // Ids are taken modulo 2^32, as documented; nothing overflows.
        {"huge ids",
         [](const fs::path& d) {
             return WriteSized(d, "a.lang",
                               WithBom(u"4294967297\tOne\n0x100000002\tTwo\n" +
                                       std::u16string(100000, u'9') + u"\tNines\n"));
         },
         0,
         {{1, u"One"}, {2, u"Two"}}},
        {"odd length",
         [](const fs::path& d) { return WriteSized(d, "a.lang", WithBom(u"7\tSeven\n") + "x"); },
         0,
         {{7, u"Seven"}}},
        {"invalid surrogates",
         [](const fs::path& d) { return WriteSized(d, "a.lang", WithBom(u"7\t\xDC00\xD800\n")); },
         0,
         {{7, u"\xDC00\xD800"}}},
        {"last line without line feed",
         [](const fs::path& d) { return WriteSized(d, "a.lang", WithBom(u"7\tSeven\n8\tEight")); },
         0,
         {{7, u"Seven"}, {8, u""}}},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "a.lang");
             return d / "a.lang";
         },
         -1},
        {"missing", [](const fs::path& d) { return d / "missing.lang"; }, -1},
    };
}

TEST_F(BadInputTest, LanguageFilesEndInAClearErrorOrAreSkipped) {
    for (const LangCase& c : LangCases()) {
        SCOPED_TRACE(c.name);
        ResetLangTable();
        const test::TempFolder dir("pelion-bad-lang");
        const fs::path path = c.make(dir.Path());
        const DiskState diskBefore = DiskState::Of(path);

        const int result = LoadLangFile(path);

        EXPECT_TRUE(DiskState::Of(path) == diskBefore) << "the file or its folder changed";
        if (c.result == -1) {
            EXPECT_NE(result, 0);
            EXPECT_NE(result, kLangInvalidData);
        } else {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_FALSE(result != 0 && LangLoadErrorText(result).empty());
        for (const auto& [id, text] : c.texts) {
            const std::u16string expected = text.empty() ? MissingText(id) : text;
            EXPECT_EQ(GetLangText(id), expected) << "id " << id;
        }
    }
    ResetLangTable();
}

// --- firmware images ---

struct FirmwareCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    int result;
    unsigned updates;  // firmware updates the radio completed
};

std::vector<FirmwareCase> FirmwareCases() {
    return {
        {"empty", [](const fs::path& d) { return WriteSized(d, "a.bin", ""); },
         kResultIncorrectSize, 0},
        {"16 MiB + 1",
         [](const fs::path& d) {
             return WriteSized(d, "a.bin", "x", clone::kMaxFirmwareBytes + 1);
         },
         kResultIncorrectSize, 0},
        {"missing", [](const fs::path& d) { return d / "missing.bin"; }, kResultFileNotFound, 0},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "a.bin");
             return d / "a.bin";
         },
         EISDIR, 0},
        // A small good image over the same link, so that the refusals above are known to come
        // from the file and not from the link.
        {"small image", [](const fs::path& d) { return WriteSized(d, "a.bin", "image"); },
         kResultSuccess, 1},
    };
}

TEST_F(BadInputTest, FirmwareImagesAreRefusedBeforeAnythingIsSent) {
    for (const FirmwareCase& c : FirmwareCases()) {
        SCOPED_TRACE(c.name);
        radiosim::RadioSimulator radio{radiosim::RadioOptions{}};
        std::string error;
        ASSERT_TRUE(radio.StartTcp("127.0.0.1", 0, error)) << error;
        ConnectionSettings settings;
        settings.tcpEnable = true;
        settings.tcpAddress = u"127.0.0.1";
        settings.tcpPort = radio.Port();
        const std::unique_ptr<CCloneSoftSerialPort> link = CreateLink(settings);
        link->pause = [](uint32_t) {};
        link->modelCode = u"KT7140#31";
        const test::TempFolder dir("pelion-bad-fw");
        const fs::path path = c.make(dir.Path());
        const DiskState diskBefore = DiskState::Of(path);

        const int result = link->UpdateFirmware("127.0.0.1", radio.Port(), u"", path);

        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(DiskState::Of(path) == diskBefore) << "the file or its folder changed";
        radio.Stop();
        EXPECT_EQ(radio.Stats().firmwareUpdatesCompleted, c.updates);
        if (c.updates == 0) {
            EXPECT_EQ(radio.Stats().connections, 0U) << "a refused image was sent";
        }
    }
}

}  // namespace
}  // namespace pelion
