// Backups of a radio before a command changes it: the names of the files, the list of a folder,
// the pruning per radio, and the backup itself against the simulated radio over loopback TCP.
#include "session/BackupFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackRadio.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "radiosim/RadioSimulator.h"
#include "support/TempFolder.h"
#include "support/TestLanguage.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// 2026-12-13 09:25:04 UTC.
const BackupClock::time_point kTime = sys_days{2026y / December / 13} + 9h + 25min + 4s;

// One case of RadioBackupName: with tcp set the serial device plays no part; otherwise `device` is
// the serial port name, and `expected` is the name the connection must give.
struct NameCase {
    bool tcp;
    std::string device;  // serial
    std::string expected;
};

class RadioBackupNameTest : public ::testing::TestWithParam<NameCase> {};

// The TCP address and port stay fixed, so the cases differ only in the tcp flag and the device.
TEST_P(RadioBackupNameTest, FitsAFileName) {
    ConnectionSettings connection;
    connection.tcpEnable = GetParam().tcp;
    connection.tcpAddress = u"192.168.1.5";
    connection.tcpPort = 41001;
    connection.comPort = GetParam().device;
    EXPECT_EQ(RadioBackupName(connection), GetParam().expected);
}

// As these cases assert, a TCP connection gives address and port joined by "_"; a leading "/dev/"
// is dropped, and the other slashes, backslashes and colons each become "_". For example,
// "/dev/pts/3" gives "pts_3", and "\\.\COM12" gives "__._COM12" with its dot kept.
INSTANTIATE_TEST_SUITE_P(Connections, RadioBackupNameTest,
                         ::testing::Values(NameCase{true, "/dev/ttyUSB0", "192.168.1.5_41001"},
                                           NameCase{false, "/dev/ttyUSB0", "ttyUSB0"},
                                           NameCase{false, "/dev/pts/3", "pts_3"},
                                           NameCase{false, "COM3", "COM3"},
                                           NameCase{false, "\\\\.\\COM12", "__._COM12"},
                                           NameCase{false, "/tmp/radio:a", "_tmp_radio_a"}));

// `backup` says whether ParseBackupFileName accepts `file`; `radio` and `sequence` are checked
// only when it does, and a name without a "-<n>" suffix has sequence 1.
struct ParseCase {
    std::string file;
    bool backup;
    std::string radio;
    unsigned sequence;
};

class ParseBackupFileNameTest : public ::testing::TestWithParam<ParseCase> {};

// The parsed path must be the full path passed in, not just its file name. Every accepted case
// carries the stamp of kTime.
TEST_P(ParseBackupFileNameTest, TakesOnlyTheNamesOfBackups) {
    const ParseCase& c = GetParam();
    const std::optional<BackupFile> parsed = ParseBackupFileName(fs::path("/b") / c.file);
    ASSERT_EQ(parsed.has_value(), c.backup);
    if (!c.backup) return;
    EXPECT_EQ(parsed->radio, c.radio);
    EXPECT_EQ(parsed->sequence, c.sequence);
    EXPECT_EQ(parsed->time, kTime);
    EXPECT_EQ(parsed->path, fs::path("/b") / c.file);
}

// Refused here: an empty radio name, an extension other than .ini, an explicit "-1" suffix (the
// first backup of a second has none), month 13, hour 24 with minute 60, a space in place of "T",
// and a name without a stamp.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseBackupFileNameTest,
    ::testing::Values(ParseCase{"ttyUSB0-20261213T092504Z.ini", true, "ttyUSB0", 1},
                      ParseCase{"pts_3-20261213T092504Z-2.ini", true, "pts_3", 2},
                      ParseCase{"10.0.0.1_41000-20261213T092504Z-12.ini", true, "10.0.0.1_41000",
                                12},
                      // A radio name that ends in "-<digits>" is no sequence number.
                      ParseCase{"radio-7-20261213T092504Z.ini", true, "radio-7", 1},
                      ParseCase{"-20261213T092504Z.ini", false, "", 0},
                      ParseCase{"ttyUSB0-20261213T092504Z.txt", false, "", 0},
                      ParseCase{"ttyUSB0-20261213T092504Z-1.ini", false, "", 0},
                      ParseCase{"ttyUSB0-20261313T092504Z.ini", false, "", 0},
                      ParseCase{"ttyUSB0-20261213T246004Z.ini", false, "", 0},
                      ParseCase{"ttyUSB0-20261213 092504Z.ini", false, "", 0},
                      ParseCase{"settings.ini", false, "", 0}));

// The stamp keeps whole seconds, so kTime + 999ms still gives 092504. Each path is written before
// the next call, and the names show that a taken name moves the sequence on: none, then -2, then
// -3.
TEST(BackupFilesTest, StampAndNameRoundTrip) {
    EXPECT_EQ(BackupTimeStamp(kTime + 999ms), "20261213T092504Z");
    const test::TempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const fs::path path = NewBackupPath(folder.Path(), "pts_3", kTime);
        EXPECT_EQ(path.parent_path(), folder.Path());
        test::WriteFileBytes(path, "x");
        names.push_back(path.filename().string());
        const std::optional<BackupFile> parsed = ParseBackupFileName(path);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->time, kTime);
        EXPECT_EQ(parsed->sequence, static_cast<unsigned>(i + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pts_3-20261213T092504Z.ini",
                                               "pts_3-20261213T092504Z-2.ini",
                                               "pts_3-20261213T092504Z-3.ini"}));
}

// Newest first over every radio; other files and a missing folder give nothing.
TEST(BackupFilesTest, ListIsNewestFirst) {
    // A directory with a backup's name, a .txt file and a plain "a.ini" must all be left out of
    // the list.
    const test::TempFolder folder;
    folder.Write("b-20261213T092504Z.ini", "x");
    folder.Write("a-20261213T092505Z.ini", "x");
    folder.Write("a-20261213T092504Z-2.ini", "x");
    folder.Write("a-20251231T235959Z.ini", "x");
    folder.Write("notes.txt", "x");
    folder.Write("a.ini", "x");
    fs::create_directory(folder / "c-20271213T092504Z.ini");

    std::vector<std::string> names;
    for (const BackupFile& backup : ListBackups(folder.Path()))
        names.push_back(backup.path.filename().string());
    // Newest time comes first, across radios. Of the two backups from the same second, "a-…-2"
    // comes before "b-…" here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"a-20261213T092505Z.ini", "a-20261213T092504Z-2.ini",
                                        "b-20261213T092504Z.ini", "a-20251231T235959Z.ini"}));
    EXPECT_TRUE(ListBackups(folder / "missing").empty());
}

// There are 23 backups of pts_3, one minute apart, plus an older backup of another radio and a
// non-backup file with the radio's name.
TEST(BackupFilesTest, PruneKeepsTheNewestOfThatRadio) {
    const test::TempFolder folder;
    for (int i = 0; i < 23; ++i)
        test::WriteFileBytes(NewBackupPath(folder.Path(), "pts_3", kTime + minutes(i)), "x");
    folder.Write("ttyUSB0-20201213T092504Z.ini", "x");
    folder.Write("pts_3.txt", "x");

    // The return value is the number removed: 23 - 3 leaves kBackupsKeptPerRadio backups of pts_3.
    EXPECT_EQ(PruneBackups(folder.Path(), "pts_3"), 3u);

    const std::vector<BackupFile> left = ListBackups(folder.Path());
    // The other radio's backup is older than all of them, yet it survives, so pruning counts only
    // the named radio's files. The "+ 1" is that file.
    ASSERT_EQ(left.size(), kBackupsKeptPerRadio + 1);
    EXPECT_EQ(left.front().time, kTime + 22min);
    // The kept ones run from +22 min down to +3 min, so the three oldest (+0, +1, +2) went.
    EXPECT_EQ(left[kBackupsKeptPerRadio - 1].time, kTime + 3min);
    EXPECT_EQ(left.back().radio, "ttyUSB0");
    EXPECT_TRUE(fs::exists(folder / "pts_3.txt"));
    // A second prune with nothing over the limit removes nothing and returns 0.
    EXPECT_EQ(PruneBackups(folder.Path(), "pts_3"), 0u);
}

// Records the password prompts and answers them with one password.
class PasswordUi : public SessionUi {
  public:
    // The step runs at once with a pause that does nothing, so no test waits.
    int RunStep(LinkCommand, const Step& step) override {
        return step([](uint32_t) {});
    }
    // With `password` unset this returns no value, which the cancellation case below expects to
    // end as Cancelled.
    std::optional<std::u16string> AskPassword() override {
        ++prompts;
        return password;
    }
    std::optional<std::u16string> password;
    int prompts = 0;
};

class BackUpRadioTest : public ::testing::Test {
  protected:
    // These texts give the failure messages whose starts FailuresSaveNothing compares: "failed"
    // and "folder %s: %s".
    void SetUp() override {
        ASSERT_EQ(language_.Load(std::u16string(test::kFileErrorTexts) +
                                 u"2055\tfailed\n2066\tbad password\n5380\tfolder %s: %s\n"),
                  0);
    }

    // settings_ goes to the helper along with the options, and every session below connects with
    // it.
    void Start(radiosim::RadioOptions options = {}) {
        std::string error;
        radio_ = test::StartLoopbackRadio(std::move(options), settings_, error);
        ASSERT_NE(radio_, nullptr) << error;
    }

    const test::TestLanguage language_;
    const test::TempFolder folder_;
    std::unique_ptr<radiosim::RadioSimulator> radio_;
    ConnectionSettings settings_;
    PasswordUi ui_;
};

// The backup holds what the radio held; the write that follows asks for the password no more.
TEST_F(BackUpRadioTest, SavesWhatTheRadioHoldsAndAsksThePasswordOnce) {
    // The radio holds tac_01=off and asks for a password; the later write sets it to on. A backup
    // still reading off proves it was read from the radio before the write.
    CloneSoftDoc held;
    ASSERT_EQ(held.SetTac(0, u"off"), 1);
    radiosim::RadioOptions options;
    options.configFile = folder_ / "radio.ini";
    ASSERT_TRUE(SaveConfigurationFile(held, options.configFile).Saved());
    options.password = u"4711";
    Start(std::move(options));
    ui_.password = u"4711";

    // KeptPasswordUi wraps ui_, and prompts must stay at 1 across both the backup and the write.
    KeptPasswordUi kept(ui_);
    CloneSession session(settings_, kept);
    const fs::path backups = folder_ / "backups";
    const BackupOutcome outcome = BackUpRadio(session, backups, "radio", kTime);
    ASSERT_TRUE(outcome.Saved()) << ToUtf8(outcome.failure);
    // The folder "backups" does not exist before the call, and the first backup of that second has
    // no sequence suffix.
    EXPECT_EQ(outcome.path, backups / "radio-20261213T092504Z.ini");

    CloneSoftDoc written;
    ASSERT_EQ(written.SetTac(0, u"on"), 1);
    EXPECT_TRUE(session.Write(written).Succeeded());
    EXPECT_EQ(ui_.prompts, 1);
    EXPECT_EQ(radio_->Stats().writesCompleted, 1u);

    CloneSoftDoc backup;
    ASSERT_TRUE(OpenConfigurationFile(backup, outcome.path).Opened());
    EXPECT_EQ(backup.GetTac(0), u"off");
}

// The fifth argument keeps 2 per radio. Of three backups one second apart, +0 s is removed and +1
// s is the oldest left.
TEST_F(BackUpRadioTest, PrunesThatRadiosBackups) {
    Start();
    CloneSession session(settings_, ui_);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(BackUpRadio(session, folder_.Path(), "radio", kTime + seconds(i), 2).Saved());
    const std::vector<BackupFile> left = ListBackups(folder_.Path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.back().time, kTime + 1s);
}

// The folder case must fail before any connection. The read case corrupts the CRC at the end of
// the read. The cancel case has the radio ask for a password while ui_ has none to give.
TEST_F(BackUpRadioTest, FailuresSaveNothing) {
    struct Case {
        const char* name;
        bool folderIsFile;
        bool corruptRead;
        bool cancelPassword;
        std::u16string failure;  // the start of the message
        bool contacted;          // the radio saw a connection
    };
    const Case cases[] = {
        {"folder is a file", true, false, false, u"folder ", false},
        {"read fails", false, true, false, u"failed", true},
        {"password prompt cancelled", false, false, true, u"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radiosim::RadioOptions options;
        options.faults.corruptReadEndCrc = c.corruptRead;
        if (c.cancelPassword) options.password = u"4711";
        Start(std::move(options));
        const test::TempFolder scratch;
        // Write returns the path of the plain file "backups", which is then passed as the folder.
        const fs::path folder = c.folderIsFile ? scratch.Write("backups", "x") : scratch.Path();
        CloneSession session(settings_, ui_);

        const BackupOutcome outcome = BackUpRadio(session, folder, "radio", kTime);

        EXPECT_FALSE(outcome.Saved());
        EXPECT_EQ(outcome.Cancelled(), c.cancelPassword);
        EXPECT_TRUE(outcome.failure.starts_with(c.failure));
        // An empty expected start would match any message, so emptiness is checked on its own:
        // only cancellation carries no message.
        EXPECT_EQ(outcome.failure.empty(), c.failure.empty());
        EXPECT_EQ(radio_->Stats().connections > 0, c.contacted);
        if (!c.folderIsFile) {
            // A failed backup must leave no backup file behind in the folder.
            EXPECT_TRUE(ListBackups(folder).empty());
        }
    }
}

}  // namespace
}  // namespace pelion
