// pelion-cli's radio commands end to end against the simulated radio, over loopback TCP and a
// pseudo-terminal. Every command waits the protocol's fixed pauses, so each case takes seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "link/Crc32.h"
#include "radiosim/RadioSimulator.h"
#include "support/TempFolder.h"

namespace pelion::cli {
namespace {

using test::Cli;
using test::CliRun;

class RadioCommandsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ResetLangTable();
        ASSERT_EQ(LoadLangFile(std::filesystem::path(PELION_TEST_LANG_DIR) / "pelion.0409.lang"),
                  0);
    }
    static void TearDownTestSuite() { ResetLangTable(); }

    // Starts a simulated radio on an ephemeral loopback port.
    void StartRadio(radiosim::RadioOptions options = {}) {
        radio_ = std::make_unique<radiosim::RadioSimulator>(std::move(options));
        std::string error;
        ASSERT_TRUE(radio_->StartTcp("127.0.0.1", 0, error)) << error;
        tcp_ = "127.0.0.1:" + std::to_string(radio_->Port());
    }

    // The value the radio holds for a key, or "(absent)".
    std::u16string RadioValue(std::u16string_view key) const {
        const std::u16string prefix = std::u16string(key) + u"=";
        for (const std::u16string& line : radio_->Stats().configuration) {
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        return u"(absent)";
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // The last line a command wrote to stderr.
    static std::string LastLine(const std::string& text) {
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
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=" + std::string("on") + "\n");

    ASSERT_EQ(Cli({"set", file, "tac_01=off", "id_type_01_03=group", "id_01_03=321",
                   "name_01_03=Depot", "ipaddr=10.1.2.3"})
                  .exitCode,
              0);
    const std::string trace = PathOf("trace.txt");
    const CliRun write = Cli({"write", file, "--tcp", tcp_, "--trace", trace});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(RadioValue(u"tac_01"), u"off");
    EXPECT_EQ(RadioValue(u"id_01_03"), u"00321");
    EXPECT_EQ(RadioValue(u"name_01_03"), u"Depot");
    // The network settings stay out unless asked for.
    EXPECT_EQ(RadioValue(u"ipaddr"), u"192.168.0.1");
    EXPECT_NE(
        pelion::test::ReadFileBytes(trace).find("PC>RADIO FE EE EF E3 4F 52 42 45 58 2D 32 FD"),
        std::string::npos);

    ASSERT_EQ(Cli({"write", file, "--tcp", tcp_, "--include-network"}).exitCode, 0);
    EXPECT_EQ(RadioValue(u"ipaddr"), u"10.1.2.3");

    // What the radio holds now reads back into the same settings.
    const std::string again = PathOf("again.ini");
    ASSERT_EQ(Cli({"read", again, "--tcp", tcp_}).exitCode, 0);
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
    EXPECT_FALSE(std::filesystem::exists(file));
    const CliRun right = Cli({"read", file, "--tcp", tcp_, "--password", "1234"});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(RadioCommandsTest, FailuresEndWithTheResultAndItsMessage) {
    radiosim::RadioOptions options;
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
    for (int entry : {4, 9}) {
        doc.SetIdType(0, entry, u"indi");
        doc.SetId(0, entry, u"12");
    }
    ASSERT_TRUE(SaveConfigurationFile(doc, file).Saved());
    const CliRun duplicate = Cli({"write", file, "--tcp", tcp_});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_NE(duplicate.err.find("ID List No.10"), std::string::npos) << duplicate.err;
    EXPECT_EQ(radio_->Stats().connections, 1u);  // only the info above
}

TEST_F(RadioCommandsTest, InitializationAndFirmware) {
    StartRadio();
    const std::string file = PathOf("a.ini");
    ASSERT_EQ(Cli({"new", file}).exitCode, 0);
    ASSERT_EQ(Cli({"set", file, "tac_01=off"}).exitCode, 0);
    ASSERT_EQ(Cli({"write", file, "--tcp", tcp_}).exitCode, 0);
    ASSERT_EQ(RadioValue(u"tac_01"), u"off");
    const CliRun init = Cli({"init", "--tcp", tcp_});
    EXPECT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(init.out, "The radio was initialized.\n");
    EXPECT_EQ(RadioValue(u"tac_01"), u"on");

    std::string image(1000, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7);
    const std::filesystem::path imagePath = folder_.Write("image.bin", image);
    const CliRun firmware = Cli({"firmware", imagePath.string(), "--tcp", tcp_});
    EXPECT_EQ(firmware.exitCode, 0) << firmware.err;
    EXPECT_EQ(radio_->Stats().firmwareSize, 1120u);
    image.resize(1120, '\0');
    EXPECT_EQ(radio_->Stats().firmwareCrc,
              ComputeCrc32(reinterpret_cast<const uint8_t*>(image.data()), image.size()));

    const CliRun missing = Cli({"firmware", PathOf("none.bin"), "--tcp", tcp_});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(LastLine(missing.err).rfind("error 2: ", 0), 0u) << missing.err;
}

TEST_F(RadioCommandsTest, ReadOverAPseudoTerminal) {
    radio_ = std::make_unique<radiosim::RadioSimulator>(radiosim::RadioOptions{});
    std::string error;
    ASSERT_TRUE(radio_->StartPty(error)) << error;
    const std::string file = PathOf("serial.ini");
    const CliRun read = Cli({"read", file, "--serial", radio_->DevicePath(), "--baud", "115200"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(radio_->Stats().serialSpeed, 115200u);
    EXPECT_EQ(Cli({"get", file, "tac_01"}).out, "tac_01=on\n");
}

TEST_F(RadioCommandsTest, ConnectionUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info"},
          std::vector<std::string>{"info", "--tcp", "127.0.0.1", "--serial", "/dev/null"},
          std::vector<std::string>{"info", "--tcp", "127.0.0.1:70000"},
          std::vector<std::string>{"info", "--serial", "/dev/null", "--baud", "1200"}}) {
        EXPECT_EQ(Cli(args).exitCode, 2) << args.size();
    }
}

}  // namespace
}  // namespace pelion::cli
