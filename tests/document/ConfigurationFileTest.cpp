/*
 * Tests SaveConfigurationFile and OpenConfigurationFile, which move a CloneSoftDoc to and from a
 * file, together with the document's WriteConfiguration and ReadConfiguration they build on. A
 * save writes UTF-16LE with a byte order mark, a header and one line per setting, and a save that
 * fails, even part-way, keeps the old file and adds none. An open checks size, encoding,
 * identifier and section before the document changes; a failure leaves the values, path and flag
 * that MarkDocument set, while an open or a revert notifies the views once, after path and flag
 * are settled. A round trip of every element, by file and by the radio's hex text, ends the file.
 */
#include "document/ConfigurationFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unicode/uloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "support/FileTest.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestText.h"
#include "support/Unprivileged.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

// The identifier the reader searches for; the NoIdentifier row fails without it.
const std::u16string kId = u"{E80D745B-961F-49B9-8D5D-9CB1443F9ADB}";
// The header as a save writes it: identifier comment, a second comment line and the [Config]
// section, each ended by CR LF.
const std::u16string kHeader = u";" + kId + u"\r\n;Pelion\r\n[Config]\r\n";

using test::Narrow;

// A fresh folder per test, a small language table whose texts show their arguments, and an
// untouched PELION_ANSI_CODEPAGE afterwards.
class ConfigurationFileTest : public test::FileTest {
  protected:
    void SetUp() override {
        // Texts 2155 and 2158 print their three arguments after N or E, so a warning compares as
        // plain text, e.g. E5|id_01_05|0 below; Load returns 0 on success.
        ASSERT_EQ(language_.Load(u"2155\tN%u|%s|%s\n2158\tE%u|%s|%s\n"), 0);
        ASSERT_EQ(language_.Load(test::kFileErrorTexts), 0);
        // Every test's document reports to this view; TearDown detaches it before the members are
        // destroyed.
        doc.AddObserver(&view);
    }

    void TearDown() override { doc.RemoveObserver(&view); }

    // A document state that a failed open or save must leave alone.
    void MarkDocument() {
        // One mark per thing a failed open or save could change: a value off its default, a path
        // and a set modified flag.
        ASSERT_EQ(doc.SetTac(0, u"off"), 1);
        doc.SetPathName(u"/before.ini");
        doc.SetModifiedFlag(true);
    }
    void ExpectDocumentUntouched() {
        EXPECT_EQ(doc.GetTac(0), u"off");
        EXPECT_EQ(doc.GetPathName(), u"/before.ini");
        EXPECT_TRUE(doc.IsModified());
    }

    CloneSoftDoc doc;
    test::RecordingView view;
};

TEST_F(ConfigurationFileTest, SaveWritesBomHeaderAndWriterLines) {
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    ASSERT_EQ(doc.SetDispName(0, u"Caf\u00E9"), 1);
    const fs::path path = dir_ / "radio.ini";

    const SaveResult result = SaveConfigurationFile(doc, path);
    ASSERT_TRUE(result.Saved()) << Narrow(result.message);
    // A successful save takes the path as the document's name and clears the flag.
    EXPECT_EQ(doc.GetPathName(), FromUtf8(path.string()));
    EXPECT_FALSE(doc.IsModified());

    const std::string bytes = test::ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 6u);
    // FF FE is the UTF-16LE byte order mark; the next four bytes are the semicolon and brace that
    // open the identifier line.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFE\x3B\x00\x7B\x00", 6));
    const std::u16string text = DecodeUtf16Le(std::string_view(bytes).substr(2));
    ASSERT_EQ(text.substr(0, kHeader.size()), kHeader);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");

    std::vector<std::u16string> expected;
    // With true, WriteConfiguration yields the lines a file holds, in order; the radio round trip
    // below passes false.
    doc.WriteConfiguration(expected, true);
    std::vector<std::u16string> written;
    // Splits the text after the header at each CR LF; a line left without one fails the test, so
    // the last line must end with CR LF too.
    for (size_t start = kHeader.size(); start < text.size();) {
        const size_t end = text.find(u"\r\n", start);
        ASSERT_NE(end, std::u16string::npos);
        written.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (expected[i].starts_with(u"access_pass=")) continue;  // scrambled anew at each write
        EXPECT_EQ(written[i], expected[i]) << "line " << i;
    }
}

TEST_F(ConfigurationFileTest, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path path = dir_ / "radio.ini";
    test::WriteFileBytes(path, "old");
    // The mode set before the save must still hold after it, and the folder must hold nothing but
    // the target.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const SaveResult result = SaveConfigurationFile(doc, path);
    ASSERT_TRUE(result.Saved()) << Narrow(result.message);
    EXPECT_EQ(test::ReadFileBytes(path).substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"radio.ini"});
}

TEST_F(ConfigurationFileTest, SaveThroughLinkReplacesTheLinkedFile) {
    const fs::path real = dir_ / "real.ini";
    const fs::path link = dir_ / "link.ini";
    test::WriteFileBytes(real, "old");
    fs::create_symlink(real, link);
    ASSERT_TRUE(SaveConfigurationFile(doc, link).Saved());
    // The link stays a link and the file it points to receives the new content.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(test::ReadFileBytes(real).substr(0, 2), "\xFF\xFE");
}

struct SaveFailureCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;  // gives the path to save to
    SaveError error;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SaveFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailureTest : public ConfigurationFileTest,
                        public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailureTest, ReportsTheFileAndKeepsEverything) {
    const fs::path path = GetParam().prepare(dir_);
    // Listed after prepare, so only what the save itself leaves behind can differ.
    const std::vector<std::string> before = test::FolderListing(dir_);
    MarkDocument();
    const SaveResult result = SaveConfigurationFile(doc, path);
    EXPECT_FALSE(result.Saved());
    EXPECT_EQ(result.error, GetParam().error);
    // Each of these failures carries a system error code, and the message names the path.
    EXPECT_TRUE(result.systemError);
    EXPECT_NE(result.message.find(FromUtf8(path.string())), std::u16string::npos)
        << Narrow(result.message);
    EXPECT_EQ(test::FolderListing(dir_), before);
    ExpectDocumentUntouched();
}

// A missing folder, or a file where the folder should be, gives CannotWrite; a folder at the
// target path gives IsFolder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    ::testing::Values(SaveFailureCase{"FolderMissing",
                                      [](const fs::path& d) { return d / "missing" / "radio.ini"; },
                                      SaveError::CannotWrite},
                      SaveFailureCase{"FolderIsAFile",
                                      [](const fs::path& d) {
                                          test::WriteFileBytes(d / "file", "x");
                                          return d / "file" / "radio.ini";
                                      },
                                      SaveError::CannotWrite},
                      SaveFailureCase{"TargetIsAFolder",
                                      [](const fs::path& d) {
                                          fs::create_directory(d / "radio.ini");
                                          return d / "radio.ini";
                                      },
                                      SaveError::IsFolder}),
    [](const auto& info) { return std::string(info.param.name); });

using ConfigurationFileUnprivileged = ConfigurationFileTest;

TEST_F(ConfigurationFileUnprivileged, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    // Skipped as superuser, since permission bits do not stop that user from writing into the
    // folder.
    PELION_SKIP_AS_SUPERUSER();
    const fs::path path = dir_ / "radio.ini";
    test::WriteFileBytes(path, "old file");
    // With write permission gone no new file can be made in the folder; the owner's write bit
    // comes back before any check, so the folder can still be cleaned up.
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const SaveResult result = SaveConfigurationFile(doc, path);
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(result.error, SaveError::CannotWrite);
    EXPECT_EQ(test::ReadFileBytes(path), "old file");
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"radio.ini"});
}

// A write that fails half-way (here: the file size limit of the process) must not cost the
// user the file that was there.
TEST_F(ConfigurationFileTest, WriteFailingHalfWayKeepsTheOldFile) {
    const fs::path path = dir_ / "radio.ini";
    const std::string old = EncodeUtf16LeWithBom(kHeader + u"tac_01=off\r\n");
    test::WriteFileBytes(path, old);
    MarkDocument();

    // The file size limit drops to 1024 bytes and SIGXFSZ is ignored, so passing the limit makes a
    // write fail with EFBIG instead of ending the process; both are restored right after the save.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1024;  // far below the size of a configuration file
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = SaveConfigurationFile(doc, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.error, SaveError::CannotWrite);
    EXPECT_EQ(result.systemError, std::errc::file_too_large);
    // The old bytes survive and no other file is left in the folder.
    EXPECT_EQ(test::ReadFileBytes(path), old);
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"radio.ini"});
    ExpectDocumentUntouched();
}

struct OpenCase {
    const char* name;
    std::string bytes;
    OpenStatus status;
    OpenError error;
    std::u16string key;       // Opened: a key whose value is checked
    std::u16string expected;  // Opened: its value
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenTest : public ConfigurationFileTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, OpensOrFailsAsExpected) {
    const OpenCase& c = GetParam();
    // Code page 1252 decides how the single 0xE9 byte of the AnsiCodePageWithoutBom row reads: as
    // é.
    setenv("PELION_ANSI_CODEPAGE", "1252", 1);
    const fs::path path = dir_ / "radio.ini";
    test::WriteFileBytes(path, c.bytes);
    MarkDocument();

    const OpenResult result = OpenConfigurationFile(doc, path);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.error, c.error);
    // Success leaves an empty message, the checked value, the file's path and a clear flag;
    // failure names the path, leaves the marked document alone and notifies no view.
    if (c.status == OpenStatus::Opened) {
        EXPECT_TRUE(result.message.empty());
        EXPECT_EQ(*doc.FindValueByKey(c.key), c.expected);
        EXPECT_EQ(doc.GetPathName(), FromUtf8(path.string()));
        EXPECT_FALSE(doc.IsModified());
    } else {
        EXPECT_NE(result.message.find(FromUtf8(path.string())), std::u16string::npos)
            << Narrow(result.message);
        ExpectDocumentUntouched();
        EXPECT_TRUE(view.updates.empty());
    }
}

// A UTF-16 NUL after the tac_01 line with a setting behind it; NulEndsTheText expects mic_gain_01
// to stay 0, so reading stops at the NUL.
const std::string kSettingsAfterNul = EncodeUtf16LeWithBom(kHeader + u"tac_01=off\r\n") +
                                      std::string("\0\0", 2) + EncodeUtf16Le(u"mic_gain_01=3\r\n");

// Accepted: the identifier inside another line or after the section, lines before [Config] ignored
// so mic_gain_01 stays 0, no mark read in the ANSI code page, an odd last byte dropped. Refused as
// NotConfiguration: no identifier, LF-only line ends, a lower-case section name, a NUL before the
// section, UTF-16 without its mark and a mark alone; an empty file gets Empty instead.
INSTANTIATE_TEST_SUITE_P(
    Bytes, OpenTest,
    ::testing::Values(
        OpenCase{"SavedLayout", EncodeUtf16LeWithBom(kHeader + u"tac_01=off\r\n"),
                 OpenStatus::Opened, OpenError::None, u"tac_01", u"off"},
        OpenCase{"HeaderLinesMissing",
                 EncodeUtf16LeWithBom(u"anything " + kId + u" here\r\n[Config]\r\ntac_01=off"),
                 OpenStatus::Opened, OpenError::None, u"tac_01", u"off"},
        OpenCase{"IdentifierAfterSection",
                 EncodeUtf16LeWithBom(u"[Config]\r\nmic_gain_01=3\r\n;" + kId), OpenStatus::Opened,
                 OpenError::None, u"mic_gain_01", u"3"},
        OpenCase{"LinesBeforeSectionIgnored",
                 EncodeUtf16LeWithBom(u";" + kId + u"\r\nmic_gain_01=3\r\n[Config]\r\ntac_01=off"),
                 OpenStatus::Opened, OpenError::None, u"mic_gain_01", u"0"},
        OpenCase{"AnsiCodePageWithoutBom",
                 ";" + Narrow(kId) + "\r\n;Pelion\r\n[Config]\r\ndisp_name_01=Caf\xE9\r\n",
                 OpenStatus::Opened, OpenError::None, u"disp_name_01", u"Caf\u00E9"},
        OpenCase{"NulEndsTheText", kSettingsAfterNul, OpenStatus::Opened, OpenError::None,
                 u"mic_gain_01", u"0"},
        OpenCase{"OddLastByteDropped", EncodeUtf16LeWithBom(kHeader + u"tac_01=off") + "\x41",
                 OpenStatus::Opened, OpenError::None, u"tac_01", u"off"},
        OpenCase{"NoIdentifier", EncodeUtf16LeWithBom(u";Pelion\r\n[Config]\r\ntac_01=off\r\n"),
                 OpenStatus::Failed, OpenError::NotConfiguration, u"", u""},
        OpenCase{"SectionEndsWithLineFeedOnly",
                 EncodeUtf16LeWithBom(u";" + kId + u"\n[Config]\ntac_01=off"), OpenStatus::Failed,
                 OpenError::NotConfiguration, u"", u""},
        OpenCase{"SectionNameIsCaseSensitive",
                 EncodeUtf16LeWithBom(u";" + kId + u"\r\n[config]\r\n"), OpenStatus::Failed,
                 OpenError::NotConfiguration, u"", u""},
        OpenCase{"NulBeforeSection",
                 EncodeUtf16LeWithBom(u";" + kId + u"\r\n") + std::string("\0\0", 2) +
                     EncodeUtf16Le(u"[Config]\r\n"),
                 OpenStatus::Failed, OpenError::NotConfiguration, u"", u""},
        OpenCase{"Utf16WithoutBom", EncodeUtf16Le(kHeader), OpenStatus::Failed,
                 OpenError::NotConfiguration, u"", u""},
        OpenCase{"BomOnly", "\xFF\xFE", OpenStatus::Failed, OpenError::NotConfiguration, u"", u""},
        OpenCase{"Empty", "", OpenStatus::Failed, OpenError::Empty, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A file an editor saved with line feeds alone is refused with that reason, not as a file of
// another kind.
TEST_F(ConfigurationFileTest, OpenSaysWhenOnlyTheLineEndsAreWrong) {
    // Both texts lack CR; only the one carrying the identifier gets the line-feed reason, the
    // other keeps the general one.
    const struct {
        std::u16string text;
        const char16_t* reason;
    } cases[] = {
        {u";" + kId + u"\n[Config]\ntac_01=off\n", u"line feed only"},
        {u";Pelion\n[Config]\ntac_01=off\n", u"it is not a configuration file"},
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / "edited.ini";
        test::WriteFileBytes(path, EncodeUtf16LeWithBom(c.text));
        const OpenResult result = OpenConfigurationFile(doc, path);
        EXPECT_EQ(result.error, OpenError::NotConfiguration);
        EXPECT_NE(result.message.find(c.reason), std::u16string::npos) << Narrow(result.message);
    }
}

TEST_F(ConfigurationFileTest, OpenOfMissingFileOrFolderCannotRead) {
    // A missing file and the folder itself both fail as CannotRead with a system error, leaving
    // the document as marked.
    for (const fs::path& path : {dir_ / "missing.ini", dir_}) {
        SCOPED_TRACE(path.string());
        MarkDocument();
        const OpenResult result = OpenConfigurationFile(doc, path);
        EXPECT_EQ(result.status, OpenStatus::Failed);
        EXPECT_EQ(result.error, OpenError::CannotRead);
        EXPECT_TRUE(result.systemError);
        EXPECT_NE(result.message.find(FromUtf8(path.string())), std::u16string::npos);
        ExpectDocumentUntouched();
    }
}

// The limit is checked before anything is read: a sparse file costs no disk space.
TEST_F(ConfigurationFileTest, OpenRefusesFilesAboveTheSizeLimit) {
    const fs::path path = dir_ / "huge.ini";
    test::WriteFileBytes(path, EncodeUtf16LeWithBom(kHeader));
    // Growing the file adds NULs after the header; one byte over kConfigurationFileMaxBytes must
    // give TooLarge.
    fs::resize_file(path, kConfigurationFileMaxBytes + 1);
    MarkDocument();
    const OpenResult result = OpenConfigurationFile(doc, path);
    EXPECT_EQ(result.error, OpenError::TooLarge);
    ExpectDocumentUntouched();

    // At the limit the file is read (and has a configuration text before its NULs).
    fs::resize_file(path, kConfigurationFileMaxBytes);
    EXPECT_EQ(OpenConfigurationFile(doc, path).status, OpenStatus::Opened);
}

TEST_F(ConfigurationFileTest, OpenDeliversTheWarningsBothWays) {
    // Forty characters are more than name_01_01 keeps: the warning carries the full text and its
    // first 32 characters, yet the open still counts as Opened.
    const std::u16string longName(40, u'n');
    const fs::path path = dir_ / "radio.ini";
    test::WriteFileBytes(path, EncodeUtf16LeWithBom(kHeader + u"name_01_01=" + longName + u"\r\n"));
    // Set before the open, so a clear flag seen in the callback shows the open cleared it before
    // notifying.
    doc.SetModifiedFlag(true);
    // The views hear of the read only once the open has finished: path set, flag cleared.
    std::u16string pathWhenNotified;
    bool modifiedWhenNotified = true;
    // Runs inside the notification and records path and flag as they are at that moment.
    view.onUpdate = [&](int) {
        pathWhenNotified = doc.GetPathName();
        modifiedWhenNotified = doc.IsModified();
    };
    const OpenResult result = OpenConfigurationFile(doc, path);
    EXPECT_EQ(pathWhenNotified, doc.GetPathName());
    EXPECT_FALSE(pathWhenNotified.empty());
    EXPECT_FALSE(modifiedWhenNotified);
    EXPECT_EQ(result.status, OpenStatus::Opened);
    const std::vector<std::u16string> expected = {u"N1|" + longName + u"|" +
                                                  longName.substr(0, 32)};
    // The same warnings reach the caller in the result and the views through the single
    // HintConfigurationRead update.
    EXPECT_EQ(result.warnings, expected);
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HintConfigurationRead);
    EXPECT_EQ(view.updates[0].lines, expected);
}

// Settings files saved by text editors: UTF-8 with or without its mark, or the ANSI code page.
// Half-width katakana in code page 932 can look like UTF-8 ("\xC3\xBD" is "ﾃｽ" there) and
// must stay 932 for a Japanese user.
struct EncodingCase {
    const char* name;
    const char* locale;    // ICU's default locale during the open
    const char* codePage;  // PELION_ANSI_CODEPAGE, or nullptr
    std::string value;     // the bytes of disp_name_01's value
    std::u16string expected;
    std::u16string encoding;
    // Puts the UTF-8 byte order mark before the text.
    bool withMark = false;
};

class ConfigurationEncodingTest : public ConfigurationFileTest,
                                  public ::testing::WithParamInterface<EncodingCase> {
  protected:
    void TearDown() override {
        UErrorCode error = U_ZERO_ERROR;
        uloc_setDefault(savedLocale_.c_str(), &error);
        ConfigurationFileTest::TearDown();
    }
    // Copied into a std::string when the fixture is built, before the test changes the default
    // locale; TearDown sets it back.
    const std::string savedLocale_ = uloc_getDefault();
};

TEST_P(ConfigurationEncodingTest, OpensInTheEncodingItWasWrittenIn) {
    const EncodingCase& c = GetParam();
    UErrorCode error = U_ZERO_ERROR;
    uloc_setDefault(c.locale, &error);
    ASSERT_FALSE(U_FAILURE(error));
    codePage_.Set(c.codePage);
    // The header is ASCII, so only disp_name_01's bytes differ between cases.
    const std::string text = std::string(c.withMark ? "\xEF\xBB\xBF" : "") + ";" + Narrow(kId) +
                             "\r\n;Pelion\r\n[Config]\r\ndisp_name_01=" + c.value + "\r\n";
    const fs::path path = dir_ / "editor.ini";
    test::WriteFileBytes(path, text);
    const OpenResult result = OpenConfigurationFile(doc, path);
    ASSERT_EQ(result.status, OpenStatus::Opened) << Narrow(result.message);
    EXPECT_EQ(doc.GetDispName(0), c.expected);
    // The reader names the decoding it chose, as the text given in each row.
    EXPECT_EQ(result.encoding, c.encoding);
    EXPECT_TRUE(result.warnings.empty());
}

// With no mark and no code page given, the UTF-8 rows read as UTF-8 under both locales, but under
// ja_JP the kana and kanji rows read as code page 932; a given code page wins even over valid
// UTF-8, so the two bytes after Ren become two characters.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationEncodingTest,
    ::testing::Values(EncodingCase{"Utf8WithMark", "en_US", nullptr, "\xE5\xB1\xB1\xE7\x94\xB0",
                                   u"\u5c71\u7530", u"UTF-8 with byte order mark", true},
                      EncodingCase{"Utf8WithoutMark", "en_US", nullptr,
                                   "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E",
                                   u"\u5c71\u7530 \u592a\u90ce", u"UTF-8"},
                      EncodingCase{"Utf8WithoutMarkForJapaneseUser", "ja_JP", nullptr,
                                   "\xE5\xB1\xB1\xE7\x94\xB0", u"\u5c71\u7530", u"UTF-8"},
                      EncodingCase{"HalfWidthKanaStay932", "ja_JP", nullptr, "\xC3\xBD",
                                   u"\uff83\uff7d", u"code page 932"},
                      EncodingCase{"ShiftJisKanji", "ja_JP", nullptr, "\x8E\x52\x93\x63",
                                   u"\u5c71\u7530", u"code page 932"},
                      EncodingCase{"GivenCodePageWins", "en_US", "1252", "Ren\xC3\xA9",
                                   u"Ren\u00c3\u00a9", u"code page 1252"}),
    [](const auto& info) { return std::string(info.param.name); });

// An invalid ID-list entry reverts everything to the defaults. The document must not keep the
// file's name, or the next Save would overwrite the user's file with defaults.
TEST_F(ConfigurationFileTest, InvalidIdEntryRevertsWithoutTakingTheName) {
    const fs::path path = dir_ / "radio.ini";
    test::WriteFileBytes(
        path,
        EncodeUtf16LeWithBom(kHeader + u"tac_01=off\r\nid_type_01_05=indi\r\nid_01_05=0\r\n"));
    doc.SetPathName(u"/before.ini");

    const OpenResult result = OpenConfigurationFile(doc, path);
    // Reverted is not Opened; tac_01 is back at on, the path is empty although it was set before,
    // and the flag is clear.
    EXPECT_EQ(result.status, OpenStatus::Reverted);
    EXPECT_FALSE(result.Opened());
    EXPECT_EQ(doc.GetTac(0), u"on");
    EXPECT_EQ(doc.GetPathName(), u"");
    EXPECT_FALSE(doc.IsModified());
    const std::vector<std::u16string> expected = {u"E5|id_01_05|0"};
    EXPECT_EQ(result.warnings, expected);

    // One notification, once the defaults are back and the path is gone, with the warnings.
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HintConfigurationRead);
    EXPECT_TRUE(view.updates[0].hasWarningList);
    EXPECT_EQ(view.updates[0].lines, expected);
}

// --- Round trip of every setting the writer writes and the reader reads ---

// A valid value other than the default for one element, derived from its rule; nullopt when
// the rule admits only the default. Numbers differ per element so that ID-list entries stay
// distinct (the radio skips duplicates).
std::optional<std::u16string> OtherValue(SettingId id, int slot, int element) {
    const SettingDef& def = GetSettingDef(id);
    const SettingRule& rule = ElementRuleOf(def, element);
    const std::u16string_view current = ElementDefault(def, element);
    // The slot as decimal text, mixed into each value so that elements get distinct ones.
    const std::u16string number = FormatUnsigned(static_cast<uint32_t>(slot));
    switch (rule.kind) {
        case RuleKind::Keyword:
            // Half of the ten-key slots call a telephone number, the other half an ID.
            if (id == SettingId::OptTenkeyOnetouchIdType && slot % 2 == 0) return u"tel";
            // Takes the first keyword that differs from the default; a rule whose only keyword is
            // the default gives nullopt.
            for (const std::u16string_view keyword : rule.keywords) {
                if (keyword != current) return std::u16string(keyword);
            }
            return std::nullopt;
        case RuleKind::FreeText:
            // Spaces, an equals sign and a non-ASCII letter test that the line format carries
            // them, e.g. slot 3 gives v3 = ä.
            return u"v" + number + u" = \u00E4";
        case RuleKind::MaxChars:
            // The slot's digits padded with c to exactly rule.max characters, e.g. max 16 and slot
            // 12 give 12 and fourteen c; rule.max must exceed the digit count.
            return number + std::u16string(rule.max - number.size(), u'c');
        case RuleKind::MaxBytes:  // exactly at the limit: two bytes for the last character
            // One byte per ASCII character plus two for é lands on rule.max, e.g. max 32 and slot
            // 7 give 7, 29 b and é.
            return number + std::u16string(rule.max - number.size() - 2, u'b') + u"\u00E9";
        case RuleKind::Number: {
            // Counts down from rule.max by the slot, then rounds down to the step and to even,
            // e.g. max 600, step 10, slot 3 gives 597 then 590; a result equal to the default
            // falls back to rule.min.
            uint32_t value = rule.max - static_cast<uint32_t>(slot);
            if (rule.step != 0) value -= value % rule.step;
            if (rule.evenOnly) value &= ~1u;
            const size_t digits = rule.form == NumberForm::FiveDigits ? 5 : 1;
            std::u16string text = FormatUnsigned(value, digits);
            if (text == current) text = FormatUnsigned(rule.min, digits);
            return text;
        }
        case RuleKind::IPv4:
            // A mask rule gets a fixed valid mask; other addresses end in the slot, e.g. slot 2
            // gives 10.1.2.2.
            return (rule.ipFlags & IpMaskRule) != 0 ? u"255.255.0.0" : u"10.1.2." + number;
        case RuleKind::DialNumber:
            // Thirty fixed digits and signs plus the slot's last digit, 31 characters, e.g. slot
            // 12 ends in 2.
            return u"0123456789#*0123456789#*012345" + number.substr(number.size() - 1);
        case RuleKind::HalfWidthReading:
            return u"\u30A2\u30A4" + number;  // full-width katakana, stored half-width
        default:
            // Any other kind yields no value; the caller accepts nullopt only from a Keyword rule,
            // so such a setting fails the test.
            return std::nullopt;
    }
}

bool IsRoundTripped(const SettingDef& def, SettingId id) {
    // Only settings a file carries and the reader takes back; access_pass is scrambled at each
    // write and tested on its own, and CsFileInfoName is derived and checked at the end.
    return (def.Has(kWritten) || def.Has(kNetwork)) && !def.Has(kNotRead) &&
           def.rule.kind != RuleKind::Fixed && id != SettingId::AccessPass &&
           id != SettingId::CsFileInfoName;
}

// What the reading document must hold for one element after the round trip.
std::u16string ExpectedAfterRoundTrip(const CloneSoftDoc& source, SettingId id, int element) {
    const SettingDef& def = GetSettingDef(id);
    // Read for every setting but used only for the two ten-key ones, where a tel slot keeps its
    // number and an ID slot its ID.
    const bool tel = source.GetOptTenkeyOnetouchIdType(0, element) == u"tel";
    // A ten-key slot carries its ID or its number, not both.
    if ((id == SettingId::OptTenkeyOnetouchId && tel) ||
        (id == SettingId::OptTenkeyOnetouchNumber && !tel)) {
        return std::u16string(ElementDefault(def, element));
    }
    return source.GetValue(id, 0, element);
}

// false goes through a file, true through the lines for the radio.
class RoundTripTest : public ConfigurationFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundTripTest, EverySettingElementComesBack) {
    const bool viaRadio = GetParam();
    int changed = 0;
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = GetSettingDef(id);
        if (!IsRoundTripped(def, id)) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            const std::u16string key = ElementKey(id, element);
            const std::optional<std::u16string> value = OtherValue(id, slot, element);
            if (!value) {
                EXPECT_EQ(def.rule.kind, RuleKind::Keyword) << Narrow(key) << ": no value";
                continue;
            }
            ASSERT_EQ(doc.SetValue(id, 0, element, *value), 1) << Narrow(key);
            // Each element must really differ from its default, or getting it back would prove
            // nothing.
            ASSERT_NE(doc.GetValue(id, 0, element), ElementDefault(def, element)) << Narrow(key);
            ++changed;
        }
    }
    // More than 2500 changed elements shows the loop walked the large tables, not a few settings.
    EXPECT_GT(changed, 2500);

    CloneSoftDoc copy;
    if (viaRadio) {
        // The radio path clears networkReadOnly before writing; kNetwork settings are among those
        // compared below.
        doc.networkReadOnly = false;
        std::vector<std::u16string> lines;
        doc.WriteConfiguration(lines, false);
        CIniData map;
        // The lines go through BuildHexText and ParseHexText, then ReadConfiguration with false
        // takes them from the map.
        map.ParseHexText(CIniData::BuildHexText(lines));
        ASSERT_TRUE(copy.ReadConfiguration(map, false).ok);
    } else {
        const fs::path path = dir_ / "all.ini";
        ASSERT_TRUE(SaveConfigurationFile(doc, path).Saved());
        const OpenResult result = OpenConfigurationFile(copy, path);
        ASSERT_EQ(result.status, OpenStatus::Opened) << Narrow(result.message);
        // Every value was valid, so any warning fails the test.
        for (const std::u16string& line : result.warnings)
            ADD_FAILURE() << Narrow(line);
    }

    // Settings left out above were never changed in doc, so both documents must hold their
    // defaults for them.
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = GetSettingDef(id);
        if (id == SettingId::CsFileInfoName) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            EXPECT_EQ(copy.GetValue(id, 0, element), ExpectedAfterRoundTrip(doc, id, element))
                << Narrow(ElementKey(id, element));
        }
    }
    // The reader derives CsFileInfoName as space, colon, space and the display name.
    EXPECT_EQ(copy.GetCsFileInfoName(), u" : " + doc.GetDispName(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, RoundTripTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Radio" : "File"; });

TEST_F(ConfigurationFileTest, AccessPassRoundTripThroughFile) {
    ASSERT_EQ(doc.SetAccessPass(u"1234"), 1);
    const fs::path path = dir_ / "pass.ini";
    ASSERT_TRUE(SaveConfigurationFile(doc, path).Saved());
    const std::string first = test::ReadFileBytes(path);
    // The plain text must not appear in the file and a second save must give different bytes, yet
    // a fresh document still reads 1234 back.
    EXPECT_EQ(first.find(EncodeUtf16Le(u"access_pass=1234")), std::string::npos);
    ASSERT_TRUE(SaveConfigurationFile(doc, path).Saved());
    EXPECT_NE(test::ReadFileBytes(path), first);

    CloneSoftDoc copy;
    ASSERT_EQ(OpenConfigurationFile(copy, path).status, OpenStatus::Opened);
    EXPECT_EQ(copy.GetAccessPass(), u"1234");
}

}  // namespace
}  // namespace pelion
