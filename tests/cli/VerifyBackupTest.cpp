// pelion-cli write --verify and --backup, and diff against a radio, end to end with the
// simulated radio over loopback TCP.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "radiosim/RadioSimulator.h"
#include "support/TempFolder.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

using test::Cli;
using test::CliRun;

using Edit = void (*)(CloneSoftDoc&);

class RadioFileTest : public test::CliTest {
  protected:
    void StartRadio(radiosim::RadioOptions options = {}) {
        radio_ = std::make_unique<radiosim::RadioSimulator>(std::move(options));
        std::string error;
        ASSERT_TRUE(radio_->StartTcp("127.0.0.1", 0, error)) << error;
        tcp_ = "127.0.0.1:" + std::to_string(radio_->Port());
    }

    // A settings file of a default document with `edit` applied.
    std::string MakeFile(const std::string& name, Edit edit) const {
        CloneSoftDoc doc;
        edit(doc);
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(SaveConfigurationFile(doc, path).Saved());
        return path;
    }

    std::unique_ptr<radiosim::RadioSimulator> radio_;
    std::string tcp_;
    const pelion::test::TempFolder folder_{"pelion-cli-verify"};
};

// --- Verify: a healthy radio verifies every file written, also where it is sent a stand-in or
// nothing for a value; a radio that keeps an old value fails the command and is named. ---

struct VerifyCase {
    const char* name;
    Edit edit;
    std::vector<std::string> options;
    std::u16string keepOld;  // the radio keeps this key's old value, or ""
    int exitCode;
    std::string outEnd;  // how stdout ends
    int diffExitCode;    // of a diff of the file against the radio afterwards
};

void PrintTo(const VerifyCase& c, std::ostream* os) {
    *os << c.name;
}

class VerifyWriteTest : public RadioFileTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(VerifyWriteTest, ComparesEverySettingSent) {
    const VerifyCase& c = GetParam();
    radiosim::RadioOptions options;
    if (!c.keepOld.empty()) options.faults.keepOldValueKeys.insert(c.keepOld);
    StartRadio(options);
    const std::string file = MakeFile("w.ini", c.edit);
    std::vector<std::string> args = {"write", file, "--tcp", tcp_, "--verify"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with(c.outEnd)) << run.out;
    if (c.exitCode != 0) {
        EXPECT_NE(run.err.find("The radio does not hold what was written: 1 setting(s) differ."),
                  std::string::npos)
            << run.err;
    }
    EXPECT_EQ(radio_->Stats().readsCompleted, 1u);
    EXPECT_EQ(Cli({"diff", file, "--tcp", tcp_}).exitCode, c.diffExitCode);
}

void JapaneseEntry(CloneSoftDoc& doc) {
    doc.SetTac(0, u"off");
    doc.SetIdType(0, 2, u"group");
    doc.SetId(0, 2, u"321");
    doc.SetName(0, 2, u"東京営業所");
    doc.SetIpaddr(u"10.1.2.3");
}

constexpr char kVerified[] = "Verified: the radio holds every setting that was written.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyWriteTest,
    ::testing::Values(
        // Without --include-network the radio keeps its own address: diff shows it.
        VerifyCase{"JapaneseEntry", JapaneseEntry, {}, u"", 0, kVerified, 1},
        // "0" goes to the radio for an ID of type "all"; a telephone entry without a number
        // is not sent at all.
        VerifyCase{"StandInsAndEntriesNotSent",
                   [](CloneSoftDoc& doc) {
                       doc.SetDefIdType(0, u"all");
                       doc.SetDefId(0, u"123");
                       doc.SetIdType(0, 7, u"tel");
                       doc.SetName(0, 7, u"x");
                       doc.SetIpaddr(u"10.1.2.3");
                   },
                   {"--include-network"},
                   u"",
                   0,
                   kVerified,
                   0},
        VerifyCase{"RadioKeepsAnOldName",
                   JapaneseEntry,
                   {"--include-network"},
                   u"name_01_03",
                   1,
                   "name_01_03: \"東京営業所\" -> \"00001\"\n",
                   1}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

TEST_F(RadioFileTest, DiffAgainstTheRadioNamesTheDifference) {
    StartRadio();
    const std::string file =
        MakeFile("d.ini", [](CloneSoftDoc& doc) { doc.SetDispName(0, u"第一班"); });
    const CliRun run = Cli({"diff", file, "--tcp", tcp_, "--format", "csv", "--verbose"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "key,label,a,b\r\ndisp_name_01,Display Name,第一班,\r\n");
    EXPECT_NE(run.err.find("Not compared (a radio does not report them back): "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("rec_01"), std::string::npos) << run.err;
}

// --- Backup: saved before the command changes the radio; a failed backup stops it. ---

struct BackupCase {
    const char* name;
    std::vector<std::string> command;  // "{file}" is a settings file with tac_01=on
    radiosim::FaultPlan faults;
    bool radioAway;  // --tcp names a port nothing listens on
    int exitCode;
    bool backedUp;  // one backup holding the radio's tac_01=off, and the command went on
};

void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupTest : public RadioFileTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupTest, SavedBeforeTheCommand) {
    const BackupCase& c = GetParam();
    StartRadio();
    const std::string old = MakeFile("old.ini", [](CloneSoftDoc& doc) { doc.SetTac(0, u"off"); });
    ASSERT_EQ(Cli({"write", old, "--tcp", tcp_}).exitCode, 0);
    const std::string file = MakeFile("new.ini", [](CloneSoftDoc& doc) { doc.SetTac(0, u"on"); });
    std::string target = tcp_;
    if (c.radioAway || c.faults.corruptReadEndCrc) {
        radio_->Stop();
        radiosim::RadioOptions options;
        options.faults = c.faults;
        if (!c.radioAway) options.configFile = old;
        StartRadio(options);
        if (c.radioAway) radio_->Stop();
        target = tcp_;
    }
    const fs::path backups = folder_ / "backups";
    std::vector<std::string> args;
    for (const std::string& arg : c.command)
        args.push_back(arg == "{file}" ? file : arg);
    args.insert(args.end(), {"--tcp", target, "--backup", backups.string()});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;

    const std::vector<std::string> saved =
        fs::exists(backups) ? pelion::test::FolderListing(backups) : std::vector<std::string>{};
    if (!c.backedUp) {
        EXPECT_TRUE(saved.empty());
        if (!c.radioAway) {
            EXPECT_EQ(radio_->Stats().writesCompleted, 0u);
        }
        return;
    }
    ASSERT_EQ(saved.size(), 1u);
    const std::string expectedStart = "127.0.0.1_" + std::to_string(radio_->Port()) + "-";
    EXPECT_TRUE(saved[0].starts_with(expectedStart) && saved[0].ends_with("Z.ini")) << saved[0];
    EXPECT_EQ(Cli({"get", (backups / saved[0]).string(), "tac_01"}).out, "tac_01=off\n");
    EXPECT_NE(run.out.find("Saved the radio's settings to " + (backups / saved[0]).string()),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Cli({"diff", old, "--tcp", target}).exitCode, 1);  // the command went on
}

radiosim::FaultPlan BrokenReads() {
    radiosim::FaultPlan faults;
    faults.corruptReadEndCrc = true;
    return faults;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupTest,
    ::testing::Values(
        BackupCase{"Write", {"write", "{file}"}, {}, false, 0, true},
        BackupCase{"Init", {"init", "--yes"}, {}, false, 0, true},
        BackupCase{
            "WriteStopsWhenTheReadFails", {"write", "{file}"}, BrokenReads(), false, 1, false},
        BackupCase{"WriteStopsWhenNoRadioAnswers", {"write", "{file}"}, {}, true, 1, false}),
    [](const ::testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelion::cli
