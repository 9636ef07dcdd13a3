/*
 * Runs the serial link against a scripted radio on a pseudo-terminal, or against a bare
 * pseudo-terminal, and checks connecting, passwords, port locking, write time-outs and the
 * quiet-line wait. Each test builds an instrumented link. It then checks what the radio recorded,
 * the pauses the link asked for, or how long calls took on the steady clock. The connect cases
 * vary the rate, the password and the expected speed-change digits. They check the frames in the
 * order the radio received them, together with the line speed each frame ended at.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "ScriptedRadio.h"
#include "link/CCloneSoftSerialPort.h"

namespace pelion {
namespace {

using Clock = std::chrono::steady_clock;
using linktest::Bytes;

// Whole milliseconds elapsed on the steady clock, truncated, so a wait just under a bound reads as
// below it.
long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The PC-to-radio form of the information request, with the addresses in the order opposite to
// RadioFrame; the radio's record is compared with it byte for byte.
const Bytes kInfoRequest = {0xFE, 0xEE, 0xEF, 0xE0, 'O', 'R', 'B', 'E', 'X', '-', '2', 0xFD};

// Control frame with sub-code 01, carrying exactly eight characters copied from digits, so digits
// must hold at least eight.
Bytes SpeedChange(const char* digits) {
    Bytes frame = {0xFE, 0xEE, 0xEF, 0xE8, 0x01};
    frame.insert(frame.end(), digits, digits + 8);
    frame.push_back(0xFD);
    return frame;
}

struct ConnectCase {
    const char* name;
    uint32_t bitRate;
    std::u16string password;
    const char* speedDigits;  // nullptr: no speed change
    // The byteTimeUs the link must report after connecting at bitRate.
    uint64_t byteTimeUs;
};

class SerialConnectCases : public testing::TestWithParam<ConnectCase> {};

TEST_P(SerialConnectCases, ChangesSpeedAtNinetySixHundredThenSwitches) {
    const ConnectCase& c = GetParam();
    linktest::RadioScript script;
    script.password = "pw";
    linktest::PtyRadio radio(script);
    CCloneSoftSerialPort link;
    const auto log = linktest::Instrument(link);
    // The radio must read the speed change while the line is still at 9600: the wait after
    // closing holds the link until it has.
    link.pause = [log, &radio](uint32_t milliseconds) {
        log->pauses.push_back(milliseconds);
        const auto start = Clock::now();
        // Only 100 ms pauses wait, and only until the radio has recorded any frame, at most 5 s.
        // Every other pause returns at once without sleeping.
        while (milliseconds == 100 && radio.Radio().Frames().empty() &&
               Clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    ASSERT_EQ(link.Connect(radio.DevicePath(), c.bitRate, c.password), 0);
    EXPECT_EQ(link.bitRate, c.bitRate);
    EXPECT_EQ(link.byteTimeUs, c.byteTimeUs);
    ASSERT_EQ(link.Write(kInfoRequest.data(), kInfoRequest.size()), 0);
    link.timeoutMs = 2000;
    // The reply with command E1 must arrive within the 2000 ms set just before, so radio and link
    // must agree on the final speed.
    ASSERT_EQ(link.WaitReply({0xE1}, nullptr, nullptr), 0) << "the radio answered";
    link.Close();
    EXPECT_EQ(link.byteTimeUs, 0u);

    std::vector<linktest::ReceivedFrame> frames = radio.Radio().Frames();
    size_t next = 0;
    // The expected order is the speed change at 9600, then the password check at the chosen rate,
    // then the information request at that rate.
    if (c.speedDigits) {
        ASSERT_GT(frames.size(), next);
        EXPECT_EQ(frames[next].bytes, SpeedChange(c.speedDigits));
        EXPECT_EQ(frames[next].bitRate, 9600u);
        ++next;
        // Settle, close, wait before reopening, settle at the new rate.
        EXPECT_EQ(log->pauses, (std::vector<uint32_t>{60, 100, 100, 60, 100}));
    } else {
        EXPECT_EQ(log->pauses, (std::vector<uint32_t>{60, 100}));
    }
    if (!c.password.empty()) {
        ASSERT_GT(frames.size(), next);
        EXPECT_TRUE(frames[next].IsControl(0x02));
        EXPECT_EQ(frames[next].bitRate, c.bitRate);
        ++next;
    }
    // Exactly one frame may follow the optional ones, so an extra or repeated frame fails here.
    ASSERT_EQ(frames.size(), next + 1);
    EXPECT_EQ(frames[next].bytes, kInfoRequest);
    EXPECT_EQ(frames[next].bitRate, c.bitRate);
}

// At9600WithPassword still expects a speed-change frame, while At9600 without a password expects
// none; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Rates, SerialConnectCases,
    testing::Values(ConnectCase{"At9600", 9600, u"", nullptr, 1190},
                    ConnectCase{"At9600WithPassword", 9600, u"pw", "00002580", 1190},
                    ConnectCase{"At38400", 38400, u"", "00009600", 297},
                    ConnectCase{"At115200WithPassword", 115200, u"pw", "0001C200", 99}),
    [](const testing::TestParamInfo<ConnectCase>& info) { return std::string(info.param.name); });

TEST(SerialLink, RejectedPasswordClosesTheLink) {
    linktest::RadioScript script;
    script.password = "right";
    linktest::PtyRadio radio(script);
    CCloneSoftSerialPort link;
    linktest::Instrument(link);
    // A rejected password makes Connect return 86 and leaves no open descriptor, so the next write
    // gets EBADF.
    EXPECT_EQ(link.Connect(radio.DevicePath(), 38400, u"wrong"), 86);
    EXPECT_EQ(link.Write(kInfoRequest.data(), kInfoRequest.size()), EBADF);
}

TEST(SerialLink, MissingDeviceFailsAndStaysClosed) {
    CCloneSoftSerialPort link;
    linktest::Instrument(link);
    // A path that does not exist and an empty path both give 2; Close after the failed open
    // returns 0 and can be repeated.
    EXPECT_EQ(link.Connect("/dev/pelion-no-such-port", 38400, u""), 2);
    EXPECT_EQ(link.Connect("", 9600, u""), 2);
    EXPECT_EQ(link.Write(kInfoRequest.data(), kInfoRequest.size()), EBADF);
    EXPECT_EQ(link.Close(), 0);
    EXPECT_EQ(link.Close(), 0);
}

TEST(SerialLink, PortHeldByAnotherProgramIsRetriedUntilFree) {
    linktest::PtyPair pty;
    const int holder = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // The exclusive lock is held for 350 ms, so Connect succeeds only by retrying and must take at
    // least 300 ms, which leaves 50 ms of timing margin.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        close(holder);
    });
    CCloneSoftSerialPort link;
    linktest::Instrument(link);
    const auto start = Clock::now();
    EXPECT_EQ(link.Connect(pty.DevicePath(), 9600, u""), 0);
    EXPECT_GE(MillisecondsSince(start), 300);
    release.join();
}

TEST(SerialLink, WriteThatStaysPendingReportsTimeout) {
    linktest::PtyPair pty;  // nobody reads the master side: the line fills up
    CCloneSoftSerialPort link;
    linktest::Instrument(link);
    ASSERT_EQ(link.Connect(pty.DevicePath(), 9600, u""), 0);
    const std::vector<uint8_t> chunk(4096, 0x55);
    int result = 0;
    size_t written = 0;
    Clock::time_point lastStart;
    // Stops at the first write that takes the full pending limit, whatever it returns.
    for (int i = 0; i < 1000 && result == 0; ++i) {
        lastStart = Clock::now();
        result = link.Write(chunk.data(), chunk.size());
        if (result == 0) written += chunk.size();
        if (MillisecondsSince(lastStart) >= 2900) break;
    }
    // The stalled write must report 1460 after holding on for at least 2900 ms.
    EXPECT_EQ(result, 1460);
    EXPECT_GT(written, 0u);
    EXPECT_GE(MillisecondsSince(lastStart), 2900);
}

TEST(SerialLink, QuietLineWaitEndsWhenQuietOrAfterTimeoutOfTraffic) {
    linktest::PtyPair pty;
    CCloneSoftSerialPort link;
    linktest::Instrument(link);
    ASSERT_EQ(link.Connect(pty.DevicePath(), 9600, u""), 0);
    auto start = Clock::now();
    // With nothing arriving, the line is already quiet, so the wait ends well inside 2 s.
    EXPECT_EQ(link.WaitLineQuiet(50), 0);
    EXPECT_LT(MillisecondsSince(start), 2000) << "nothing received: quiet at once";

    std::atomic<bool> stop{false};
    // A byte every 5 ms for at most 8 s: without the limit the wait would last that long.
    std::thread chatter([&] {
        const auto begin = Clock::now();
        while (!stop && Clock::now() - begin < std::chrono::seconds(8)) {
            const uint8_t byte = 0x20;
            (void)write(pty.Master(), &byte, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Lets the chatter start before the timed wait, so the line is busy from the wait's first
    // moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The traffic never pauses for 50 ms, so timeoutMs alone must end the wait after about 500 ms;
    // the checks allow 450 ms to 6000 ms.
    link.timeoutMs = 500;
    start = Clock::now();
    EXPECT_EQ(link.WaitLineQuiet(50), 0);
    const long long waited = MillisecondsSince(start);
    stop = true;
    chatter.join();
    EXPECT_GE(waited, 450);
    EXPECT_LT(waited, 6000);
}

}  // namespace
}  // namespace pelion
