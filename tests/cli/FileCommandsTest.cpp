/*
 * Runs the pelion-cli file commands in-process against settings files written into a temporary
 * folder, and checks exit codes, stdout and stderr byte for byte. Files come either from a default
 * CloneSoftDoc saved by SaveConfigurationFile, optionally changed by an edit callback, or from raw
 * header-plus-lines text in UTF-16LE or UTF-8. Parameterised suites cover set refusals and check
 * warnings, with each case run through one TEST_P. The other tests cover get, convert, lines,
 * idlist, keys, version, language selection and help. Two tests start the built programs as child
 * processes through popen instead of calling RunCli.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "cli/CliRunner.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

using test::Cli;
using test::CliRun;
using test::WithFile;

constexpr char kHeader[] = ";{E80D745B-961F-49B9-8D5D-9CB1443F9ADB}\r\n;Pelion\r\n[Config]\r\n";

// A settings file as the program writes it (UTF-16LE with mark) with `configText` after the
// header; and as other programs write it, in UTF-8 with or without mark.
std::string Utf16File(const std::u16string& configText) {
    const std::string header = kHeader;
    // The header is ASCII, so widening each char to one char16_t gives its exact UTF-16 text
    // before it is encoded.
    return EncodeUtf16LeWithBom(std::u16string(header.begin(), header.end()) + configText);
}
std::string Utf8File(const std::string& configText, bool mark) {
    // The three bytes are the UTF-8 byte order mark. Without them, the file's encoding must be
    // detected from its content.
    return (mark ? "\xEF\xBB\xBF" : "") + std::string(kHeader) + configText;
}

class FileCommandsTest : public test::CliTest {
  protected:
    // Only builds a path; nothing is created, so the tests can also use it for files that must
    // stay absent.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // A settings file with `edit` applied to a default document.
    std::string MakeFile(const std::string& name, void (*edit)(CloneSoftDoc&) = nullptr) {
        // A default-constructed document, so every setting not touched by edit keeps its default
        // value.
        CloneSoftDoc doc;
        if (edit != nullptr) edit(doc);
        const std::string path = PathOf(name);
        // A failed save is reported, but the path is still returned, so the test goes on and fails
        // at its own checks.
        EXPECT_TRUE(SaveConfigurationFile(doc, path).Saved());
        return path;
    }

    // Writes raw text as a UTF-16LE settings file with the usual header.
    std::string MakeRawFile(const std::string& name, const std::u16string& configText) {
        // Unlike MakeFile, the lines are written as given without passing through a document, so
        // they can hold invalid, unknown or repeated keys.
        return folder_.Write(name, Utf16File(configText)).string();
    }

    const pelion::test::TempFolder folder_{"pelion-cli-test"};
};

TEST_F(FileCommandsTest, NewThenGetGivesDefaults) {
    const std::string file = PathOf("new.ini");
    // new creates the file itself; the test only picks the path.
    EXPECT_EQ(Cli({"new", file}).exitCode, kExitOk);
    // get prints one KEY=VALUE line per key in the order the keys were asked. An empty value such
    // as iccid2 still gets its line.
    const CliRun get = Cli({"get", file, "tac_01", "ipaddr", "name_01_07", "iccid2",
                            "extio_addrtable_3_01", "opt_tenkey_onetouch_id_ast_01", "tot_01"});
    EXPECT_EQ(get.exitCode, kExitOk) << get.err;
    EXPECT_EQ(get.out,
              "tac_01=on\nipaddr=192.168.0.1\nname_01_07=00001\niccid2=\n"
              "extio_addrtable_3_01=Null\nopt_tenkey_onetouch_id_ast_01=00001\ntot_01=300\n");
}

TEST_F(FileCommandsTest, GetRejectsUnknownKeys) {
    const std::string file = MakeFile("a.ini");
    // One valid key and one unknown key: the unknown one fails the whole command before anything
    // is printed.
    const CliRun get = Cli({"get", file, "tac_01", "no_such_key"});
    EXPECT_EQ(get.exitCode, kExitUsage);
    EXPECT_EQ(get.out, "");
    EXPECT_NE(get.err.find("no_such_key"), std::string::npos);
}

TEST_F(FileCommandsTest, SetSavesAndPrintsEachValueAsKept) {
    const std::string file = MakeFile("a.ini");
    const std::string out = PathOf("b.ini");
    // The pairs show how values are kept. id_01_02=42 is stored as 00042 and echoed that way. In
    // name_01_02=Depot =A only the first = splits the key from the value.
    const CliRun set = Cli({"set", file, "tac_01=off", "access_pass=1234", "id_type_01_02=group",
                            "id_01_02=42", "name_01_02=Depot =A", "-o", out});
    EXPECT_EQ(set.exitCode, kExitOk) << set.err;
    EXPECT_EQ(set.out,
              "tac_01=off\naccess_pass=1234\nid_type_01_02=group\nid_01_02=00042\n"
              "name_01_02=Depot =A\n");
    // An accepted set prints nothing on stderr.
    EXPECT_EQ(set.err, "");
    // The values are read back from the -o target, which proves that they were saved and not only
    // echoed.
    const CliRun get = Cli({"get", out, "tac_01", "access_pass", "name_01_02"});
    EXPECT_EQ(get.out, "tac_01=off\naccess_pass=1234\nname_01_02=Depot =A\n");
    // The original stays as it was; in place when no output is given.
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=on\n");
    EXPECT_EQ(Cli({"set", file, "tac_01=off"}).exitCode, kExitOk);
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=off\n");
}

// One refused pair and nothing is saved: neither the file nor the -o target changes.
struct SetRefusalCase {
    const char* name;
    // The KEY=VALUE arguments, passed in this order after the file.
    std::vector<std::string> pairs;
    int exitCode;
    // The lines expected on stderr, each prefixed with "pelion-cli: " when it is compared.
    std::vector<std::string> errLines;  // each "{file}" is the file set was given
};

void PrintTo(const SetRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class SetRefusalTest : public FileCommandsTest,
                       public ::testing::WithParamInterface<SetRefusalCase> {};

// The same refusals must leave the bytes of the source unchanged and must not create the -o
// target.
TEST_P(SetRefusalTest, LeavesTheFileAsItWasAndSaysWhy) {
    const SetRefusalCase& c = GetParam();
    const std::string file = MakeFile("a.ini");
    const std::string before = pelion::test::ReadFileBytes(file);
    // Each case runs twice: once saving in place and once with -o other.ini.
    for (const bool toOther : {false, true}) {
        std::vector<std::string> args = {"set", file};
        args.insert(args.end(), c.pairs.begin(), c.pairs.end());
        // {file} in the messages stands for where set would have saved, so it is the -o target
        // when one is given.
        const std::string target = toOther ? PathOf("other.ini") : file;
        if (toOther) args.insert(args.end(), {"-o", target});
        const CliRun set = Cli(args);
        EXPECT_EQ(set.exitCode, c.exitCode) << toOther;
        EXPECT_EQ(set.out, "");
        std::string expected;
        for (const std::string& line : c.errLines)
            expected += WithFile("pelion-cli: " + line + "\n", target);
        EXPECT_EQ(set.err, expected) << toOther;
        EXPECT_EQ(pelion::test::ReadFileBytes(file), before);
        // other.ini is checked in both runs. The in-place run must not create it either.
        EXPECT_FALSE(fs::exists(PathOf("other.ini")));
    }
}

// Value refusals exit with kExitRejected and list every refused pair before the count line. Usage
// errors exit with kExitUsage after the first problem, which is why mic_gain_01=99 is not reported
// in UnknownKey.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetRefusalTest,
    ::testing::Values(
        SetRefusalCase{"RefusedKeyword",
                       {"tac_01=off", "mic_gain_01=99"},
                       kExitRejected,
                       {"mic_gain_01=\"99\" was refused (allowed: one of: -12, -9, -6, -3, 0, 3, "
                        "6, 9, 12).",
                        "Nothing was saved to {file}: 1 value(s) were refused."}},
        SetRefusalCase{"EveryRefusalIsNamed",
                       {"tone_vol_01=33", "tac_01=off", "ipaddr=10.1.2.3 ", "id_01_03=0"},
                       kExitRejected,
                       {"tone_vol_01=\"33\" was refused (allowed: a number from 0 to 32).",
                        "ipaddr=\"10.1.2.3 \" was refused (allowed: an IPv4 address (not "
                        "0.0.0.0, broadcast, multicast or reserved)).",
                        "id_01_03=\"0\" was refused (allowed: a number from 1 to 60000).",
                        "Nothing was saved to {file}: 3 value(s) were refused."}},
        // Unknown keys and malformed pairs are usage errors, found before the file is opened.
        SetRefusalCase{"UnknownKey",
                       {"tac_01=off", "bogus=1", "mic_gain_01=99"},
                       kExitUsage,
                       {"bogus is not a setting of this radio (\"pelion-cli keys\" lists the "
                        "settings)."}},
        SetRefusalCase{
            "NotAPair", {"tac_01=off", "tac_01"}, kExitUsage, {"Not a KEY=VALUE pair: tac_01"}}),
    [](const ::testing::TestParamInfo<SetRefusalCase>& info) { return info.param.name; });

// check: each line not taken as written, then the verdict with the encoding, on stdout; exit 0
// only for a file taken exactly as written.
struct CheckCase {
    const char* name;
    // An empty string means the file is never written, which gives the Missing case.
    std::string bytes;  // the file; none for a file that does not exist
    std::string out;    // each "{file}" is the file's path
    std::string err;
    int exitCode;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// SetUp clears the variable for every case before the CLI reads it.
class CheckTest : public FileCommandsTest, public ::testing::WithParamInterface<CheckCase> {
  protected:
    // A fixed ANSI code page would turn off the detection of UTF-8 without mark.
    void SetUp() override { codePage_.Set(nullptr); }
    const pelion::test::ScopedEnv codePage_{"PELION_ANSI_CODEPAGE"};
};

TEST_P(CheckTest, PrintsEveryWarningOnceAndTheEncoding) {
    const CheckCase& c = GetParam();
    const std::string file = PathOf("settings.ini");
    // Only an empty bytes string skips the write. NotASettingsFile is written and fails as
    // unreadable text.
    if (!c.bytes.empty()) folder_.Write("settings.ini", c.bytes);
    const CliRun check = Cli({"check", file});
    // Warnings and the verdict go to stdout. Only a file that cannot be opened writes to stderr.
    EXPECT_EQ(check.out, WithFile(c.out, file));
    EXPECT_EQ(check.err, WithFile(c.err, file));
    EXPECT_EQ(check.exitCode, c.exitCode);
}

// The verdict lines for a UTF-16LE file with no warnings and with exactly one warning.
const std::string kTakenAsWritten = "{file}: read as UTF-16LE; every line was taken as written.\n";
const std::string kOneWarning = "{file}: read as UTF-16LE; 1 warning(s).\n";

// Any warning turns the exit code from kExitOk into kExitFailure. Each refusal names the value the
// setting keeps, which is its default: mic_gain_01 keeps 0 and tone_vol_01 keeps 10. A key given
// twice counts as one warning, and the last value wins. A 40-character name is cut to 32. An
// invalid ID entry resets the whole file and is the only warning, so tac_01=off is not reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTest,
    ::testing::Values(
        CheckCase{"Clean", Utf16File(u"tac_01=off\r\nname_01_01=Depot\r\n"), kTakenAsWritten, "",
                  kExitOk},
        CheckCase{"Utf8WithoutMark", Utf8File("name_01_01=M\xC3\xBCller\r\n", false),
                  "{file}: read as UTF-8; every line was taken as written.\n", "", kExitOk},
        CheckCase{"Utf8WithMark", Utf8File("name_01_01=M\xC3\xBCller\r\n", true),
                  "{file}: read as UTF-8 with byte order mark; every line was taken as "
                  "written.\n",
                  "", kExitOk},
        CheckCase{"RefusedKeyword", Utf16File(u"mic_gain_01=99\r\n"),
                  "mic_gain_01=\"99\" was refused (allowed: one of: -12, -9, -6, -3, 0, 3, 6, 9, "
                  "12); the setting keeps \"0\".\n" +
                      kOneWarning,
                  "", kExitFailure},
        CheckCase{"RefusedNumber", Utf16File(u"tone_vol_01=33\r\n"),
                  "tone_vol_01=\"33\" was refused (allowed: a number from 0 to 32); the setting "
                  "keeps \"10\".\n" +
                      kOneWarning,
                  "", kExitFailure},
        CheckCase{"AddressWithTrailingSpace", Utf16File(u"ipaddr=10.1.2.3 \r\n"),
                  "ipaddr=\"10.1.2.3 \" was refused (allowed: an IPv4 address (not 0.0.0.0, "
                  "broadcast, multicast or reserved)); the setting keeps \"192.168.0.1\".\n" +
                      kOneWarning,
                  "", kExitFailure},
        CheckCase{"UnknownAndRepeatedKeys",
                  Utf16File(u"bogus_key=1\r\ntac_01=off\r\ntac_01=on\r\n"),
                  "bogus_key=\"1\" is not a setting of this radio and was ignored.\n"
                  "tac_01 appears 2 times in the file; the last value \"on\" was used.\n"
                  "{file}: read as UTF-16LE; 2 warning(s).\n",
                  "", kExitFailure},
        CheckCase{"ShortenedName", Utf16File(u"name_01_01=" + std::u16string(40, u'x') + u"\r\n"),
                  "ID List No.1: the name \"" + std::string(40, 'x') +
                      "\" was too long and was shortened to \"" + std::string(32, 'x') + "\".\n" +
                      kOneWarning,
                  "", kExitFailure},
        // The file's settings were not loaded: said once, by the entry that made it invalid.
        CheckCase{"RevertedToDefaults",
                  Utf16File(u"id_type_01_05=indi\r\nid_01_05=0\r\ntac_01=off\r\n"),
                  "ID List No.5 is invalid (id_01_05=\"0\"); the file was not loaded and all "
                  "settings were reset to their defaults.\n" +
                      kOneWarning,
                  "", kExitFailure},
        CheckCase{"NotASettingsFile", "not a settings file", "",
                  "pelion-cli: Cannot open \"{file}\": it is not a configuration file.\n",
                  kExitFailure},
        CheckCase{"Missing", "", "",
                  "pelion-cli: Cannot open \"{file}\": No such file or directory.\n",
                  kExitFailure}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// ID entry 5 with ID 0 makes the file load as defaults. Saving those defaults would silently lose
// the file's content, so both set and convert must refuse.
TEST_F(FileCommandsTest, AFileThatDidNotLoadIsNeitherChangedNorConverted) {
    const std::string invalid =
        MakeRawFile("invalid.ini", u"id_type_01_05=indi\r\nid_01_05=0\r\ntac_01=off\r\n");
    const std::string before = pelion::test::ReadFileBytes(invalid);
    const std::string reason =
        "ID List No.5 is invalid (id_01_05=\"0\"); the file was not loaded and all settings "
        "were reset to their defaults.\n";
    const CliRun set = Cli({"set", invalid, "tac_01=on"});
    EXPECT_EQ(set.exitCode, kExitFailure);
    // The reason is printed exactly as check prints it, with no "pelion-cli: " prefix.
    EXPECT_EQ(set.err, reason);
    EXPECT_EQ(pelion::test::ReadFileBytes(invalid), before);
    // convert must not create its target from the reset document.
    const CliRun convert = Cli({"convert", invalid, PathOf("out.ini")});
    EXPECT_EQ(convert.exitCode, kExitFailure);
    EXPECT_EQ(convert.err, reason);
    EXPECT_FALSE(fs::exists(PathOf("out.ini")));
}

TEST_F(FileCommandsTest, ConvertAndLines) {
    // tac_01 is changed so the convert test below can tell a real copy from a default file.
    const std::string file = MakeFile("a.ini", [](CloneSoftDoc& doc) { doc.SetTac(0, u"off"); });
    const std::string copy = PathOf("copy.ini");
    EXPECT_EQ(Cli({"convert", file, copy}).exitCode, kExitOk);
    EXPECT_EQ(Cli({"get", copy, "tac_01"}).out, "tac_01=off\n");

    const CliRun fileLines = Cli({"lines", file});
    // rfind from position 0 is a starts-with check. On failure only the first 80 bytes are shown.
    EXPECT_EQ(fileLines.out.rfind("ipaddr=192.168.0.1\n", 0), 0u) << fileLines.out.substr(0, 80);
    const CliRun radioLines = Cli({"lines", file, "--radio"});
    // The --radio form leaves out ipaddr and writes lines such as def_id_01 that the file form
    // does not start with.
    EXPECT_EQ(radioLines.out.find("ipaddr="), std::string::npos);
    EXPECT_NE(radioLines.out.find("def_id_01=0\n"), std::string::npos);

    // The expected hex is built from the same file by the library calls, so the CLI must match
    // WriteConfiguration with false followed by BuildHexText rather than fixed bytes.
    CloneSoftDoc doc;
    ASSERT_EQ(OpenConfigurationFile(doc, file).status, OpenStatus::Opened);
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    EXPECT_EQ(Cli({"lines", file, "--radio", "--hex"}).out, ToUtf8(CIniData::BuildHexText(lines)));
}

TEST_F(FileCommandsTest, IdListExportAndImport) {
    const std::string file = MakeFile("a.ini", [](CloneSoftDoc& doc) {
        // Indices start at 0 while keys start at 01: table 0, element 2 appears as id_type_01_03,
        // id_01_03 and name_01_03.
        doc.SetIdType(0, 2, u"indi");
        doc.SetId(0, 2, u"42");
        // The quotes in the name must survive CSV quoting on export and import.
        doc.SetName(0, 2, u"Car \"7\"");
    });
    const std::string csv = PathOf("ids.csv");
    ASSERT_EQ(Cli({"idlist", "export", file, csv}).exitCode, kExitOk);
    const std::string empty = MakeFile("empty.ini");
    // The import goes into a separate default file, so the values can only have come from the CSV.
    const CliRun imported = Cli({"idlist", "import", empty, csv});
    EXPECT_EQ(imported.exitCode, kExitOk) << imported.err;
    EXPECT_EQ(Cli({"get", empty, "id_type_01_03", "id_01_03", "name_01_03"}).out,
              "id_type_01_03=indi\nid_01_03=00042\nname_01_03=Car \"7\"\n");

    // A missing CSV and an export path in a folder that does not exist both exit with
    // kExitFailure. The export also explains why on stderr.
    const CliRun missing = Cli({"idlist", "import", empty, PathOf("none.csv")});
    EXPECT_EQ(missing.exitCode, kExitFailure);
    const CliRun unwritable = Cli({"idlist", "export", file, PathOf("no/such/dir/ids.csv")});
    EXPECT_EQ(unwritable.exitCode, kExitFailure);
    EXPECT_FALSE(unwritable.err.empty());
}

TEST_F(FileCommandsTest, IdListImportSaysWhatItTookAndRefusesAFileWithNothingToTake) {
    const std::string file = MakeFile("a.ini", [](CloneSoftDoc& doc) {
        doc.SetIdType(0, 2, u"indi");
        doc.SetId(0, 2, u"42");
        doc.SetName(0, 2, u"M\u00fcller");
    });
    // For spreadsheets: UTF-8 with its mark, read back as such.
    const std::string csv = PathOf("ids.csv");
    // --encoding utf-8 makes the export start with the mark, which the import below reports back.
    ASSERT_EQ(Cli({"idlist", "export", file, csv, "--encoding", "utf-8"}).exitCode, kExitOk);
    // After the mark comes entry 1, which is unused and so has empty quoted fields, and then the
    // start of entry 2's record.
    EXPECT_EQ(pelion::test::ReadFileBytes(csv).rfind("\xEF\xBB\xBF"
                                                     "1,\"\",\"\",\"\",\"\"\r\n2,",
                                                     0),
              0u);
    const std::string target = MakeFile("target.ini");
    const CliRun imported = Cli({"idlist", "import", target, csv});
    EXPECT_EQ(imported.exitCode, kExitOk) << imported.err;
    // One entry is in use (entry 3), with no warnings, and the summary names the file that was
    // saved.
    EXPECT_EQ(imported.out, WithFile(csv + ": read as UTF-8 with byte order mark; 1 ID list "
                                           "entries in use, 0 warning(s); saved {file}.\n",
                                     target));
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(Cli({"get", target, "name_01_03"}).out,
              "name_01_03=M\xC3\xBC"
              "ller\n");

    // A record not taken is named on stderr; the others are taken.
    const std::string skipped = "Line 2: \"600\" is not an ID List No. from 1 to 500; skipped.\n";
    const std::string some = folder_
                                 .Write("some.csv",
                                        "\xEF\xBB\xBF"
                                        "4,Group,7,Depot\r\n600,Group,1,X\r\n")
                                 .string();
    const CliRun partly = Cli({"idlist", "import", target, some});
    EXPECT_EQ(partly.exitCode, kExitOk);
    EXPECT_EQ(partly.err, skipped);
    // The count is 1, not 2: the entry 3 from the earlier import is gone, so an import replaces
    // the whole ID list.
    EXPECT_EQ(partly.out, WithFile(some + ": read as UTF-8 with byte order mark; 1 ID list "
                                          "entries in use, 1 warning(s); saved {file}.\n",
                                   target));

    // Nothing to take: the warnings, the encoding and why, and the file stays as it was.
    const std::string none = folder_
                                 .Write("none.csv",
                                        "\xEF\xBB\xBF"
                                        "x,y\r\n600,Group,1,X\r\n")
                                 .string();
    const std::string before = pelion::test::ReadFileBytes(target);
    const CliRun nothing = Cli({"idlist", "import", target, none});
    EXPECT_EQ(nothing.exitCode, kExitFailure);
    EXPECT_EQ(nothing.out, "");
    // With nothing taken, the skip warning, the encoding and the reason all go to stderr, stdout
    // stays empty and the exit code is kExitFailure.
    EXPECT_EQ(nothing.err, skipped + "pelion-cli: " + none +
                               ": read as UTF-8 with byte order mark.\npelion-cli: " + none +
                               ": No entry of the ID list could be read from the file. The ID "
                               "list was not changed.\n");
    // The target's bytes are compared, so the ID list must not be written back even unchanged.
    EXPECT_EQ(pelion::test::ReadFileBytes(target), before);
}

// keys: KEY, what it accepts and the default, tab-separated, for the keys a pattern matches.
TEST_F(FileCommandsTest, KeysByPattern) {
    // Each line is KEY, the accepted values and the default, separated by tabs. tac* matches only
    // keys that start with tac.
    const CliRun glob = Cli({"keys", "tac*"});
    EXPECT_EQ(glob.exitCode, kExitOk);
    EXPECT_EQ(glob.out,
              "tac_01\tone of: off, on\ton\n"
              "tac_ok_tone_01\tone of: none, tone1\ttone1\n"
              "tac_ng_tone_01\tone of: none, tone1\ttone1\n");
    // Without * or ?: every key that contains the text, in any case.
    EXPECT_EQ(Cli({"keys", "MIC_GAIN"}).out,
              "mic_gain_01\tone of: -12, -9, -6, -3, 0, 3, 6, 9, 12\t0\n"
              "emer_mic_gain_01\tone of: -12, -9, -6, -3, 0, 3, 6, 9, 12\t12\n");
    // A numbered table is one line per run of matching keys; --elements lists each key.
    EXPECT_EQ(Cli({"keys", "id_01_*"}).out,
              "id_01_01..id_01_500\ta number from 1 to 60000\t00001\n");
    // ? stands for exactly one character, so msg_01_0? covers 01 to 09. The default is empty, so
    // the line ends with its tab.
    EXPECT_EQ(Cli({"keys", "msg_01_0?"}).out,
              "msg_01_01..msg_01_09\tat most 32 bytes (full-width characters count twice)\t\n");
    // id_01_49? matches id_01_490 through id_01_499, which is 10 lines, and --elements prints each
    // one instead of a range.
    const CliRun elements = Cli({"keys", "--elements", "id_01_49?"});
    EXPECT_EQ(std::count(elements.out.begin(), elements.out.end(), '\n'), 10);
    EXPECT_EQ(elements.out.rfind("id_01_490\ta number from 1 to 60000\t00001\nid_01_491\t", 0), 0u);

    // A pattern that matches no key exits with kExitFailure and says so on stderr only.
    const CliRun none = Cli({"keys", "no_such*"});
    EXPECT_EQ(none.exitCode, kExitFailure);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "pelion-cli: No setting key matches \"no_such*\".\n");
}

// Every key `keys --elements` prints is one `get` and `set` take, and every key is printed.
TEST_F(FileCommandsTest, KeysWithElementsNamesEveryKeyOnce) {
    // Without a pattern, keys --elements lists every key.
    const CliRun all = Cli({"keys", "--elements"});
    ASSERT_EQ(all.exitCode, kExitOk);
    std::istringstream lines(all.out);
    std::set<std::u16string> keys;
    for (std::string line; std::getline(lines, line);) {
        // Exactly two tabs per line means no key, description or default holds a tab of its own.
        ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
        const std::u16string key = FromUtf8(line.substr(0, line.find('\t')));
        // Every printed key must resolve through FindSettingByKey, the lookup that get and set
        // rely on.
        EXPECT_TRUE(FindSettingByKey(key)) << line;
        // insert returns false for a key seen before, which catches duplicates.
        EXPECT_TRUE(keys.insert(key).second) << line;
    }
    size_t elements = 0;
    for (const SettingDef& def : AllSettingDefs())
        elements += static_cast<size_t>(def.ElementCount());
    // No duplicates plus a count equal to the sum of every SettingDef's ElementCount proves that
    // each element key is printed once.
    EXPECT_EQ(keys.size(), elements);
}

TEST_F(FileCommandsTest, VersionOfTheToolAndTheSimulatedRadio) {
    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, kExitOk);
    // PELION_TEST_VERSION is pasted next to the string literals, so it must expand to a string
    // literal.
    EXPECT_EQ(version.out, "pelion-cli " PELION_TEST_VERSION "\n");
    const std::string simulator =
        (test::BinaryFolder() / "pelion-radiosim").string() + " --version";
    // The simulator is a separate program in the build folder, so it is started and read through a
    // pipe.
    FILE* pipe = popen(simulator.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    for (int c; (c = std::fgetc(pipe)) != EOF;)
        printed.push_back(static_cast<char>(c));
    // pclose returns the child's status, so 0 means the simulator exited normally with code 0.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(printed, "pelion-radiosim " PELION_TEST_VERSION "\n");
}

// The language follows the user's environment as on any Linux program: LC_ALL over
// LC_MESSAGES over LANG, and PELION_LANGID over all of them.
TEST_F(FileCommandsTest, LanguageFollowsTheEnvironment) {
    // "cannot open" in the Japanese open error.
    const char* const kJapanese = "を開けません";
    // Each entry sets variables for one child run and gives a part of the expected open error.
    const struct {
        const char* environment;
        const char* expected;  // a part of the open error
    } cases[] = {
        {"LANG=ja_JP.UTF-8", kJapanese},
        {"LC_MESSAGES=ja_JP.UTF-8", kJapanese},
        {"LANG=ja_JP.UTF-8 LC_ALL=en_US.UTF-8", "Cannot open"},
        {"LANG=C", "Cannot open"},
        {"LANG=C PELION_LANGID=0411", kJapanese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        // env -u removes the four variables first, so only the case's own assignments reach the
        // program, and the test's environment stays as it is. 2>&1 sends the open error, which
        // goes to stderr, into the pipe.
        const std::string command = std::string(
                                        "env -u LANG -u LC_ALL -u LC_MESSAGES -u "
                                        "PELION_LANGID ") +
                                    c.environment + " " +
                                    (test::BinaryFolder() / "pelion-cli").string() +
                                    " check /nonexistent/settings.ini 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string printed;
        for (int ch; (ch = std::fgetc(pipe)) != EOF;)
            printed.push_back(static_cast<char>(ch));
        // check fails on the missing file, so the exit status is ignored and only the text is
        // checked.
        pclose(pipe);
        EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    }
}

TEST_F(FileCommandsTest, UsageErrorsAndHelp) {
    // No command, an unknown command and get without a file all exit with kExitUsage.
    EXPECT_EQ(Cli({}).exitCode, kExitUsage);
    EXPECT_EQ(Cli({"frobnicate"}).exitCode, kExitUsage);
    EXPECT_EQ(Cli({"get"}).exitCode, kExitUsage);
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, kExitOk);
    EXPECT_NE(help.out.find("idlist"), std::string::npos);
    const CliRun subHelp = Cli({"set", "--help"});
    EXPECT_EQ(subHelp.exitCode, kExitOk);
    EXPECT_NE(subHelp.out.find("--output"), std::string::npos);
    // Each help text must name at least one option of its command: keys shows --elements, idlist
    // export shows --encoding, and init and firmware show --yes.
    for (const auto& [command, option] :
         std::vector<std::pair<std::vector<std::string>, const char*>>{
             {{"keys", "--help"}, "--elements"},
             {{"idlist", "export", "--help"}, "--encoding"},
             {{"init", "--help"}, "--yes"},
             {{"firmware", "--help"}, "--yes"},
             {{"--help"}, "keys"},
             {{"--help"}, "--version"}}) {
        EXPECT_NE(Cli(command).out.find(option), std::string::npos) << command[0] << option;
    }
}

}  // namespace
}  // namespace pelion::cli
