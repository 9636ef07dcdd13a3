#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "cli/CliRunner.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "support/TempFolder.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

using test::Cli;
using test::CliRun;

class FileCommandsTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // A settings file with `edit` applied to a default document.
    std::string MakeFile(const std::string& name, void (*edit)(CloneSoftDoc&) = nullptr) {
        CloneSoftDoc doc;
        if (edit != nullptr) edit(doc);
        const std::string path = PathOf(name);
        EXPECT_TRUE(SaveConfigurationFile(doc, path).Saved());
        return path;
    }

    // Writes raw text as a UTF-16LE settings file with the usual header.
    std::string MakeRawFile(const std::string& name, const std::u16string& configText) {
        const std::u16string text =
            u";{E80D745B-961F-49B9-8D5D-9CB1443F9ADB}\r\n;Pelion\r\n"
            u"[Config]\r\n" +
            configText;
        return folder_.Write(name, EncodeUtf16LeWithBom(text)).string();
    }

    const pelion::test::TempFolder folder_{"pelion-cli-test"};
};

TEST_F(FileCommandsTest, NewThenGetGivesDefaults) {
    const std::string file = PathOf("new.ini");
    EXPECT_EQ(Cli({"new", file}).exitCode, kExitOk);
    const CliRun get = Cli({"get", file, "tac_01", "ipaddr", "name_01_07", "iccid2",
                            "extio_addrtable_3_01", "opt_tenkey_onetouch_id_ast_01", "tot_01"});
    EXPECT_EQ(get.exitCode, kExitOk) << get.err;
    EXPECT_EQ(get.out,
              "tac_01=on\nipaddr=192.168.0.1\nname_01_07=00001\niccid2=\n"
              "extio_addrtable_3_01=Null\nopt_tenkey_onetouch_id_ast_01=00001\ntot_01=300\n");
}

TEST_F(FileCommandsTest, GetRejectsUnknownKeys) {
    const std::string file = MakeFile("a.ini");
    const CliRun get = Cli({"get", file, "tac_01", "no_such_key"});
    EXPECT_EQ(get.exitCode, kExitUsage);
    EXPECT_EQ(get.out, "");
    EXPECT_NE(get.err.find("no_such_key"), std::string::npos);
}

TEST_F(FileCommandsTest, SetReportsEachPairAndSaves) {
    const std::string file = MakeFile("a.ini");
    const std::string out = PathOf("b.ini");
    const CliRun set = Cli({"set", file, "tac_01=off", "ipaddr=1.2.3", "access_pass=1234",
                            "id_type_01_02=group", "name_01_02=Depot =A", "-o", out});
    EXPECT_EQ(set.exitCode, kExitRejected) << set.err;
    EXPECT_EQ(set.out,
              "tac_01 accepted\nipaddr rejected\naccess_pass accepted\nid_type_01_02 "
              "accepted\nname_01_02 accepted\n");
    const CliRun get = Cli({"get", out, "tac_01", "ipaddr", "access_pass", "name_01_02"});
    EXPECT_EQ(get.out, "tac_01=off\nipaddr=192.168.0.1\naccess_pass=1234\nname_01_02=Depot =A\n");
    // The original stays as it was; in place when no output is given.
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=on\n");
    EXPECT_EQ(Cli({"set", file, "tac_01=off"}).exitCode, kExitOk);
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=off\n");
}

TEST_F(FileCommandsTest, SetRefusesBadPairsBeforeTouchingTheFile) {
    const std::string file = MakeFile("a.ini");
    for (const char* pair : {"tac_01", "bogus=1"}) {
        const CliRun set = Cli({"set", file, "tac_01=off", pair});
        EXPECT_EQ(set.exitCode, kExitUsage) << pair;
        EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=on\n") << pair;
    }
}

TEST_F(FileCommandsTest, CheckReportsWarningsFailuresAndReverts) {
    const std::string good = MakeFile("good.ini");
    EXPECT_EQ(Cli({"check", good}).exitCode, kExitOk);

    const std::string longName =
        MakeRawFile("long.ini", u"name_01_01=" + std::u16string(40, u'x') + u"\r\n");
    const CliRun warned = Cli({"check", longName});
    EXPECT_EQ(warned.exitCode, kExitOk);
    EXPECT_EQ(std::count(warned.out.begin(), warned.out.end(), '\n'), 1) << warned.out;

    const std::string invalid =
        MakeRawFile("invalid.ini", u"id_type_01_05=indi\r\nid_01_05=0\r\ntac_01=off\r\n");
    const CliRun reverted = Cli({"check", invalid});
    EXPECT_EQ(reverted.exitCode, kExitOk);
    EXPECT_NE(reverted.out.find("reverted to their defaults"), std::string::npos) << reverted.out;
    // A file that did not load cannot be changed or converted: its settings would be lost.
    EXPECT_EQ(Cli({"set", invalid, "tac_01=on"}).exitCode, kExitFailure);
    EXPECT_EQ(Cli({"convert", invalid, PathOf("out.ini")}).exitCode, kExitFailure);
    EXPECT_FALSE(fs::exists(PathOf("out.ini")));

    std::ofstream(PathOf("junk.ini")) << "not a settings file";
    for (const std::string& bad : {PathOf("junk.ini"), PathOf("missing.ini")}) {
        const CliRun failed = Cli({"check", bad});
        EXPECT_EQ(failed.exitCode, kExitFailure) << bad;
        EXPECT_NE(failed.err.find(bad), std::string::npos) << failed.err;
    }
}

TEST_F(FileCommandsTest, ConvertAndLines) {
    const std::string file = MakeFile("a.ini", [](CloneSoftDoc& doc) { doc.SetTac(0, u"off"); });
    const std::string copy = PathOf("copy.ini");
    EXPECT_EQ(Cli({"convert", file, copy}).exitCode, kExitOk);
    EXPECT_EQ(Cli({"get", copy, "tac_01"}).out, "tac_01=off\n");

    const CliRun fileLines = Cli({"lines", file});
    EXPECT_EQ(fileLines.out.rfind("ipaddr=192.168.0.1\n", 0), 0u) << fileLines.out.substr(0, 80);
    const CliRun radioLines = Cli({"lines", file, "--radio"});
    EXPECT_EQ(radioLines.out.find("ipaddr="), std::string::npos);
    EXPECT_NE(radioLines.out.find("def_id_01=0\n"), std::string::npos);

    CloneSoftDoc doc;
    ASSERT_EQ(OpenConfigurationFile(doc, file).status, OpenStatus::Opened);
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    EXPECT_EQ(Cli({"lines", file, "--radio", "--hex"}).out, ToUtf8(CIniData::BuildHexText(lines)));
}

TEST_F(FileCommandsTest, IdListExportAndImport) {
    const std::string file = MakeFile("a.ini", [](CloneSoftDoc& doc) {
        doc.SetIdType(0, 2, u"indi");
        doc.SetId(0, 2, u"42");
        doc.SetName(0, 2, u"Car \"7\"");
    });
    const std::string csv = PathOf("ids.csv");
    ASSERT_EQ(Cli({"idlist", "export", file, csv}).exitCode, kExitOk);
    const std::string empty = MakeFile("empty.ini");
    const CliRun imported = Cli({"idlist", "import", empty, csv});
    EXPECT_EQ(imported.exitCode, kExitOk) << imported.err;
    EXPECT_EQ(Cli({"get", empty, "id_type_01_03", "id_01_03", "name_01_03"}).out,
              "id_type_01_03=indi\nid_01_03=00042\nname_01_03=Car \"7\"\n");

    const CliRun missing = Cli({"idlist", "import", empty, PathOf("none.csv")});
    EXPECT_EQ(missing.exitCode, kExitFailure);
    const CliRun unwritable = Cli({"idlist", "export", file, PathOf("no/such/dir/ids.csv")});
    EXPECT_EQ(unwritable.exitCode, kExitFailure);
    EXPECT_FALSE(unwritable.err.empty());
}

TEST_F(FileCommandsTest, UsageErrorsAndHelp) {
    EXPECT_EQ(Cli({}).exitCode, kExitUsage);
    EXPECT_EQ(Cli({"frobnicate"}).exitCode, kExitUsage);
    EXPECT_EQ(Cli({"get"}).exitCode, kExitUsage);
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.exitCode, kExitOk);
    EXPECT_NE(help.out.find("idlist"), std::string::npos);
    const CliRun subHelp = Cli({"set", "--help"});
    EXPECT_EQ(subHelp.exitCode, kExitOk);
    EXPECT_NE(subHelp.out.find("--output"), std::string::npos);
}

}  // namespace
}  // namespace pelion::cli
