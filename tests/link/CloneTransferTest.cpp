/*
 * Exercises the clone link's information read, clone read, clone write, firmware update and port
 * search against a scripted fake radio, mostly over a loopback TCP connection and in places over a
 * pseudo-terminal. Each test builds a RadioScript and starts a TcpRadio or PtyRadio that serves it
 * on its own thread. It instruments the link so that pauses and progress reports are recorded
 * rather than slept, then runs one link call. Afterwards it checks the returned code, the frames
 * and group checks the radio recorded, and the logged waits and progress positions.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "ScriptedRadio.h"
#include "link/CCloneSoftSerialSocket.h"
#include "link/Crc32.h"

namespace pelion {
namespace {

using linktest::Bytes;
using linktest::Range;
using linktest::ReceivedFrame;
using linktest::Verdict;

const char* const kLoopback = "127.0.0.1";

// Uses the same ComputeCrc32 as the fake radio, so announced, received and expected CRCs can be
// compared directly.
uint32_t CrcOf(const Bytes& bytes) {
    return ComputeCrc32(bytes.data(), bytes.size());
}

// Rounds the length up to a multiple of 160 with zero bytes, the way the radio pads a transfer
// into whole blocks: 3201 bytes become (3201 + 159) / 160 * 160 = 3360, 3200 stays 3200 and an
// empty text stays empty.
Bytes Padded(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize((bytes.size() + 159) / 160 * 160, 0);
    return bytes;
}

// Callers keep start + length within the vector; nothing here checks it.
Bytes Slice(const Bytes& bytes, size_t start, size_t length) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
}

// The link's opening frame for a command, with the address bytes in the order EE EF that the link
// sends, which is the reverse of the radio's EF EE.
Bytes StartFrame(uint8_t command) {
    return {0xFE, 0xEE, 0xEF, command, 'O', 'R', 'B', 'E', 'X', '-', '2', 0xFD};
}

// Clone text of `size` bytes made of hex digits, as a write sends it.
std::string CloneText(size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i)
        text.push_back("0123456789ABCDEF"[(i * 7 + i / 160) % 16]);
    return text;
}

// Reduces recorded frames to their command bytes so the order of a whole transfer can be compared
// as one vector.
std::vector<uint8_t> Commands(const std::vector<ReceivedFrame>& frames) {
    std::vector<uint8_t> commands;
    for (const ReceivedFrame& frame : frames)
        commands.push_back(frame.Command());
    return commands;
}

// Verdict sequence: the given verdicts first, then acceptance.
std::function<Verdict(size_t)> Verdicts(std::vector<Verdict> first) {
    // The vector is captured by value, so the function outlives the caller's vector; the fake
    // radio calls it with the 0-based index of each group check.
    return [first](size_t index) { return index < first.size() ? first[index] : Verdict::Accept; };
}

// A TCP link with recorded waits and progress, to a scripted radio.
struct TcpExchange {
    // Members are built in declaration order, so the radio is already listening when the link
    // exists; Instrument replaces the link's pause and progress callbacks and sets its model code.
    explicit TcpExchange(linktest::RadioScript script = {}) : radio(std::move(script)) {
        log = linktest::Instrument(link);
    }
    linktest::TcpRadio radio;
    CCloneSoftSerialSocket link;
    // Shared with the link's callbacks, so it can be read after the call returns.
    std::shared_ptr<linktest::LinkLog> log;

    // The PC's answers to the radio's group checks in a read. The link may return (and close)
    // while the radio is still reading the last answer: wait a generous while for `expected`.
    std::vector<bool> ReadVerdicts(size_t expected) {
        // Polls every 5 ms for up to 5 s and returns whatever has arrived by then, so a missing
        // verdict shows up as a short vector rather than a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<bool> verdicts = radio.Radio().ReadVerdicts();
        while (verdicts.size() < expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            verdicts = radio.Radio().ReadVerdicts();
        }
        return verdicts;
    }
};

// --- information ---

TEST(ReadInformation, ReadsTheKeysAndReportsThreePositions) {
    TcpExchange exchange;
    CIniData info;
    // The counter starts at 4; the link reports 4, 5 and 6 and leaves it at 7.
    uint32_t step = 4;
    EXPECT_EQ(exchange.link.ReadInformation(kLoopback, exchange.radio.Port(), info, &step), 0);
    EXPECT_EQ(info.GetValue(u"model", u""), u"T31");
    EXPECT_EQ(info.GetValue(u"ver", u""), u"1.02");
    EXPECT_EQ(info.GetValue(u"bt_ver", u""), u"3.4");
    EXPECT_EQ(step, 7u);
    EXPECT_EQ(exchange.log->progress, (std::vector<uint32_t>{4, 5, 6}));
    // The wait after the reply, the close at the end (the close before connecting found
    // nothing open).
    EXPECT_EQ(exchange.log->pauses, (std::vector<uint32_t>{500, 500}));
    // The information request is the only frame the radio receives.
    const std::vector<ReceivedFrame> frames = exchange.radio.Radio().Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, StartFrame(0xE0));
}

TEST(ReadInformation, RefusesAnyOtherModelCode) {
    // A trailing space, lower case, a different key and no lines at all each give 20, so only the
    // exact model line is accepted.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"code=KT7140#31 "}, std::vector<std::string>{"code=kt7140#31"},
          std::vector<std::string>{"model=T31"}, std::vector<std::string>{}}) {
        linktest::RadioScript script;
        script.infoLines = lines;
        TcpExchange exchange(script);
        CIniData info;
        EXPECT_EQ(exchange.link.ReadInformation(kLoopback, exchange.radio.Port(), info, nullptr),
                  20)
            << (lines.empty() ? "" : lines[0]);
    }
}

TEST(ReadInformation, SilentOrVanishingRadioTimesOut) {
    linktest::RadioScript silent;
    silent.answerInfo = false;
    linktest::RadioScript vanishing;
    vanishing.dropOn = 0xE0;
    // A radio that never answers and one that closes the connection on the request end the same
    // way, with 1460 and progress reports of only 1 and 2.
    for (const linktest::RadioScript& script : {silent, vanishing}) {
        TcpExchange exchange(script);
        // A short timeout keeps both cases fast.
        exchange.link.timeoutMs = 300;
        CIniData info;
        EXPECT_EQ(exchange.link.ReadInformation(kLoopback, exchange.radio.Port(), info, nullptr),
                  1460);
        EXPECT_EQ(exchange.log->progress, (std::vector<uint32_t>{1, 2}));
    }
}

// --- clone read ---

std::vector<std::string> ManyLines(size_t count) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i)
        lines.push_back("key" + std::to_string(i) + "=value");
    return lines;
}

TEST(ReadClone, ReceivesGroupsAndParsesTheText) {
    linktest::RadioScript script;
    script.readText = linktest::HexLines(ManyLines(100));  // 2 groups: 20 blocks, then the rest
    TcpExchange exchange(script);
    CIniData data;
    ASSERT_EQ(exchange.link.ReadClone(kLoopback, exchange.radio.Port(), u"", data), 0);
    EXPECT_EQ(data.Size(), 100u);
    EXPECT_EQ(data.GetValue(u"key99", u""), u"value");
    // Two groups were checked and the PC accepted both.
    EXPECT_EQ(exchange.ReadVerdicts(2), (std::vector<bool>{true, true}));
    const std::vector<ReceivedFrame> frames = exchange.radio.Radio().Frames();
    // The radio records what it receives: the start frame and the PC's two answers; its own block
    // frames are not in this list.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].bytes, StartFrame(0xE2));
    // The PC's acceptance of the first group: command E8 with payload 00 E8 00, the bytes the fake
    // radio compares against.
    EXPECT_EQ(frames[1].bytes, (Bytes{0xFE, 0xEE, 0xEF, 0xE8, 0x00, 0xE8, 0x00, 0xFD}));
    ASSERT_FALSE(exchange.log->progress.empty());
    EXPECT_EQ(exchange.log->progress.front(), 1u);
    // 1925 is the last report of a successful read, as the parameterized cases also check.
    EXPECT_EQ(exchange.log->progress.back(), 1925u);
    // The second-to-last pause, since the very last one belongs to the close.
    EXPECT_EQ(exchange.log->pauses.end()[-2], 1000u) << "after the final answer";
}

// One fault scenario for a single-block read: how many group CRCs the radio corrupts, whether it
// corrupts the final CRC, a replacement for its first group field, the expected result and the
// PC's expected verdicts.
struct ReadCase {
    const char* name;
    int badGroups;
    bool badEndCrc;
    std::string shortField;
    int result;
    std::vector<bool> verdicts;  // sent by the PC on the radio's group checks
};

class ReadCloneCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCloneCases, ChecksGroupsAndTheTotal) {
    const ReadCase& c = GetParam();
    linktest::RadioScript script;
    script.readText = linktest::HexLines({"a=1", "b=2"});  // one block
    script.badReadGroups = c.badGroups;
    script.badEndCrc = c.badEndCrc;
    script.shortGroupField = c.shortField;
    TcpExchange exchange(script);
    exchange.link.timeoutMs = 1000;
    CIniData data;
    EXPECT_EQ(exchange.link.ReadClone(kLoopback, exchange.radio.Port(), u"", data), c.result);
    EXPECT_EQ(exchange.ReadVerdicts(c.verdicts.size()), c.verdicts);
    const std::vector<uint32_t>& progress = exchange.log->progress;
    // 1925 is reported exactly once when the read succeeds and never when it fails.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1925u), c.result == 0 ? 1 : 0);
}

// Up to five rejections of the same group are resent and then accepted, while a sixth ends the
// read with 13. A wrong final CRC gives 23 even though every group was accepted. A group field of
// eight hex digits instead of sixteen gives 13 with no verdict sent.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadCloneCases,
    testing::Values(ReadCase{"Clean", 0, false, "", 0, {true}},
                    ReadCase{"RejectedGroupIsResent", 1, false, "", 0, {false, true}},
                    ReadCase{"FiveRejectionsThenAccepted",
                             5,
                             false,
                             "",
                             0,
                             {false, false, false, false, false, true}},
                    ReadCase{"SixRejectionsEndTheRead",
                             6,
                             false,
                             "",
                             13,
                             {false, false, false, false, false, false}},
                    ReadCase{"EndCrcDiffers", 0, true, "", 23, {true}},
                    ReadCase{"GroupFieldTooShort", 0, false, "000000A0", 13, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadClone, RejectedGroupRollsTheProgressBack) {
    linktest::RadioScript script;
    script.readText = linktest::HexLines({"a=1"});
    script.badReadGroups = 1;
    TcpExchange exchange(script);
    CIniData data;
    ASSERT_EQ(exchange.link.ReadClone(kLoopback, exchange.radio.Port(), u"", data), 0);
    // Block and check at 2 and 3, rejected; again at 2 and 3, accepted; the end frame at 4.
    EXPECT_EQ(exchange.log->progress, (std::vector<uint32_t>{1, 2, 3, 2, 3, 4, 1925}));
}

// --- clone write ---

TEST(WriteClone, SendsGroupsOfTwentyBlocksWithTheirChecks) {
    TcpExchange exchange;
    // 3201 bytes pad to 3360, which is one group of 20 blocks (3200 bytes) and a second group of
    // one block holding one text byte and 159 zeros.
    const std::string text = CloneText(3201);
    ASSERT_EQ(exchange.link.WriteClone(kLoopback, exchange.radio.Port(), u"", text), 0);

    const Bytes padded = Padded(text);
    ASSERT_EQ(padded.size(), 3360u);
    const std::vector<linktest::GroupCheckRecord> checks = exchange.radio.Radio().GroupChecks();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].announcedLength, 3200u);
    EXPECT_EQ(checks[0].announcedCrc, CrcOf(Slice(padded, 0, 3200)));
    EXPECT_EQ(checks[1].announcedLength, 160u);
    EXPECT_EQ(checks[1].announcedCrc, CrcOf(Slice(padded, 3200, 160)));
    const auto end = exchange.radio.Radio().TransferEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->announcedLength, 3360u);
    EXPECT_EQ(end->announcedCrc, CrcOf(padded));
    EXPECT_EQ(end->image, padded);

    const std::vector<ReceivedFrame> frames = exchange.radio.Radio().Frames();
    // Start E3, twenty E4 blocks, the first group's check E8, the last block, the second check,
    // and the end frame E5.
    std::vector<uint8_t> expected = {0xE3};
    expected.insert(expected.end(), 20, 0xE4);
    expected.push_back(0xE8);
    expected.push_back(0xE4);
    expected.push_back(0xE8);
    expected.push_back(0xE5);
    EXPECT_EQ(Commands(frames), expected);
    EXPECT_EQ(frames[0].bytes, StartFrame(0xE3));
    // A block frame is 4 header bytes, 160 data bytes and the end byte, 165 in all.
    EXPECT_EQ(frames[1].bytes.size(), 165u);
    // A group check is 4 header bytes, sub-code 03, sixteen hex digits of length and CRC, and the
    // end byte, 22 in all; the end frame lacks the sub-code and has 21.
    EXPECT_EQ(frames[21].bytes.size(), 22u);
    EXPECT_EQ(frames[24].bytes.size(), 21u);

    // Range(29) is 0x80000000 | 29, the total announced first; then positions 1 through 24 in
    // order, and finally the total 29.
    std::vector<uint32_t> progress = {Range(29), 1, 2};
    for (uint32_t position = 3; position <= 24; ++position)
        progress.push_back(position);
    progress.push_back(29);
    EXPECT_EQ(exchange.log->progress, progress);
    // Before connecting, after the start frame, after the result, close.
    EXPECT_EQ(exchange.log->pauses, (std::vector<uint32_t>{1000, 200, 1000, 500}));
}

struct StatusCase {
    const char* status;
    int result;
};

// Only a nonzero status fails. Eight zeros, an empty status, a non-hex last digit and extra
// trailing digits all count as success, while 00000001 and 1 give 13.
TEST(WriteClone, StatusOfTheResultDecidesSuccess) {
    for (const StatusCase& c :
         {StatusCase{"00000000", 0}, StatusCase{"", 0}, StatusCase{"0000000G", 0},
          StatusCase{"00000000FF", 0}, StatusCase{"00000001", 13}, StatusCase{"1", 13}}) {
        linktest::RadioScript script;
        script.resultStatus = c.status;
        TcpExchange exchange(script);
        EXPECT_EQ(exchange.link.WriteClone(kLoopback, exchange.radio.Port(), u"", CloneText(10)),
                  c.result)
            << '"' << c.status << '"';
    }
}

// --- rejected groups, write and firmware alike ---

enum class Transfer { Write, Firmware };

// One rejection scenario: which transfer runs, the radio's verdicts on the first checks
// (acceptance after them) and the expected result.
struct RejectionCase {
    const char* name;
    Transfer transfer;
    std::vector<Verdict> verdicts;
    int result;
};

// Runs the same content either as clone text through WriteClone or as a firmware file through
// UpdateFirmware, so one rejection script covers both transfers.
class GroupRejectionCases : public testing::TestWithParam<RejectionCase> {
  protected:
    void SetUp() override {
        // mkstemp replaces the X's with a unique name and creates the file; only the path is kept
        // and the descriptor is closed at once.
        char name[] = "/tmp/pelion-link-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    int Run(CCloneSoftSerialSocket& link, uint16_t port, const Bytes& content) {
        if (GetParam().transfer == Transfer::Write) {
            return link.WriteClone(kLoopback, port, u"",
                                   std::string(content.begin(), content.end()));
        }
        // The temporary stream is flushed and closed at the end of this statement, before
        // UpdateFirmware opens the file.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        return link.UpdateFirmware(kLoopback, port, u"", path_);
    }

    std::filesystem::path path_;
};

TEST_P(GroupRejectionCases, ResendsTheRejectedGroupUntilSixFailuresInARow) {
    const RejectionCase& c = GetParam();
    linktest::RadioScript script;
    script.groupVerdict = Verdicts(c.verdicts);
    TcpExchange exchange(script);
    // A write group is 20 blocks of 160 bytes and a firmware group is 100 blocks, so the content
    // fills one full group and leaves 100 bytes, which pad to one 160-byte block.
    const size_t groupBytes = c.transfer == Transfer::Write ? 3200 : 16000;
    // One full group and one block more.
    Bytes content(groupBytes + 100);
    // Repeating digits '0' to '9', so the same bytes can also be passed as text to WriteClone.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<uint8_t>('0' + i % 10);

    EXPECT_EQ(Run(exchange.link, exchange.radio.Port(), content), c.result);

    const Bytes padded = Padded(std::string(content.begin(), content.end()));
    const std::vector<linktest::GroupCheckRecord> checks = exchange.radio.Radio().GroupChecks();
    // Verdicts past the sixth are never asked for, because the sixth rejection ends the transfer.
    const size_t failures = std::min<size_t>(c.verdicts.size(), 6);
    // On success there is one check per rejection, one for the accepted first group and one for
    // the last block; on failure there are only the rejected checks.
    ASSERT_EQ(checks.size(), c.result == 0 ? failures + 2 : failures);
    for (size_t i = 0; i < checks.size(); ++i) {
        // Checks 0 to failures all cover the first group, because each rejection makes the link
        // resend it from its start; any later check covers the final padded block.
        const bool firstGroup = i <= failures;
        const size_t length = firstGroup ? groupBytes : 160;
        const Bytes group = Slice(padded, firstGroup ? 0 : groupBytes, length);
        EXPECT_EQ(checks[i].announcedLength, length) << "check " << i;
        EXPECT_EQ(checks[i].announcedCrc, CrcOf(group)) << "check " << i;
        // The received CRC matching the announced one shows that the resent bytes are the same
        // group again.
        EXPECT_EQ(checks[i].receivedCrc, CrcOf(group))
            << "check " << i << " covers the resent group";
    }
    if (c.result == 0) {
        const auto end = exchange.radio.Radio().TransferEnd();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->image, padded);
    }
    const std::vector<uint32_t>& progress = exchange.log->progress;
    // Each rejection rolls progress back to position 0, so 0 appears once per failure.
    EXPECT_EQ(static_cast<size_t>(std::count(progress.begin(), progress.end(), 0u)), failures)
        << "position 0 after every rejection";
}

const std::vector<Verdict> kFiveRejections(5, Verdict::Reject);
const std::vector<Verdict> kSixRejections(6, Verdict::Reject);

INSTANTIATE_TEST_SUITE_P(
    Verdicts, GroupRejectionCases,
    testing::Values(RejectionCase{"WriteOnce", Transfer::Write, {Verdict::Reject}, 0},
                    RejectionCase{"WriteFiveThenAccepted", Transfer::Write, kFiveRejections, 0},
                    RejectionCase{"WriteSix", Transfer::Write, kSixRejections, 13},
                    RejectionCase{"FirmwareOnce", Transfer::Firmware, {Verdict::Reject}, 0},
                    RejectionCase{"FirmwareSix", Transfer::Firmware, kSixRejections, 13}),
    [](const testing::TestParamInfo<RejectionCase>& info) { return std::string(info.param.name); });

// An answer that is neither acceptance nor rejection (07 from the fake radio) counts as a failure,
// yet the link goes on to the next group; six in a row end the write with 13.
TEST(WriteClone, OtherAnswersCountAsFailuresWithoutResending) {
    linktest::RadioScript script;
    script.groupVerdict = [](size_t) { return Verdict::Other; };
    TcpExchange exchange(script);
    // Six full groups, so the link has fresh data for each of the six attempts.
    const std::string text = CloneText(6 * 3200);
    EXPECT_EQ(exchange.link.WriteClone(kLoopback, exchange.radio.Port(), u"", text), 13);

    const Bytes padded = Padded(text);
    const std::vector<linktest::GroupCheckRecord> checks = exchange.radio.Radio().GroupChecks();
    ASSERT_EQ(checks.size(), 6u) << "the sixth failure ends the write";
    for (const linktest::GroupCheckRecord& check : checks) {
        // Nothing is sent again, yet every check still starts at the first unconfirmed byte.
        EXPECT_EQ(check.announcedLength, 3200u);
        EXPECT_EQ(check.announcedCrc, CrcOf(Slice(padded, 0, 3200)));
    }
    // The second check received the second group's bytes while still announcing the first group's
    // length and CRC.
    EXPECT_EQ(checks[1].receivedCrc, CrcOf(Slice(padded, 3200, 3200)));
    const std::vector<uint32_t>& progress = exchange.log->progress;
    // Nothing is resent, so progress is never rolled back to 0.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 0u), 0);
}

// --- firmware ---

class FirmwareFile : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/pelion-firmware-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // Writes `size` generated bytes to the temporary file and returns them, so tests can pad and
    // compare them with what the radio collected.
    Bytes WriteImage(size_t size) {
        Bytes image(size);
        // Every byte value, FE and FD included: blocks are raw image bytes.
        for (size_t i = 0; i < size; ++i)
            image[i] = static_cast<uint8_t>(i * 31 + i / 256);
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        return image;
    }

    std::filesystem::path path_;
};

TEST_F(FirmwareFile, SendsGroupsOfOneHundredBlocksOverTcp) {
    TcpExchange exchange;
    // 16001 bytes make one group of 100 blocks (16000 bytes) plus one block holding a single byte
    // and 159 zeros, 16160 after padding.
    Bytes image = WriteImage(16001);
    ASSERT_EQ(exchange.link.UpdateFirmware(kLoopback, exchange.radio.Port(), u"", path_), 0);

    image.resize(16160, 0);
    const std::vector<linktest::GroupCheckRecord> checks = exchange.radio.Radio().GroupChecks();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].announcedLength, 16000u);
    EXPECT_EQ(checks[0].announcedCrc, CrcOf(Slice(image, 0, 16000)));
    EXPECT_EQ(checks[1].announcedLength, 160u);
    EXPECT_EQ(checks[1].announcedCrc, CrcOf(Slice(image, 16000, 160)));
    const auto end = exchange.radio.Radio().TransferEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->announcedLength, 16160u);
    EXPECT_EQ(end->announcedCrc, CrcOf(image));
    EXPECT_EQ(end->image, image);
    // A firmware update opens with command D0.
    EXPECT_EQ(exchange.radio.Radio().Frames()[0].bytes, StartFrame(0xD0));
    // The range is the padded size / 16000 + 8, here 16160 / 16000 + 8 = 9.
    EXPECT_EQ(exchange.log->progress, (std::vector<uint32_t>{Range(9), 1, 2, 3, 4, 5, 6}));
    // Before the end frame, after the result, close.
    EXPECT_EQ(exchange.log->pauses, (std::vector<uint32_t>{100, 1000, 500}));
}

TEST_F(FirmwareFile, SendsEveryBlockOnTheSerialLine) {
    linktest::PtyRadio radio;
    CCloneSoftSerialPort link;
    const auto log = linktest::Instrument(link);
    // 300 bytes pad to 320, two blocks and less than a group, so one check covers the whole image
    // and the range is 320 / 16000 + 8 = 8.
    Bytes image = WriteImage(300);
    ASSERT_EQ(link.UpdateFirmware(radio.DevicePath(), 115200, u"", path_), 0);
    image.resize(320, 0);
    const std::vector<linktest::GroupCheckRecord> checks = radio.Radio().GroupChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].announcedLength, 320u);
    EXPECT_EQ(checks[0].receivedCrc, CrcOf(image));
    const auto end = radio.Radio().TransferEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->image, image);
    EXPECT_EQ(log->progress, (std::vector<uint32_t>{Range(8), 1, 2, 3, 4, 5}));
}

// The file size is checked before any connection. Sizes 0 and 16777217 give 1462 with no progress,
// while 16777216 passes. It pads to 16777280 bytes (104858 blocks), announces Range(16777280 /
// 16000 + 8) = Range(1056), and then fails to connect.
TEST_F(FirmwareFile, FileChecksComeBeforeConnecting) {
    struct SizeCase {
        size_t size;
        int result;
    };
    // A port without a listener: a file that passes the checks fails at the connect.
    const uint16_t nobody = linktest::UnusedPort();
    for (const SizeCase& c :
         {SizeCase{0, 1462}, SizeCase{16777217, 1462}, SizeCase{16777216, ECONNREFUSED}}) {
        // resize_file extends the temporary file with zeros or truncates it.
        std::filesystem::resize_file(path_, c.size);
        CCloneSoftSerialSocket link;
        const auto log = linktest::Instrument(link);
        EXPECT_EQ(link.UpdateFirmware(kLoopback, nobody, u"", path_), c.result) << c.size;
        if (c.result == ECONNREFUSED) {
            ASSERT_FALSE(log->progress.empty());
            EXPECT_EQ(log->progress[0], Range(16777280 / 16000 + 8));
        } else {
            EXPECT_TRUE(log->progress.empty());
        }
    }
    CCloneSoftSerialSocket link;
    linktest::Instrument(link);
    // A path that does not exist fails on the file, with no connection attempted.
    EXPECT_EQ(link.UpdateFirmware(kLoopback, nobody, u"", path_.string() + ".missing"), 2);
}

// A TCP link whose group writes fail, as when the connection breaks under a large send.
class FailingGroupSocket : public CCloneSoftSerialSocket {
  public:
    // Writes longer than one 165-byte block frame fail with EPIPE, and shorter ones go through the
    // real socket.
    int Write(const uint8_t* bytes, size_t length) override {
        if (length > 165) return EPIPE;
        return CCloneSoftSerialSocket::Write(bytes, length);
    }
};

TEST_F(FirmwareFile, FailedGroupSendOnTcpEndsTheUpdate) {
    linktest::TcpRadio radio;
    FailingGroupSocket link;
    linktest::Instrument(link);
    // 1000 bytes pad to 1120, seven blocks that fit in one group.
    WriteImage(1000);
    EXPECT_EQ(link.UpdateFirmware(kLoopback, radio.Port(), u"", path_), EPIPE);
    EXPECT_TRUE(radio.Radio().GroupChecks().empty()) << "no group check after the failed send";
}

// --- port search ---

class CandidateLink : public CCloneSoftSerialPort {
  public:
    std::vector<std::string> candidates;

  protected:
    // Replaces the platform's port list with the test's own, so the search order is fixed.
    std::vector<std::string> SearchCandidates() override { return candidates; }
};

TEST(SearchPort, FindsTheFirstPortWithTheRadio) {
    linktest::PtyRadio radio;
    CandidateLink link;
    const auto log = linktest::Instrument(link);
    // The first candidate does not exist and produces no progress; the second is the
    // pseudo-terminal radio, whose path is written back into port.
    link.candidates = {"/dev/pelion-no-such-port", radio.DevicePath()};
    std::string port = "/dev/previous";
    EXPECT_EQ(link.SearchPort(port, 38400), 0);
    EXPECT_EQ(port, radio.DevicePath());
    EXPECT_EQ(link.timeoutMs, 1000u);
    // The missing port reports nothing; the radio's exchange goes on from step 1.
    EXPECT_EQ(log->progress, (std::vector<uint32_t>{Range(6), 1, 2, 3, 6}));
}

// An empty list and a radio with another model code both give 1168 and leave port untouched. The
// range is three positions per candidate, and the last report reaches that total, 0 for the empty
// list.
TEST(SearchPort, WithoutRadioReportsNotFoundAndKeepsThePort) {
    linktest::RadioScript otherModel;
    otherModel.infoLines = {"code=KT7140#32"};
    linktest::PtyRadio radio(otherModel);
    for (const std::vector<std::string>& candidates :
         {std::vector<std::string>{}, std::vector<std::string>{radio.DevicePath()}}) {
        CandidateLink link;
        const auto log = linktest::Instrument(link);
        link.candidates = candidates;
        std::string port = "/dev/previous";
        EXPECT_EQ(link.SearchPort(port, 38400), 1168);
        EXPECT_EQ(port, "/dev/previous");
        const uint32_t positions = static_cast<uint32_t>(3 * candidates.size());
        ASSERT_GE(log->progress.size(), 2u);
        EXPECT_EQ(log->progress.front(), Range(positions));
        EXPECT_EQ(log->progress.back(), positions);
    }
}

}  // namespace
}  // namespace pelion
