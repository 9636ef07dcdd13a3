/*
 * Tests the clone link's checksum, field formatting, data verification, reply waiting and password
 * exchange against exact byte and result expectations. The CRC and field tests pin the checksum
 * value and the sixteen-hex-digit length and CRC field. The VerifyCloneData cases check how text
 * is cut, padded to its announced length and compared with the CRC. The WaitReply tests push
 * frames into the link from the test thread and check timeouts, frame collection and the
 * inactivity limit. The authentication cases run a scripted radio over loopback TCP and map each
 * answer to the result of Connect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "ScriptedRadio.h"
#include "link/CCloneSoftSerialSocket.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"

namespace pelion {
namespace {

using linktest::Bytes;
using linktest::ToBytes;

// Bounds the input by size() rather than by a terminator, so test texts with embedded zero bytes
// are checked in full.
uint32_t CrcOf(const std::string& bytes) {
    return ComputeCrc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// An empty input yields all ones. The field is eight uppercase hex digits of length followed by
// eight of CRC, so 160 becomes 000000A0, followed by the CRC of abc padded with 157 zeros to 160
// bytes.
TEST(Crc32, CheckValues) {
    EXPECT_EQ(CrcOf("123456789"), 0x0376E6E7u);
    EXPECT_EQ(ComputeCrc32(nullptr, 0), 0xFFFFFFFFu);
    const std::string abc = std::string("abc") + std::string(157, '\0');
    EXPECT_EQ(clone::FormatLengthAndCrc(160, CrcOf(abc)), "000000A05FEF5D6C");
}

// Parsing needs at least sixteen characters and ignores anything after them. Lowercase digits
// count, and a field holding a non-digit reads as zero: zzzzzzzz gives 0 and 0000000G gives 0.
// ParseHexField reads only its given width, so 000000012 with width 8 reads 00000001, which is 1.
TEST(CloneFrame, LengthAndCrcFieldsReadNonDigitsAsZero) {
    uint32_t length = 1;
    uint32_t crc = 1;
    ASSERT_TRUE(clone::ParseLengthAndCrc("000000a0zzzzzzzzIGNORED", length, crc));
    EXPECT_EQ(length, 160u);
    EXPECT_EQ(crc, 0u);
    EXPECT_FALSE(clone::ParseLengthAndCrc("000000A0", length, crc));
    EXPECT_EQ(clone::ParseHexField("0000000G", 8), 0u);
    EXPECT_EQ(clone::ParseHexField("000000012", 8), 1u);
}

// One row: the received text, the length and CRC the radio announced, and the result
// VerifyCloneData must return. The name becomes the test's suffix.
struct VerifyCase {
    const char* name;
    std::string text;
    uint32_t length;
    uint32_t crc;
    int result;
};

class VerifyCloneDataCases : public testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyCloneDataCases, ChecksPaddedLengthThenCrc) {
    const VerifyCase& c = GetParam();
    EXPECT_EQ(CCloneSoftSerialPort::VerifyCloneData(c.text, c.length, c.crc, nullptr), c.result);
}

const std::string kText200(200, 'A');
// 200 bytes pad to 320 with 120 zeros, so this is the CRC that a correct 320-byte announcement
// carries.
const uint32_t kCrc320 = CrcOf(kText200 + std::string(120, '\0'));

// A length other than the padded 320 gives 13 even when the CRC is right, and the right length
// with one CRC bit flipped gives 23. A zero byte ends the text, so only AB padded to 160 is
// checked. Empty text with length 0 matches the all-ones CRC of nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, VerifyCloneDataCases,
    testing::Values(VerifyCase{"PaddedTo320", kText200, 320, kCrc320, 0},
                    VerifyCase{"AnnouncedShorter", kText200, 160, kCrc320, 13},
                    VerifyCase{"AnnouncedLonger", kText200, 480, kCrc320, 13},
                    VerifyCase{"CrcDiffers", kText200, 320, kCrc320 ^ 1, 23},
                    VerifyCase{"EndsAtFirstZero", std::string("AB\0CD", 5) + kText200, 160,
                               CrcOf(std::string("AB") + std::string(158, '\0')), 0},
                    VerifyCase{"Empty", "", 0, 0xFFFFFFFF, 0}),
    [](const testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

// VerifyCloneData returns 23 for the wrong CRC, but the parsed lines are already in the target. A
// caller therefore cannot assume the target is untouched after a CRC failure.
TEST(VerifyCloneData, FillsTheTargetBeforeComparingTheCrc) {
    const std::string text = linktest::HexLines({"name=Unit 7", "tac=on"});
    CIniData target;
    const uint32_t crc =
        CrcOf(text + std::string(clone::PaddedLength(text.size()) - text.size(), '\0'));
    const uint32_t length = static_cast<uint32_t>(clone::PaddedLength(text.size()));

    EXPECT_EQ(CCloneSoftSerialPort::VerifyCloneData(text, length, crc ^ 1, &target), 23);
    EXPECT_EQ(target.GetValue(u"name", u"?"), u"Unit 7");
    EXPECT_EQ(target.GetValue(u"tac", u"?"), u"on");
}

// The test thread plays the reception thread and feeds bytes to the link.
void Feed(CCloneSoftSerialPort& link, const Bytes& bytes) {
    for (const uint8_t byte : bytes)
        link.OnReceiveByte(byte);
}

// A 9 ms limit is below one poll interval, so the wait returns 1460 without reading the queue. It
// clears matched from {1,2,3} to empty. The queued E6 frame stays, and the next wait with 100 ms
// finds it and returns 0.
TEST(WaitReply, LimitBelowOnePollTimesOutWithoutLooking) {
    CCloneSoftSerialPort link;
    Feed(link, linktest::RadioFrame(0xE6));
    link.timeoutMs = 9;
    CSerialData matched{{1, 2, 3}};
    EXPECT_EQ(link.WaitReply({0xE6}, nullptr, &matched), 1460);
    EXPECT_TRUE(matched.bytes.empty());

    link.timeoutMs = 100;
    EXPECT_EQ(link.WaitReply({0xE6}, nullptr, nullptr), 0) << "the frame is still queued";
}

// Every queued frame goes into collected, whether or not it matches, so the E4 block sits at index
// 0. matched ends as the last frame whose command is in the list, which is the second E6 frame,
// not the first.
TEST(WaitReply, CollectsEveryFrameAndMatchesTheLast) {
    CCloneSoftSerialPort link;
    const Bytes block = linktest::RadioFrame(0xE4, "0041");
    const Bytes first = linktest::RadioFrame(0xE6, "1");
    const Bytes second = linktest::RadioFrame(0xE6, "2");
    for (const Bytes& frame : {block, first, second})
        Feed(link, frame);

    std::vector<CSerialData> collected;
    CSerialData matched;
    ASSERT_EQ(link.WaitReply({0xE5, 0xE6}, &collected, &matched), 0);
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_EQ(collected[0].bytes, block);
    EXPECT_EQ(matched.bytes, second);
}

// The E1 frame at 600 ms does not match but restarts the 1000 ms limit, so the wait can last to
// about 1600 ms and catches the E6 frame at 1400 ms.
TEST(WaitReply, AnyFrameRestartsTheInactivityLimit) {
    CCloneSoftSerialPort link;
    link.timeoutMs = 1000;
    // Without the restart the wait would end at about 1000 ms, before the match at 1400.
    std::thread radio([&link] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Feed(link, linktest::RadioFrame(0xE1));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        Feed(link, linktest::RadioFrame(0xE6));
    });
    CSerialData matched;
    EXPECT_EQ(link.WaitReply({0xE6}, nullptr, &matched), 0);
    radio.join();
    EXPECT_EQ(matched.Command(), 0xE6);
}

// answer is the raw reply the scripted radio sends to the password frame; an empty Bytes keeps the
// radio silent.
struct PasswordCase {
    const char* name;
    std::u16string password;
    std::optional<Bytes> answer;  // nothing: the radio compares with "secret"
    int result;
};

class AuthenticateCases : public testing::TestWithParam<PasswordCase> {};

// The expected password frame is FE EE EF E8 02, then the low eight bits of each UTF-16 unit, then
// FD. An empty password sends no frame and Connect still returns 0.
TEST_P(AuthenticateCases, MapsTheRadiosVerdict) {
    const PasswordCase& c = GetParam();
    linktest::RadioScript script;
    script.password = "secret";
    script.passwordAnswer = c.answer;
    linktest::TcpRadio radio(script);
    CCloneSoftSerialSocket link;
    linktest::Instrument(link);
    // A short limit keeps the silent case quick, since it waits the whole limit for a reply that
    // never comes.
    link.timeoutMs = 300;

    EXPECT_EQ(link.Connect("127.0.0.1", radio.Port(), c.password), c.result);
    link.Close();
    const std::vector<linktest::ReceivedFrame> frames = radio.Radio().Frames();
    if (c.password.empty()) {
        EXPECT_TRUE(frames.empty()) << "no password frame without a password";
    } else {
        ASSERT_EQ(frames.size(), 1u);
        Bytes expected = {0xFE, 0xEE, 0xEF, 0xE8, 0x02};
        for (const char16_t c16 : c.password)
            expected.push_back(static_cast<uint8_t>(c16));
        expected.push_back(0xFD);
        EXPECT_EQ(frames[0].bytes, expected);
    }
}

// A rejected password gives 86. A reply frame whose payload differs, or that is too short, gives
// 13. Silence gives 1460.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, AuthenticateCases,
    testing::Values(PasswordCase{"Accepted", u"secret", std::nullopt, 0},
                    PasswordCase{"Rejected", u"guess", std::nullopt, 86},
                    PasswordCase{"OtherAnswer", u"secret",
                                 linktest::RadioFrame(0xE8, std::string("\x00\xE8\x05", 3)), 13},
                    PasswordCase{"ShortAnswer", u"secret", linktest::RadioFrame(0xE8), 13},
                    PasswordCase{"Silence", u"secret", Bytes{}, 1460},
                    PasswordCase{"NoPassword", u"", std::nullopt, 0}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelion
