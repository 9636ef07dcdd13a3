// Protocol core of the link: frame sending, the reply wait, the password exchange and the
// verification of received clone text.
#include <algorithm>
#include <new>

#include "link/CCloneSoftSerialPort.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "link/LinkClock.h"
#include "link/LinkResult.h"
#include "text/CodePage.h"

namespace pelion {
namespace {

// Poll interval of WaitReply. timeoutMs is divided by it to get a poll count, so 6000 ms gives 600
// idle polls. Any timeout below 10 ms gives 0, which times out without polling.
constexpr uint32_t kReplyPollMs = 10;

}  // namespace

// The frame is traced before it is written, so the trace holds it even when Write fails. The
// result is Write's own, and callers treat any nonzero value as an error.
int CCloneSoftSerialPort::SendFrame(uint8_t command, const uint8_t* payload, size_t length) {
    const std::vector<uint8_t> frame =
        clone::BuildFrame(clone::kAddressRadio, clone::kAddressPc, command, payload, length);
    TraceSent(frame.data(), frame.size());
    return Write(frame.data(), frame.size());
}

void CCloneSoftSerialPort::TraceSent(const uint8_t* bytes, size_t length) const {
    if (trace != nullptr) trace->Record(FrameTrace::Direction::PcToRadio, {bytes, length});
}

int CCloneSoftSerialPort::SendFrame(uint8_t command, std::string_view payload) {
    // Reinterprets the characters as bytes and hands them to the byte overload.
    return SendFrame(command, reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
}

void CCloneSoftSerialPort::Report(uint32_t value) const {
    if (progressCallback) progressCallback(value);
}

CCloneSoftSerialPort::ControlAnswer CCloneSoftSerialPort::ClassifyControlReply(
    const CSerialData& reply) {
    const std::vector<uint8_t>& bytes = reply.bytes;
    // A verdict frame needs at least seven bytes: control at index 3, then control-reply and
    // control, then the verdict at index 6. Anything shorter or shaped differently is Other.
    if (bytes.size() < 7 || bytes[3] != clone::kControl || bytes[4] != clone::kControlReply ||
        bytes[5] != clone::kControl) {
        return ControlAnswer::Other;
    }
    if (bytes[6] == clone::kReplyAccepted) return ControlAnswer::Accepted;
    if (bytes[6] == clone::kReplyRejected) return ControlAnswer::Rejected;
    return ControlAnswer::Other;
}

int CCloneSoftSerialPort::WaitReply(std::initializer_list<uint8_t> codes,
                                    std::vector<CSerialData>* collected, CSerialData* matched) {
    const uint32_t limit = timeoutMs / kReplyPollMs;
    // Cleared first so that a timeout leaves no stale frame in matched.
    if (matched) matched->bytes.clear();
    // A zero limit returns at once, without taking any queued frame.
    if (limit == 0) return kResultTimeout;
    int result = kResultTimeout;
    // Polls without any frame in a row: any frame, matching or not, restarts the count.
    uint32_t idle = 0;
    for (;;) {
        std::vector<CSerialData> frames = assembler_.TakeFrames();
        for (CSerialData& frame : frames) {
            if (std::find(codes.begin(), codes.end(), frame.Command()) != codes.end()) {
                result = kResultSuccess;
                // Every frame of the batch goes into collected, even those after the match.
                // matched ends as the last matching frame of the batch.
                if (matched) *matched = frame;
            }
            if (collected) collected->push_back(std::move(frame));
        }
        // An empty poll waits at most one poll interval but wakes as soon as a frame arrives,
        // so an answer costs its own arrival plus one interval instead of up to two.
        if (frames.empty()) {
            assembler_.WaitForFrames(kReplyPollMs);
        } else {
            SleepMs(kReplyPollMs);
        }
        // A poll that brought frames counts as the first idle one. With limit 600, a non-matching
        // frame followed by 599 empty polls ends the wait.
        idle = frames.empty() ? idle + 1 : 1;
        if (result == kResultSuccess || idle >= limit) return result;
    }
}

int CCloneSoftSerialPort::Authenticate(std::u16string_view password) {
    std::string ansiPassword;
    EncodeCodePage(AnsiCodePage(), password, ansiPassword);
    // An empty encoded password skips the exchange and counts as success.
    if (ansiPassword.empty()) return kResultSuccess;
    const std::string payload = static_cast<char>(clone::kPasswordCheck) + ansiPassword;
    if (const int error = SendFrame(clone::kControl, payload); error != 0) return error;
    CSerialData reply;
    // Only control frames end the wait, so other frames are passed over until the limit.
    if (WaitReply({clone::kControl}, nullptr, &reply) != kResultSuccess) return kResultTimeout;
    switch (ClassifyControlReply(reply)) {
        case ControlAnswer::Accepted:
            return kResultSuccess;
        case ControlAnswer::Rejected:
            return kResultInvalidPassword;
        case ControlAnswer::Other:
            break;
    }
    return kResultInvalidData;
}

int CCloneSoftSerialPort::VerifyCloneData(std::string_view text, uint32_t expectedLength,
                                          uint32_t expectedCrc, CIniData* target) {
    // Content stops at the first NUL. find gives npos when there is none, and min then keeps the
    // whole text.
    const std::string_view content = text.substr(0, std::min(text.find('\0'), text.size()));
    const size_t padded = clone::PaddedLength(content.size());
    // expectedLength is compared with the padded size of the content, not its raw size.
    if (padded != expectedLength) return kResultInvalidData;
    std::string buffer;
    try {
        // Zero filling makes the CRC cover the padding, and a failed allocation maps to
        // kResultNotEnoughMemory.
        buffer.assign(padded, '\0');
    } catch (const std::bad_alloc&) {
        return kResultNotEnoughMemory;
    }
    std::copy(content.begin(), content.end(), buffer.begin());
    const uint32_t crc = ComputeCrc32(reinterpret_cast<const uint8_t*>(buffer.data()), padded);
    // target is parsed before the CRC is compared, so a CRC failure still leaves the parsed text
    // in it.
    if (target) {
        std::u16string wide;
        DecodeCodePage(AnsiCodePage(), buffer, wide);
        target->ParseHexText(wide);
    }
    return crc == expectedCrc ? kResultSuccess : kResultCrc;
}

}  // namespace pelion
