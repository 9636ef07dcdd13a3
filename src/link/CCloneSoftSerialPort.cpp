#include "link/CCloneSoftSerialPort.h"

#include <cstdio>

#include "link/CloneFrame.h"
#include "link/LinkClock.h"
#include "text/CodePage.h"

namespace pelion {
namespace {

constexpr uint32_t kSpeedChangeRate = 9600;
constexpr uint32_t kReopenDelayMs = 100;
constexpr uint32_t kQuietPollMs = 10;

// Pacing: block frames go out at 70 % of the nominal byte rate. Single precision and the
// integer byte rate, truncated: 1190 µs at 9600, 297 at 38400, 99 at 115200.
uint64_t ByteTimeUs(uint32_t bitRate) {
    const float bytesPerSecond = static_cast<float>(bitRate / 8);
    return static_cast<uint64_t>(1000000.0f / (bytesPerSecond * 0.7f));
}

}  // namespace

CCloneSoftSerialPort::~CCloneSoftSerialPort() {
    // Reception must end before the assembler it feeds goes away.
    CCloneSoftSerialPort::Close();
    assembler_.ClearQueue();
}

int CCloneSoftSerialPort::Close() {
    ESerialPort::Close();
    bitRate = kSpeedChangeRate;
    lastReceiveMs = 0;
    byteTimeUs = 0;
    return 0;
}

void CCloneSoftSerialPort::OnReceiveByte(uint8_t byte) {
    lastReceiveMs = MilliClock();
    if (receiveEnabled == 0) return;
    assembler_.PushByte(byte, trace);
}

int CCloneSoftSerialPort::Connect(const std::string& address, uint32_t speedOrPort,
                                  std::u16string_view password) {
    std::string ansiPassword;
    EncodeCodePage(AnsiCodePage(), password, ansiPassword);
    Close();
    receiveEnabled = 1;
    const auto fail = [this](int error) {
        Close();
        return error;
    };

    // The speed change always travels at 9600 and gets no answer. It is sent even when the
    // working rate is 9600 if a password follows; only 9600 without password skips it.
    if (speedOrPort != kSpeedChangeRate || !ansiPassword.empty()) {
        if (const int error = OpenPort(address, kSpeedChangeRate, 8, 0, 0); error != 0) {
            return fail(error);
        }
        char payload[10];
        std::snprintf(payload, sizeof payload, "%c%08X", static_cast<char>(clone::kSpeedChange),
                      static_cast<unsigned>(speedOrPort));
        // Sub-code and 8 uppercase hex digits of the new rate: 9 bytes.
        if (const int error = SendFrame(clone::kControl, std::string_view(payload, 9));
            error != 0) {
            return fail(error);
        }
        Close();
        Pause(kReopenDelayMs);
    }
    if (const int error = OpenPort(address, speedOrPort, 8, 0, 0); error != 0) return fail(error);
    bitRate = speedOrPort;
    byteTimeUs = ByteTimeUs(speedOrPort);
    SetModemLine(ModemLine::Rts, true);
    SetModemLine(ModemLine::Dtr, false);
    if (const int error = Authenticate(password); error != 0) return fail(error);
    return 0;
}

int CCloneSoftSerialPort::WaitLineQuiet(uint32_t milliseconds) {
    const uint64_t start = MilliClock();
    for (;;) {
        const uint64_t last = lastReceiveMs;
        const uint64_t now = MilliClock();
        if (InputQueueCount() <= 0 && now - last > milliseconds) return 0;
        if (now - start >= timeoutMs) return 0;
        SleepMs(kQuietPollMs);
    }
}

}  // namespace pelion
