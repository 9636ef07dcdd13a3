// The simulated radio over loopback TCP: information, read, write, initialization, firmware,
// password, configuration file and trace.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "PcLine.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "radiosim/RadioSimulator.h"
#include "support/TestLanguage.h"

namespace radiosim_test {
namespace {

using pelion::CIniData;
using pelion::radiosim::RadioOptions;
using pelion::radiosim::RadioSimulator;
namespace clone = pelion::clone;

// Same narrowing as in the program test: the hex text is copied char by char into a std::string.
std::string CloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = CIniData::BuildHexText(lines);
    return std::string(hex.begin(), hex.end());
}

// Pads the text to whole blocks, the way the radio holds and sends it on a read.
std::string PaddedText(const std::vector<std::u16string>& lines) {
    const Bytes padded = Padded(CloneText(lines));
    return std::string(padded.begin(), padded.end());
}

// Cuts the text at the first NUL so the padding is not parsed. When there is no NUL, find returns
// npos and the whole text is kept.
CIniData ParseClone(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    CIniData map;
    map.ParseHexText(std::u16string(text.begin(), text.end()));
    return map;
}

// CRC-32 over the raw bytes of a string, the same function as for Bytes.
uint32_t Crc(std::string_view bytes) {
    return pelion::ComputeCrc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

uint32_t Crc(const Bytes& bytes) {
    return pelion::ComputeCrc32(bytes.data(), bytes.size());
}

// The map holds exactly the lines: every key with its value and nothing else.
void ExpectMapHolds(const CIniData& map, const std::vector<std::u16string>& lines) {
    // Keys go into a set, so a key that appears twice in lines counts once against map.Size(). A
    // line without '=' fails the test.
    std::set<std::u16string> keys;
    for (const std::u16string& line : lines) {
        const size_t equals = line.find(u'=');
        ASSERT_NE(equals, std::u16string::npos);
        const std::u16string key = line.substr(0, equals);
        keys.insert(key);
        EXPECT_EQ(map.GetValue(key, u"<absent>"), line.substr(equals + 1))
            << std::string(key.begin(), key.end());
    }
    EXPECT_EQ(map.Size(), keys.size());
}

// Matches whole "key=value" lines exactly, not keys alone.
bool Holds(const std::vector<std::u16string>& lines, std::u16string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class RadioSimTest : public ::testing::Test {
  protected:
    // Port 0 lets the system choose a free port, so Port() must be nonzero after a successful
    // start. Each call replaces radio_, so every loop case works with a new simulator.
    void Start(RadioOptions options = {}) {
        radio_ = std::make_unique<RadioSimulator>(std::move(options));
        std::string error;
        ASSERT_TRUE(radio_->StartTcp("127.0.0.1", 0, error)) << error;
        ASSERT_NE(radio_->Port(), 0);
    }
    // Uses EXPECT, not ASSERT, so the caller can receive a null line and must not rely on it being
    // set.
    std::unique_ptr<PcLine> Connect() {
        std::unique_ptr<PcLine> line = PcLine::ConnectTcp(radio_->Port());
        EXPECT_NE(line, nullptr);
        return line;
    }

    std::unique_ptr<RadioSimulator> radio_;
};

// An empty code keeps the radio's default. An auth of nullopt leaves auth to the radio, which then
// follows the password.
struct InfoCase {
    const char* name;
    std::u16string code;  // empty: the default
    std::optional<std::u16string> auth;
    std::u16string password;
    std::u16string expectedCode, expectedAuth;
};

// With no auth given, auth is "0" without a password and "1" with one. An explicit auth of "0"
// wins even when a password is set.
TEST_F(RadioSimTest, InformationReplyCarriesTheIdentity) {
    const InfoCase cases[] = {
        {"defaults", u"", std::nullopt, u"", u"KT7140#31", u"0"},
        {"other model code", u"KT7140#32", std::nullopt, u"", u"KT7140#32", u"0"},
        {"password implies auth 1", u"", std::nullopt, u"pw", u"KT7140#31", u"1"},
        {"auth given explicitly", u"", u"0", u"pw", u"KT7140#31", u"0"},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        RadioOptions options;
        if (!c.code.empty()) options.identity.code = c.code;
        options.identity.auth = c.auth;
        options.identity.model = u"Model X";
        options.identity.ver = u"9.87";
        options.identity.btVer = u"4.2";
        options.password = c.password;
        Start(std::move(options));
        const std::unique_ptr<PcLine> line = Connect();
        const CIniData info = ReadInfo(*line);
        // The reply holds exactly five keys: code, auth, model, ver and bt_ver.
        EXPECT_EQ(info.Size(), 5u);
        EXPECT_EQ(info.GetValue(u"code", u""), c.expectedCode);
        EXPECT_EQ(info.GetValue(u"auth", u""), c.expectedAuth);
        EXPECT_EQ(info.GetValue(u"model", u""), u"Model X");
        EXPECT_EQ(info.GetValue(u"ver", u""), u"9.87");
        EXPECT_EQ(info.GetValue(u"bt_ver", u""), u"4.2");
        // The bt_ver given in the identity also shows up as a line of the held configuration.
        EXPECT_TRUE(Holds(radio_->Stats().configuration, u"bt_ver=4.2"));
    }
}

TEST_F(RadioSimTest, ReadSendsTheHeldConfigurationInCheckedGroups) {
    Start();
    const std::vector<std::u16string> held = radio_->Stats().configuration;
    for (const char16_t* line : {u"imei=356938035643809", u"call_id=00123", u"tot_01=300",
                                 u"tac_01=on", u"ipaddr=192.168.0.1", u"def_id_01=0"}) {
        EXPECT_TRUE(Holds(held, line))
            << std::string(line, line + std::char_traits<char16_t>::length(line));
    }
    // On a read the radio sends the held lines as padded hex text, and that text is what this test
    // expects.
    const std::string expected = PaddedText(held);
    // More than 20 blocks means at least two check groups of 20 blocks each.
    const size_t blocks = expected.size() / clone::kBlockSize;
    ASSERT_GT(blocks, 20u) << "the default configuration should take more than one group";

    const std::unique_ptr<PcLine> line = Connect();
    const ReadResult read = ReadClone(*line);
    ASSERT_TRUE(read.ended);
    EXPECT_TRUE(read.blocksAreFull);
    EXPECT_EQ(read.text, expected);
    EXPECT_EQ(read.endLength, expected.size());
    EXPECT_EQ(read.endCrc, Crc(expected));

    // Rounds up to whole groups of 20 blocks; for example, 45 blocks give (45+19)/20 = 3 groups.
    const size_t groups = (blocks + 19) / 20;
    ASSERT_EQ(read.blocksPerCheck.size(), groups);
    for (size_t group = 0; group < groups; ++group) {
        // Every group but the last holds 20 blocks, and the last holds the remainder: 45 blocks
        // give 20, 20, 5.
        const uint32_t groupBlocks =
            group + 1 < groups ? 20 : static_cast<uint32_t>(blocks - group * 20);
        EXPECT_EQ(read.blocksPerCheck[group], groupBlocks);
        // Each group check reports the byte length of its blocks.
        EXPECT_EQ(read.checkLengths[group], groupBlocks * clone::kBlockSize);
        EXPECT_TRUE(read.checkCrcOk[group]);
    }
    ExpectMapHolds(ParseClone(read.text), held);

    // One completed read, with every group accepted and none rejected.
    const auto stats = radio_->Stats();
    EXPECT_EQ(stats.readsCompleted, 1u);
    EXPECT_EQ(stats.readGroupsAccepted, groups);
    EXPECT_EQ(stats.readGroupsRejected, 0u);
}

TEST_F(RadioSimTest, WriteReplacesSettingsAndInitializationRestoresThem) {
    Start();
    // Kept so that the initialization later in this test can be compared with the starting
    // configuration.
    const std::vector<std::u16string> initial = radio_->Stats().configuration;

    // 200 filler lines make the text several groups long.
    std::vector<std::u16string> written = {u"tac_01=off", u"name_01_01=Car 1",
                                           u"imei=000000000000000"};
    // "%02d" pads only to two digits, so n = 200 gives key status_filter_uid_01_200 with value
    // 00200.
    for (int n = 1; n <= 200; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "status_filter_uid_01_%02d=%05d", n, n);
        written.emplace_back(line, line + std::strlen(line));
    }
    const std::string text = CloneText(written);
    // The block count comes from the padded length, because the radio answers per padded group.
    const size_t blocks = clone::PaddedLength(text.size()) / clone::kBlockSize;
    {
        const std::unique_ptr<PcLine> line = Connect();
        const TransferResult result = WriteClone(*line, text);
        // The radio sends one accepted answer for each group of 20 blocks.
        EXPECT_EQ(result.answers, std::vector<uint8_t>((blocks + 19) / 20, clone::kReplyAccepted));
        EXPECT_EQ(result.status, 0u);
    }
    auto stats = radio_->Stats();
    // The radio stores the written text with its padding.
    EXPECT_EQ(stats.lastWrite, Padded(text));
    EXPECT_EQ(stats.writesCompleted, 1u);
    EXPECT_EQ(stats.groupChecksAccepted, (blocks + 19) / 20);

    // A new connection reads what was written; reported values and the network settings the
    // write left out keep theirs, settings left out are gone.
    {
        const std::unique_ptr<PcLine> line = Connect();
        // A new connection reads back the written text. The imei written as zeros comes back
        // unchanged because it is a reported value, and ipaddr keeps its old value because the
        // write left it out.
        const CIniData map = ParseClone(ReadClone(*line).text);
        EXPECT_EQ(map.GetValue(u"tac_01", u""), u"off");
        EXPECT_EQ(map.GetValue(u"name_01_01", u""), u"Car 1");
        EXPECT_EQ(map.GetValue(u"status_filter_uid_01_200", u""), u"00200");
        EXPECT_EQ(map.GetValue(u"imei", u""), u"356938035643809");
        EXPECT_EQ(map.GetValue(u"ipaddr", u""), u"192.168.0.1");
        // def_id_type_01 is a setting the write left out, so after the write it is gone.
        EXPECT_EQ(map.GetValue(u"def_id_type_01", u"<absent>"), u"<absent>");
        ExpectMapHolds(map, radio_->Stats().configuration);
    }

    {
        const std::unique_ptr<PcLine> line = Connect();
        // A single init line fits in one block, so there is one group and one answer. After it, a
        // read on the same connection returns the starting configuration.
        const TransferResult result = WriteClone(*line, CloneText({u"init=0x0E"}));
        EXPECT_EQ(result.answers, std::vector<uint8_t>{clone::kReplyAccepted});
        EXPECT_EQ(result.status, 0u);
        EXPECT_EQ(radio_->Stats().lastWrite.size(), clone::kBlockSize);
        const ReadResult read = ReadClone(*line);
        ExpectMapHolds(ParseClone(read.text), initial);
    }
    EXPECT_EQ(radio_->Stats().configuration, initial);
}

// The faults to inject into the write, the answers expected per group check, and the final status.
struct WriteCheckCase {
    const char* name;
    TransferFaults faults;
    std::vector<uint8_t> answers;
    uint32_t status;
};

// The text is one group of 160 padded bytes. Damaged checks are answered 1 and the group is sent
// again until it is answered 0. A wrong total (CRC, length, or an end field of only eight
// characters) gives status 1.
TEST_F(RadioSimTest, WriteChecksEveryGroupAndTheTotal) {
    const std::string text = CloneText({u"tac_01=off"});
    // The total CRC is taken over the padded text, as the radio checks it.
    const uint32_t crc = Crc(Padded(text));
    const WriteCheckCase cases[] = {
        {"damaged group is rejected, then sent again", {{1}, std::nullopt}, {1, 0}, 0},
        {"two damaged groups in a row", {{1, 2}, std::nullopt}, {1, 1, 0}, 0},
        {"wrong total CRC", {{}, clone::FormatLengthAndCrc(160, crc ^ 1)}, {0}, 1},
        {"wrong total length", {{}, clone::FormatLengthAndCrc(320, crc)}, {0}, 1},
        {"end field too short", {{}, std::string("000000A0")}, {0}, 1},
    };
    for (const WriteCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const std::vector<std::u16string> before = radio_->Stats().configuration;
        const std::unique_ptr<PcLine> line = Connect();
        const TransferResult result = WriteClone(*line, text, c.faults);
        EXPECT_EQ(result.answers, c.answers);
        EXPECT_EQ(result.status, c.status);
        const auto stats = radio_->Stats();
        // Each damaged check counts as exactly one rejected group check.
        EXPECT_EQ(stats.groupChecksRejected, c.faults.corruptChecks.size());
        // tac_01=off must be held only after a successful write; a failed write leaves the
        // configuration exactly as it was.
        EXPECT_EQ(Holds(stats.configuration, u"tac_01=off"), c.status == 0);
        if (c.status != 0) {
            EXPECT_EQ(stats.configuration, before);
        }
    }
}

TEST_F(RadioSimTest, FirmwareImageArrivesWhateverBytesItHolds) {
    Start();
    // 16001 bytes, every byte value among them (FE and FD too): 100 blocks, then 1.
    Bytes image(16001);
    // i*7 + i/256 runs through every byte value. 16001 bytes round up to 101 blocks of 160 bytes
    // (16160 bytes), so the radio sends two group answers.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + i / 256);
    const std::unique_ptr<PcLine> line = Connect();
    const TransferResult result = UpdateFirmware(*line, image);
    EXPECT_EQ(result.answers, (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(result.status, 0u);

    Bytes padded = image;
    // The padding is zero bytes, and the size and CRC are taken over the padded image.
    padded.resize(16160, 0);
    const auto stats = radio_->Stats();
    EXPECT_EQ(stats.firmwareSize, 16160u);
    EXPECT_EQ(stats.firmwareCrc, pelion::ComputeCrc32(padded.data(), padded.size()));
    EXPECT_EQ(stats.firmwareUpdatesCompleted, 1u);
    EXPECT_EQ(radio_->FirmwareImage(), padded);
}

// pcPassword is the password the PC sends, if any. checkAccepted is the expected result of that
// check, and nullopt when no check is made.
struct PasswordCase {
    const char* name;
    std::u16string radioPassword;
    std::optional<std::string> pcPassword;  // nothing: no password check
    std::optional<bool> checkAccepted;
    bool transfersAllowed;
};

// A radio without a password accepts any password and allows transfers without a check. A radio
// with a password stays locked unless the right password is checked first.
TEST_F(RadioSimTest, PasswordGuardsTransfers) {
    const PasswordCase cases[] = {
        {"no password", u"", std::nullopt, std::nullopt, true},
        {"right password", u"s3cret", "s3cret", true, true},
        {"wrong password", u"s3cret", "s3cre", false, false},
        {"no check", u"s3cret", std::nullopt, std::nullopt, false},
        {"radio without password takes any", u"", "anything", true, true},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        RadioOptions options;
        options.password = c.radioPassword;
        Start(std::move(options));
        const std::unique_ptr<PcLine> line = Connect();
        // The check result is compared as an optional, so the expected value must also be set
        // whenever a password is sent.
        if (c.pcPassword) {
            EXPECT_EQ(CheckPassword(*line, *c.pcPassword), c.checkAccepted);
        }
        if (c.transfersAllowed) {
            EXPECT_TRUE(ReadClone(*line).ended);
            EXPECT_EQ(WriteClone(*line, CloneText({u"tac_01=off"})).status, 0u);
        } else {
            // A locked radio ignores the start frames and so everything that follows them.
            for (const uint8_t start :
                 {clone::kReadRequest, clone::kWriteRequest, clone::kFirmwareStart}) {
                // For each kind of transfer, the test sends a start frame, one block, and an end
                // control carrying a matching length of 160 and a matching CRC. The radio must
                // answer none of them.
                const Bytes block = Padded("x");
                line->Send(StartFrame(start));
                line->Send(PcFrame(
                    start == clone::kFirmwareStart ? clone::kFirmwareBlock : clone::kDataBlock,
                    block));
                line->Send(
                    PcFrame(clone::kControl, "\x03" + clone::FormatLengthAndCrc(160, Crc(block))));
            }
            EXPECT_EQ(line->Next(kSilence), std::nullopt);
            // Information requests are still answered on the locked radio, with auth "1" because
            // it has a password.
            EXPECT_EQ(ReadInfo(*line).GetValue(u"auth", u""), u"1");  // information stays open
        }
        const auto stats = radio_->Stats();
        // Only an actual check moves the accepted or rejected count.
        EXPECT_EQ(stats.passwordChecksAccepted, c.checkAccepted == true ? 1u : 0u);
        EXPECT_EQ(stats.passwordChecksRejected, c.checkAccepted == false ? 1u : 0u);
    }
}

TEST_F(RadioSimTest, ConfigurationFileSetsTheStartingPoint) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "radiosim_config_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "radio.ini";
    {
        pelion::CloneSoftDoc doc;
        ASSERT_EQ(doc.SetTac(0, u"off"), 1);
        // Each ASCII character is appended followed by a zero byte, which adds the line as
        // UTF-16LE after the saved file's bytes.
        std::string bytes = pelion::ConfigurationFileBytes(doc);
        // A reported value in the file wins over the radio's own.
        for (const char c : std::string("imei=111\r\n"))
            bytes.append({c, '\0'});
        std::ofstream(file, std::ios::binary) << bytes;
    }
    RadioOptions options;
    options.configFile = file;
    Start(std::move(options));
    const std::vector<std::u16string> held = radio_->Stats().configuration;
    EXPECT_TRUE(Holds(held, u"tac_01=off"));
    EXPECT_TRUE(Holds(held, u"imei=111"));
    // A value not changed in the file still has the radio's default.
    EXPECT_TRUE(Holds(held, u"call_id=00123"));

    // The open error names the file, in the words of the language file.
    const pelion::test::TestLanguage language;
    ASSERT_EQ(language.Load(pelion::test::kFileErrorTexts), 0);
    RadioOptions missing;
    missing.configFile = folder / "missing.ini";
    // The configuration file is opened when the radio starts, so a missing file makes StartTcp
    // fail.
    RadioSimulator radio(std::move(missing));
    std::string error;
    EXPECT_FALSE(radio.StartTcp("127.0.0.1", 0, error));
    EXPECT_NE(error.find("missing.ini"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

// One information exchange makes exactly two trace lines: the PC's fixed request bytes and the
// radio's reply, whose payload bytes may vary.
TEST_F(RadioSimTest, TraceRecordsEveryFrameBothWays) {
    const std::filesystem::path trace =
        std::filesystem::path(::testing::TempDir()) / "radiosim_trace_test.txt";
    RadioOptions options;
    options.traceFile = trace;
    Start(std::move(options));
    {
        // The connection is closed, then the radio is stopped, and only then is the trace file
        // read.
        const std::unique_ptr<PcLine> line = Connect();
        ReadInfo(*line);
    }
    radio_->Stop();
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);)
        lines.push_back(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex("[0-9]+ PC>RADIO FE EE EF E0 4F 52 42 45 58 2D 32 FD")))
        << lines[0];
    EXPECT_TRUE(
        std::regex_match(lines[1], std::regex("[0-9]+ RADIO>PC FE EF EE E1( [0-9A-F]{2})+ FD")))
        << lines[1];
    std::filesystem::remove(trace);
}

TEST_F(RadioSimTest, ErrorsAtStart) {
    RadioSimulator radio(RadioOptions{});
    std::string error;
    // An address that cannot be parsed fails the start and fills in error.
    EXPECT_FALSE(radio.StartTcp("not-an-address", 0, error));
    EXPECT_FALSE(error.empty());

    Start();
    RadioSimulator second(RadioOptions{});
    error.clear();
    // The second radio asks for the port the first one already holds, so the start fails and the
    // error names that port.
    EXPECT_FALSE(second.StartTcp("127.0.0.1", radio_->Port(), error));
    EXPECT_NE(error.find(std::to_string(radio_->Port())), std::string::npos) << error;
}

}  // namespace
}  // namespace radiosim_test
