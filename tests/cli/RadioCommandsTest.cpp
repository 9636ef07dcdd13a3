// pelion-cli's radio commands end to end against the simulated radio, over loopback TCP and a
// pseudo-terminal. Every command waits the protocol's fixed pauses, so each case takes seconds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliRunner.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "link/Crc32.h"
#include "radiosim/RadioSimulator.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace pelion::cli {
namespace {

using test::Cli;
using test::CliRun;

class RadioCommandsTest : public test::CliTest {
  protected:
    // Starts a simulated radio on an ephemeral loopback port.
    void StartRadio(radiosim::RadioOptions options = {}) {
        radio_ = std::make_unique<radiosim::RadioSimulator>(std::move(options));
        std::string error;
        ASSERT_TRUE(radio_->StartTcp("127.0.0.1", 0, error)) << error;
        tcp_ = "127.0.0.1:" + std::to_string(radio_->Port());
    }

    // The value the radio holds for a key, or "(absent)".
    std::u16string RadioValue(std::u16string_view key) const {
        // Finds the first line of the radio's configuration that starts with "key=". rfind(prefix,
        // 0) == 0 is a starts-with test. For the line tac_01=off, RadioValue(u"tac_01") gives
        // u"off".
        const std::u16string prefix = std::u16string(key) + u"=";
        for (const std::u16string& line : radio_->Stats().configuration) {
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        return u"(absent)";
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // The last line a command wrote to stderr.
    static std::string LastLine(const std::string& text) {
        // Trailing newlines are skipped, then the text after the last newline before them is
        // taken. For "abc\n", end is 2 and start is npos, so the call is substr(0, 2 - npos).
        // Unsigned wrap-around makes that length 3, which gives "abc". Text made only of newlines
        // gives "".
        const size_t end = text.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const size_t start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
    }

    std::unique_ptr<radiosim::RadioSimulator> radio_;
    std::string tcp_;
    const pelion::test::TempFolder folder_{"pelion-cli-radio"};
};

TEST_F(RadioCommandsTest, InfoPrintsModelAndVersions) {
    radiosim::RadioOptions options;
    options.identity.model = u"Test Model";
    options.identity.ver = u"9.99";
    // An empty Bluetooth version still prints its key, as "bt_ver=" with nothing after it.
    options.identity.btVer = u"";
    StartRadio(options);
    const CliRun run = Cli({"info", "--tcp", tcp_});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "model=Test Model\nver=9.99\nbt_ver=\n");
}

TEST_F(RadioCommandsTest, ReadFileWriteBackAndTheRadioHoldsTheValues) {
    StartRadio();
    const std::string file = PathOf("radio.ini");
    const CliRun read = Cli({"read", file, "--tcp", tcp_});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // The settings count matches the number of configuration lines the simulator holds. "Pelion
    // #31" is the simulator's model when no identity is set.
    EXPECT_EQ(read.out, "Read " + std::to_string(radio_->Stats().configuration.size()) +
                            " settings (0 ID list entries in use) from Pelion #31 at " + tcp_ +
                            " into " + file + ".\n");
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=" + std::string("on") + "\n");

    // Sets a TAC, a group ID list entry and the network key ipaddr in one call.
    ASSERT_EQ(Cli({"set", file, "tac_01=off", "id_type_01_03=group", "id_01_03=321",
                   "name_01_03=Depot", "ipaddr=10.1.2.3"})
                  .exitCode,
              0);
    const std::string trace = PathOf("trace.txt");
    const CliRun write = Cli({"write", file, "--tcp", tcp_, "--trace", trace});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    // Without --include-network the write leaves out all five network keys and names them on
    // stdout.
    EXPECT_EQ(write.out,
              "The settings were written to the radio.\nNot written (add --include-network to "
              "write them): ipaddr, subnet, def_gw, dns1, dns2.\n");
    EXPECT_EQ(RadioValue(u"tac_01"), u"off");
    // 321 is held as five digits, "00321".
    EXPECT_EQ(RadioValue(u"id_01_03"), u"00321");
    EXPECT_EQ(RadioValue(u"name_01_03"), u"Depot");
    // The network settings stay out unless asked for.
    EXPECT_EQ(RadioValue(u"ipaddr"), u"192.168.0.1");
    // The trace file records the bytes sent, and this exact line must appear in it.
    EXPECT_NE(
        pelion::test::ReadFileBytes(trace).find("PC>RADIO FE EE EF E3 4F 52 42 45 58 2D 32 FD"),
        std::string::npos);

    const CliRun withNetwork = Cli({"write", file, "--tcp", tcp_, "--include-network"});
    ASSERT_EQ(withNetwork.exitCode, 0);
    EXPECT_EQ(withNetwork.out, "The settings were written to the radio.\n");
    EXPECT_EQ(RadioValue(u"ipaddr"), u"10.1.2.3");

    // What the radio holds now reads back into the same settings.
    const std::string again = PathOf("again.ini");
    const CliRun readAgain = Cli({"read", again, "--tcp", tcp_});
    ASSERT_EQ(readAgain.exitCode, 0);
    // Entry 03 is now the one ID list entry in use.
    EXPECT_NE(readAgain.out.find(" settings (1 ID list entries in use) from "), std::string::npos)
        << readAgain.out;
    EXPECT_EQ(Cli({"get", again, "tac_01", "id_01_03", "name_01_03", "ipaddr"}).out,
              "tac_01=off\nid_01_03=00321\nname_01_03=Depot\nipaddr=10.1.2.3\n");
}

TEST_F(RadioCommandsTest, PasswordProtectedRadio) {
    radiosim::RadioOptions options;
    options.password = u"1234";
    StartRadio(options);
    const std::string file = PathOf("radio.ini");
    // Without a terminal to ask on, a missing password is a clear error.
    const CliRun missing = Cli({"read", file, "--tcp", tcp_});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("--password"), std::string::npos) << missing.err;
    const CliRun wrong = Cli({"read", file, "--tcp", tcp_, "--password", "9999"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(LastLine(wrong.err), "error 86: The radio rejected the password.");
    // A refused password leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
    const CliRun right = Cli({"read", file, "--tcp", tcp_, "--password", "1234"});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(RadioCommandsTest, FailuresEndWithTheResultAndItsMessage) {
    radiosim::RadioOptions options;
    // An identity code that is not the expected model makes even "info" fail with error 20.
    options.identity.code = u"OTHER#1";
    StartRadio(options);
    const CliRun wrongModel = Cli({"info", "--tcp", tcp_});
    EXPECT_EQ(wrongModel.exitCode, 1);
    EXPECT_EQ(LastLine(wrongModel.err).rfind("error 20: Communication with the radio failed", 0),
              0u)
        << wrongModel.err;

    // Two entries the radio would take for one: refused before the radio is contacted.
    const std::string file = PathOf("dup.ini");
    CloneSoftDoc doc;
    // Entries 4 and 9 get the same type and ID. The error names "ID List No.10", which is entry
    // index 9 counted from 1.
    for (int entry : {4, 9}) {
        doc.SetIdType(0, entry, u"indi");
        doc.SetId(0, entry, u"12");
    }
    ASSERT_TRUE(SaveConfigurationFile(doc, file).Saved());
    const CliRun duplicate = Cli({"write", file, "--tcp", tcp_});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_NE(duplicate.err.find("ID List No.10"), std::string::npos) << duplicate.err;
    // The refused write made no connection, so only the info call above counts.
    EXPECT_EQ(radio_->Stats().connections, 1u);  // only the info above
}

TEST_F(RadioCommandsTest, InitializationAndFirmware) {
    StartRadio();
    const std::string file = PathOf("a.ini");
    ASSERT_EQ(Cli({"new", file}).exitCode, 0);
    ASSERT_EQ(Cli({"set", file, "tac_01=off"}).exitCode, 0);
    ASSERT_EQ(Cli({"write", file, "--tcp", tcp_}).exitCode, 0);
    ASSERT_EQ(RadioValue(u"tac_01"), u"off");
    const CliRun init = Cli({"init", "--tcp", tcp_, "--yes"});
    EXPECT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(init.out, "The radio was initialized.\n");
    EXPECT_EQ(RadioValue(u"tac_01"), u"on");

    // 1000 bytes of i * 7 truncated to char.
    std::string image(1000, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7);
    const std::filesystem::path imagePath = folder_.Write("image.bin", image);
    const CliRun firmware = Cli({"firmware", imagePath.string(), "--tcp", tcp_, "-y"});
    EXPECT_EQ(firmware.exitCode, 0) << firmware.err;
    // The radio received 1120 bytes, and its CRC equals that of the image padded with zero bytes
    // to 1120, so the sent image is the file followed by zero padding.
    EXPECT_EQ(radio_->Stats().firmwareSize, 1120u);
    image.resize(1120, '\0');
    EXPECT_EQ(radio_->Stats().firmwareCrc,
              ComputeCrc32(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
    EXPECT_EQ(firmware.out, "The firmware was updated.\n");
}

// What must not reach the radio is refused before any connection: an unconfirmed init or
// firmware update, an image that cannot be sent, a read that could not be saved.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}" is the test's folder; --tcp is added
    int exitCode;
    std::string err;            // the whole of stderr, "{dir}" as above
    // Such cases are skipped when the tests run as the superuser, since the permission would not
    // stop it.
    bool unprivileged = false;  // a permission the superuser is not stopped by
};

// gtest prints this name for a failing case instead of the struct's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioRefusalTest : public RadioCommandsTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RadioRefusalTest, NoConnectionIsMade) {
    const RefusedCase& c = GetParam();
    // Skips before the radio starts.
    if (c.unprivileged) {
        PELION_SKIP_AS_SUPERUSER();
    }
    StartRadio();
    const std::string dir = folder_.Path().string();
    // Each case recreates the whole set of files, so any case can name any of them.
    folder_.Write("image.bin", std::string(100, 'x'));
    folder_.Write("empty.bin", "");
    // perms::none makes the file unreadable to its owner.
    std::filesystem::permissions(folder_.Write("unreadable.bin", "x"),
                                 std::filesystem::perms::none);
    std::filesystem::create_directory(folder_ / "readonly");
    // Owner read and execute but no write, so nothing can be created inside.
    std::filesystem::permissions(folder_ / "readonly", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    std::filesystem::create_directory(folder_ / "folder.bin");
    const std::filesystem::path large = folder_.Write("large.bin", "");
    // 16777217 is one byte above the 16777216-byte limit that the error names.
    std::filesystem::resize_file(large, 16777217);  // sparse: takes no room on disk
    const auto withDir = [&dir](const std::string& text) {
        return test::Substitute(text, "{dir}", dir);
    };
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(withDir(arg));
    // --tcp is added to every case, so a case that were not refused would connect to the radio.
    args.insert(args.end(), {"--tcp", tcp_});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, withDir(c.err));
    // Beyond the exact output: no connection was made, no radio.ini was created, and nothing was
    // written inside folder.bin.
    EXPECT_EQ(radio_->Stats().connections, 0u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "radio.ini"));
    EXPECT_EQ(pelion::test::FolderListing(folder_ / "folder.bin"), std::vector<std::string>{});
}

// The name generator turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadioRefusalTest,
    ::testing::Values(
        RefusedCase{"InitWithoutYes",
                    {"init"},
                    2,
                    "pelion-cli: \"init\" changes the radio: confirm it on a terminal or add "
                    "--yes.\n"},
        RefusedCase{"FirmwareWithoutYes",
                    {"firmware", "{dir}/image.bin"},
                    2,
                    "pelion-cli: \"firmware\" changes the radio: confirm it on a terminal or add "
                    "--yes.\n"},
        RefusedCase{"ImageMissing",
                    {"firmware", "{dir}/none.bin", "--yes"},
                    1,
                    "pelion-cli: {dir}/none.bin: No such file or directory\n"},
        RefusedCase{"ImageIsAFolder",
                    {"firmware", "{dir}/folder.bin", "--yes"},
                    1,
                    "pelion-cli: {dir}/folder.bin: Is a directory\n"},
        RefusedCase{"ImageEmpty",
                    {"firmware", "{dir}/empty.bin", "--yes"},
                    1,
                    "pelion-cli: {dir}/empty.bin: the image file is empty\n"},
        RefusedCase{"ImageTooLarge",
                    {"firmware", "{dir}/large.bin", "--yes"},
                    1,
                    "pelion-cli: {dir}/large.bin: the image file is larger than 16777216 "
                    "bytes\n"},
        RefusedCase{"ReadIntoMissingFolder",
                    {"read", "{dir}/missing/radio.ini"},
                    1,
                    "pelion-cli: Cannot write {dir}/missing/radio.ini: No such file or "
                    "directory. Nothing was read from the radio.\n"},
        RefusedCase{"ReadOntoAFolder",
                    {"read", "{dir}/folder.bin"},
                    1,
                    "pelion-cli: Cannot write {dir}/folder.bin: Is a directory. Nothing was read "
                    "from the radio.\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Kept as a separate suite, with unprivileged set, so these cases skip when run as the superuser.
INSTANTIATE_TEST_SUITE_P(
    Unprivileged, RadioRefusalTest,
    ::testing::Values(RefusedCase{"ImageUnreadable",
                                  {"firmware", "{dir}/unreadable.bin", "--yes"},
                                  1,
                                  "pelion-cli: {dir}/unreadable.bin: Permission denied\n",
                                  true},
                      RefusedCase{"ReadIntoReadOnlyFolder",
                                  {"read", "{dir}/readonly/radio.ini"},
                                  1,
                                  "pelion-cli: Cannot write {dir}/readonly/radio.ini: Permission "
                                  "denied. Nothing was read from the radio.\n",
                                  true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(RadioCommandsTest, HostNamesAreResolvedToIPv4) {
    StartRadio();
    const std::string port = std::to_string(radio_->Port());
    const CliRun run = Cli({"info", "--tcp", "localhost:" + port});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("model=Pelion #31\n", 0), 0u) << run.out;
    const std::string file = PathOf("radio.ini");
    const CliRun read = Cli({"read", file, "--tcp", "localhost:" + port});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    // The read output names both the host as given and the IPv4 address it resolved to.
    EXPECT_NE(read.out.find(" from Pelion #31 at localhost:" + port + " (127.0.0.1) into "),
              std::string::npos)
        << read.out;
    // Names under .invalid never resolve, so this fails at lookup and makes no connection.
    const CliRun unknown = Cli({"info", "--tcp", "no-such-host.invalid"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(
        unknown.err.rfind("pelion-cli: Cannot find the IPv4 address of no-such-host.invalid: ", 0),
        0u)
        << unknown.err;
    // The info makes one connection and the read makes two, one for information and one for the
    // transfer.
    EXPECT_EQ(radio_->Stats().connections, 3u);  // info; read: information and transfer
}

TEST_F(RadioCommandsTest, ASystemErrorIsExplainedByTheSystemsText) {
    // A loopback port that nothing listens on any more.
    uint16_t port = 0;
    {
        // Starts and stops a radio, leaving a loopback port that was just in use and now has no
        // listener.
        radiosim::RadioSimulator closed(radiosim::RadioOptions{});
        std::string error;
        ASSERT_TRUE(closed.StartTcp("127.0.0.1", 0, error)) << error;
        port = closed.Port();
        closed.Stop();
    }
    const std::string target = "127.0.0.1:" + std::to_string(port);
    const CliRun run = Cli({"info", "--tcp", target});
    EXPECT_EQ(run.exitCode, 1);
    // Stderr has exactly two lines: the system's own text for ECONNREFUSED after the target, then
    // the error number with the communication-failed advice.
    EXPECT_EQ(run.err, "pelion-cli: " + target + ": " +
                           std::system_category().message(ECONNREFUSED) + "\nerror " +
                           std::to_string(ECONNREFUSED) +
                           ": Communication with the radio failed. Check the cable, the port "
                           "and the connection settings.\n");
}

TEST_F(RadioCommandsTest, AWriteBrokenOffSaysTheRadioMayHoldPartOfTheSettings) {
    radiosim::RadioOptions options;
    options.password = u"1234";
    // The connection drops after 30 blocks, once settings have already gone out.
    options.faults.dropAfterBlocks = 30;  // past the first group check
    StartRadio(options);
    const std::string file = PathOf("a.ini");
    ASSERT_EQ(Cli({"new", file}).exitCode, 0);
    const std::string partial =
        "pelion-cli: The radio may now hold only part of the settings: write them again before "
        "using it.\n";
    const CliRun broken = Cli({"write", file, "--tcp", tcp_, "--password", "1234"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find(partial), std::string::npos) << broken.err;
    // The warning that the settings may be partial comes before the final "error ..." line.
    EXPECT_EQ(LastLine(broken.err).rfind("error ", 0), 0u) << broken.err;
    // Refused before any setting went out: nothing to fear.
    const CliRun refused = Cli({"write", file, "--tcp", tcp_, "--password", "9999"});
    EXPECT_EQ(refused.exitCode, 1);
    // A rejected password comes before any setting is sent, so stderr holds only the error line
    // and no partial-settings warning.
    EXPECT_EQ(refused.err, "error 86: The radio rejected the password.\n");
}

TEST_F(RadioCommandsTest, ReadOverAPseudoTerminal) {
    radio_ = std::make_unique<radiosim::RadioSimulator>(radiosim::RadioOptions{});
    std::string error;
    ASSERT_TRUE(radio_->StartPty(error)) << error;
    const std::string file = PathOf("serial.ini");
    // The radio is reached through its pseudo-terminal, and the simulator records the speed given
    // with --baud.
    const CliRun read = Cli({"read", file, "--serial", radio_->DevicePath(), "--baud", "115200"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(radio_->Stats().serialSpeed, 115200u);
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=on\n");
}

TEST_F(RadioCommandsTest, ConnectionUsageErrors) {
    // Each set of arguments is a usage error, exit 2. They are: no connection at all, both --tcp
    // and --serial, port 70000 (above 65535), and a baud rate of 1200.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info"},
          std::vector<std::string>{"info", "--tcp", "127.0.0.1", "--serial", "/dev/null"},
          std::vector<std::string>{"info", "--tcp", "127.0.0.1:70000"},
          std::vector<std::string>{"info", "--serial", "/dev/null", "--baud", "1200"}}) {
        // The argument count in the message tells which case failed.
        EXPECT_EQ(Cli(args).exitCode, 2) << args.size();
    }
}

}  // namespace
}  // namespace pelion::cli
