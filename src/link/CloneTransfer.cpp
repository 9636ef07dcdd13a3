// The transfer operations of the link: radio information, clone read, clone write and
// firmware update. Each opens the link, runs its exchange and closes the link on every path.
#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

#include "link/CCloneSoftSerialPort.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "link/LinkClock.h"
#include "link/LinkResult.h"
#include "text/CodePage.h"

namespace pelion {
namespace {

// Set into timeoutMs when a write or firmware transfer starts; with WaitReply's 10 ms polls it
// allows 600 idle polls.
constexpr uint32_t kTransferReplyMs = 6000;  // reply limit from the first block on
constexpr uint32_t kBeforeConnectMs = 1000;
constexpr uint32_t kAfterStartFrameMs = 200;
constexpr uint32_t kAfterInfoReplyMs = 500;
constexpr uint32_t kAfterFinalAnswerMs = 1000;
constexpr uint32_t kBeforeFirmwareEndMs = 100;
constexpr uint32_t kQuietBeforeCheckMs = 50;
// Progress position reported once the whole read has passed its final check.
constexpr uint32_t kReadDonePosition = 1925;
// More failed group checks in a row than this end a transfer.
constexpr int kMaxFailedGroups = 5;
// Firmware progress: one range unit per 16000 padded bytes plus the fixed steps.
constexpr size_t kFirmwareBytesPerStep = 16000;

// The payload of every request and start frame.
std::string_view ModelTag() {
    return clone::kModelTag;
}

// Keeps block frames at the pace of byteTimeUs, measured from the start of the current group.
class Pacer {
  public:
    // Starts the group clock at construction, so the first group is paced from then.
    explicit Pacer(uint64_t byteTimeUs) : byteTimeUs_(byteTimeUs) { Restart(); }

    void Restart() {
        startMs_ = MilliClock();
        sentBytes_ = 0;
    }

    // Sleeps until the sent bytes are due. With byteTimeUs 1000, after 300 bytes 300000 us are
    // due; if 120 ms have passed, it sleeps 180 ms. Zero byteTimeUs turns pacing off. Elapsed time
    // is in whole ms, and the remainder below 1 ms is dropped.
    void Sent(size_t bytes) {
        if (byteTimeUs_ == 0) return;
        sentBytes_ += bytes;
        const uint64_t dueUs = sentBytes_ * byteTimeUs_;
        const uint64_t elapsedUs = (MilliClock() - startMs_) * 1000;
        if (dueUs > elapsedUs) SleepMs(static_cast<uint32_t>((dueUs - elapsedUs) / 1000));
    }

  private:
    uint64_t byteTimeUs_;
    uint64_t startMs_ = 0;
    uint64_t sentBytes_ = 0;
};

// Status of a WriteResult or FirmwareResult: the first (up to) 8 payload characters as hex.
int StatusResult(const CSerialData& reply) {
    // A nonzero status field is kResultInvalidData; zero is success.
    return clone::ParseHexField(reply.Payload(4), 8) != 0 ? kResultInvalidData : kResultSuccess;
}

std::string LengthAndCrcOf(const uint8_t* bytes, size_t length) {
    // The length is cut to 32 bits for the field.
    return clone::FormatLengthAndCrc(static_cast<uint32_t>(length), ComputeCrc32(bytes, length));
}

}  // namespace

// Sends a group-check frame with the group's length and CRC and waits for a control reply. Only
// send errors and timeouts fail here. Any control reply, even one of shape Other, returns success
// with the verdict in answer, and the caller counts Other as a failure.
int CCloneSoftSerialPort::CheckGroup(const uint8_t* group, size_t length, ControlAnswer& answer) {
    const std::string payload =
        static_cast<char>(clone::kGroupCheck) + LengthAndCrcOf(group, length);
    if (const int error = SendFrame(clone::kControl, payload); error != 0) return error;
    CSerialData reply;
    if (WaitReply({clone::kControl}, nullptr, &reply) != kResultSuccess) return kResultTimeout;
    answer = ClassifyControlReply(reply);
    return kResultSuccess;
}

// --- information ---

int CCloneSoftSerialPort::ReadInformation(const std::string& address, uint32_t speedOrPort,
                                          CIniData& info, uint32_t* step) {
    // Without a step pointer, progress starts at 1.
    uint32_t position = step ? *step : 1;
    // The information exchange always connects with an empty password.
    int result = Connect(address, speedOrPort, u"");
    if (result == kResultSuccess) result = ExchangeInformation(info, position);
    Close();
    // The position is written back even on failure, so the caller keeps numbering from where it
    // stopped.
    if (step) *step = position;
    return result;
}

int CCloneSoftSerialPort::ExchangeInformation(CIniData& info, uint32_t& step) {
    // Three steps are reported: before the request, after sending, after the reply. Starting at 1,
    // it reports 1, 2 and 3 and leaves step at 4.
    Report(step++);
    if (const int error = SendFrame(clone::kInfoRequest, ModelTag()); error != 0) return error;
    Report(step++);
    CSerialData reply;
    if (WaitReply({clone::kInfoReply}, nullptr, &reply) != kResultSuccess) return kResultTimeout;
    Report(step++);
    // A reply of Length() 4 or less carries no text and counts as success without touching info.
    if (reply.Length() <= 4) return kResultSuccess;
    Pause(kAfterInfoReplyMs);
    std::u16string text;
    DecodeCodePage(AnsiCodePage(), reply.Payload(4), text);
    info.ParseHexText(text);
    // A missing code compares as an empty text, so it fails unless modelCode is empty too.
    return info.GetValue(u"code", u"") == modelCode ? kResultSuccess : kResultBadUnit;
}

// --- clone read ---

int CCloneSoftSerialPort::ReadClone(const std::string& address, uint32_t speedOrPort,
                                    std::u16string_view password, CIniData& result) {
    int error = Connect(address, speedOrPort, password);
    if (error == kResultSuccess) {
        Report(1);
        // The read request goes out only after a successful connect, and the reception below only
        // after a successful send.
        error = SendFrame(clone::kReadRequest, ModelTag());
    }
    if (error == kResultSuccess) error = ReceiveCloneText(result);
    // Close runs whatever happened before.
    Close();
    return error;
}

// Collects data blocks into groupText until the radio sends a group check. It then verifies the
// group against the check's length and CRC and answers with an accepted or rejected verdict. Only
// accepted groups move into totalText. The end frame's length and CRC are checked against the
// whole text, which is parsed into result.
int CCloneSoftSerialPort::ReceiveCloneText(CIniData& result) {
    std::string groupText;  // received since the last group check
    std::string totalText;  // every accepted group
    std::string endText;
    bool ended = false;
    uint32_t base = 2;         // progress of the accepted groups
    uint32_t groupFrames = 0;  // frames processed since the last group check
    int rejectedInRow = 0;
    const auto sendVerdict = [this](uint8_t verdict) {
        // The same three bytes ClassifyControlReply looks for after the command byte in the
        // radio's replies.
        const char payload[] = {static_cast<char>(clone::kControlReply),
                                static_cast<char>(clone::kControl), static_cast<char>(verdict)};
        return SendFrame(clone::kControl, std::string_view(payload, sizeof payload));
    };

    for (;;) {
        std::vector<CSerialData> batch;
        // Only frames of these three commands end a wait, but every frame taken is kept in batch
        // and handled below.
        if (WaitReply({clone::kControl, clone::kDataBlock, clone::kTransferEnd}, &batch, nullptr) !=
            kResultSuccess) {
            return kResultTimeout;
        }
        for (const CSerialData& frame : batch) {
            // Each frame, of any kind, advances progress by one from base. With base 2, a group of
            // two blocks and its check reports 2, 3 and 4, and acceptance moves base to 5. A
            // rejected group leaves base, so progress falls back.
            Report(base + groupFrames);
            ++groupFrames;
            const std::vector<uint8_t>& bytes = frame.bytes;
            if (frame.Command() == clone::kDataBlock) {
                const std::string_view block = frame.Payload(4);
                // Each block contributes only the text before its first NUL.
                groupText.append(block.substr(0, std::min(block.find('\0'), block.size())));
            } else if (frame.Command() == clone::kTransferEnd) {
                endText.assign(frame.Payload(4));
                // The end is only noted here; the rest of the batch is still handled before the
                // final check.
                ended = true;
            } else if (bytes.size() > 4 && bytes[3] == clone::kControl &&
                       bytes[4] == clone::kGroupCheck) {
                uint32_t length = 0;
                uint32_t crc = 0;
                if (!clone::ParseLengthAndCrc(frame.Payload(5), length, crc)) {
                    return kResultInvalidData;
                }
                int error = kResultSuccess;
                // VerifyCloneData pads groupText itself, so the radio's length is the padded
                // length of the group.
                if (VerifyCloneData(groupText, length, crc, nullptr) == kResultSuccess) {
                    base += groupFrames;
                    totalText += groupText;
                    rejectedInRow = 0;
                    error = sendVerdict(clone::kReplyAccepted);
                } else {
                    ++rejectedInRow;
                    error = sendVerdict(clone::kReplyRejected);
                }
                // Reset whatever the verdict, so a rejected group's text is dropped and must
                // arrive again.
                groupFrames = 0;
                groupText.clear();
                if (error != kResultSuccess) return error;
                // A radio that keeps sending bad groups would otherwise hold the read forever;
                // the limit is the one a write applies to the radio's verdicts.
                if (rejectedInRow > kMaxFailedGroups) return kResultInvalidData;
            }
        }
        if (!ended) continue;
        uint32_t length = 0;
        uint32_t crc = 0;
        if (!clone::ParseLengthAndCrc(endText, length, crc)) return kResultInvalidData;
        // Blocks after the last group check join the total unchecked; the final CRC covers them.
        totalText += groupText;
        groupText.clear();
        // result is filled by the final check even when its CRC fails.
        const int verdict = VerifyCloneData(totalText, length, crc, &result);
        if (verdict == kResultSuccess) {
            Report(kReadDonePosition);
            Pause(kAfterFinalAnswerMs);
        }
        return verdict;
    }
}

// --- clone write ---

int CCloneSoftSerialPort::WriteClone(const std::string& address, uint32_t speedOrPort,
                                     std::u16string_view password, std::string_view text) {
    // The progress range is the block count plus 8 fixed steps, so a text padded to 3 blocks gives
    // a range of 11.
    const size_t blocks = clone::PaddedLength(text.size()) / clone::kBlockSize;
    Report(kProgressRange | static_cast<uint32_t>(blocks + 8));
    // Waits before connecting, after the range has been reported.
    Pause(kBeforeConnectMs);
    int error = Connect(address, speedOrPort, password);
    // The text is sent only over a successful connect, and Close follows either way.
    if (error == kResultSuccess) error = SendCloneText(text);
    Close();
    return error;
}

// Sends the write request, then the zero-padded text in blocks of kBlockSize. After every
// kWriteGroupBlocks blocks, and after the last one, it asks the radio to check the group.
// ApplyGroupVerdict decides whether to go on, resend or count a failure. An end frame with the
// length and CRC of the whole padded text follows, and the result frame's status gives the
// outcome.
int CCloneSoftSerialPort::SendCloneText(std::string_view text) {
    const size_t padded = clone::PaddedLength(text.size());
    const uint32_t blocks = static_cast<uint32_t>(padded / clone::kBlockSize);
    Report(1);
    if (const int error = SendFrame(clone::kWriteRequest, ModelTag()); error != 0) return error;
    Report(2);
    uint32_t step = 3;
    Pause(kAfterStartFrameMs);

    // Zero padding is part of the block payloads and of both CRCs.
    std::vector<uint8_t> buffer(padded, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    // Group checks and the final answer wait up to the transfer limit.
    timeoutMs = kTransferReplyMs;
    Pacer pacer(byteTimeUs);
    size_t offset = 0;       // of the next block
    size_t groupBlocks = 0;  // sent since the last group check
    size_t checkStart = 0;   // first byte the next group check covers
    int failures = 0;
    while (offset < padded) {
        Report(step++);
        if (const int error =
                SendFrame(clone::kDataBlock, buffer.data() + offset, clone::kBlockSize);
            error != 0) {
            return error;
        }
        // Pacing counts the full frame size of each block, not just its payload.
        pacer.Sent(clone::kBlockFrameSize);
        ++groupBlocks;
        size_t next = offset + clone::kBlockSize;
        // A group closes at kWriteGroupBlocks blocks or at the last block, whichever comes first.
        if (groupBlocks >= clone::kWriteGroupBlocks || next == padded) {
            // Waits for a quiet line so the check is not mixed with the radio's traffic.
            WaitLineQuiet(kQuietBeforeCheckMs);
            const size_t length = groupBlocks * clone::kBlockSize;
            ControlAnswer answer = ControlAnswer::Other;
            if (const int error = CheckGroup(buffer.data() + checkStart, length, answer);
                error != 0) {
                return error;
            }
            // Rewinds progress by the group's blocks. With step 3, a group of 4 blocks reports 3
            // to 6 and leaves step 7; a rejection sets it back to 3.
            if (answer == ControlAnswer::Rejected) step -= static_cast<uint32_t>(groupBlocks);
            // May rewind next to the group's first block and move checkStart; next is what the
            // loop continues from.
            ApplyGroupVerdict(answer, length, next, checkStart, failures);
            groupBlocks = 0;
            pacer.Restart();
            // Six failed checks in a row end the write.
            if (failures > kMaxFailedGroups) return kResultInvalidData;
        }
        offset = next;
    }

    if (const int error =
            SendFrame(clone::kTransferEnd, LengthAndCrcOf(buffer.data(), buffer.size()));
        error != 0) {
        return error;
    }
    Report(step);
    timeoutMs = kTransferReplyMs;
    CSerialData reply;
    if (WaitReply({clone::kWriteResult}, nullptr, &reply) != kResultSuccess) return kResultTimeout;
    // Reports the full range, blocks + 8, once the result frame has arrived.
    Report(blocks + 8);
    Pause(kAfterFinalAnswerMs);
    return StatusResult(reply);
}

// --- firmware update ---

int CCloneSoftSerialPort::UpdateFirmware(const std::string& address, uint32_t speedOrPort,
                                         std::u16string_view password,
                                         const std::filesystem::path& path) {
    std::error_code error;
    // An error from exists also counts as a missing file.
    if (!std::filesystem::exists(path, error)) return kResultFileNotFound;
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    // Uses the errno that a failed open left, or EIO when it left none.
    if (!file) return errno != 0 ? errno : EIO;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return error.value();
    // An empty image or one above kMaxFirmwareBytes is refused before any allocation.
    if (size == 0 || size > clone::kMaxFirmwareBytes) return kResultIncorrectSize;
    const size_t padded = clone::PaddedLength(static_cast<size_t>(size));
    std::vector<uint8_t> image;
    try {
        image.assign(padded, 0);
    } catch (const std::bad_alloc&) {
        return kResultInsufficientBuffer;
    }
    // Reads only the file's own bytes; the padding stays zero.
    file.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(file.gcount()) != size) return kResultHandleEof;
    file.close();

    // One progress unit per 16000 padded bytes plus 8 fixed steps, so a 40000-byte padded image
    // gives 2 + 8 = 10.
    Report(kProgressRange | static_cast<uint32_t>(padded / kFirmwareBytesPerStep + 8));
    // The image is sent only over a successful connect, and Close follows either way.
    int result = Connect(address, speedOrPort, password);
    if (result == kResultSuccess) result = SendFirmwareImage(image);
    Close();
    return result;
}

// Like SendCloneText, but it uses firmware block, end and result frames and groups of
// kFirmwareGroupBlocks. Reception is turned off while blocks go out and turned back on for each
// group check and for the end. Progress advances once per group, not per block.
int CCloneSoftSerialPort::SendFirmwareImage(const std::vector<uint8_t>& image) {
    const size_t padded = image.size();
    Report(1);
    if (const int error = SendFrame(clone::kFirmwareStart, ModelTag()); error != 0) return error;
    Report(2);
    timeoutMs = kTransferReplyMs;
    uint32_t step = 3;
    uint32_t groupStep = step;
    Pacer pacer(byteTimeUs);
    // Collects the frames of one group; it is emptied after each group is written.
    std::vector<uint8_t> groupFrames;  // TCP: the whole group goes out with one write
    size_t offset = 0;
    size_t groupBlocks = 0;
    size_t checkStart = 0;
    int failures = 0;
    while (offset < padded) {
        // The radio's chatter while it takes blocks is of no interest; reception resumes for
        // the group check.
        receiveEnabled = 0;
        // step only changes at a group's end, so this holds the step at the group's start.
        groupStep = step;
        const std::vector<uint8_t> frame =
            clone::BuildFrame(clone::kAddressRadio, clone::kAddressPc, clone::kFirmwareBlock,
                              image.data() + offset, clone::kBlockSize);
        TraceSent(frame.data(), frame.size());
        // A TCP link gathers the group unpaced and writes it at the group's end; a serial link
        // writes and paces each frame.
        if (isNetwork == 1) {
            groupFrames.insert(groupFrames.end(), frame.begin(), frame.end());
        } else {
            if (const int error = Write(frame.data(), frame.size()); error != 0) return error;
            pacer.Sent(frame.size());
        }
        ++groupBlocks;
        size_t next = offset + clone::kBlockSize;
        if (groupBlocks >= clone::kFirmwareGroupBlocks || next == padded) {
            if (isNetwork == 1) {
                const int error = Write(groupFrames.data(), groupFrames.size());
                groupFrames.clear();
                if (error != 0) return error;
            }
            Report(step++);
            WaitLineQuiet(kQuietBeforeCheckMs);
            // Turned back on after the quiet wait, just before the check, so the reply can be
            // received.
            receiveEnabled = 1;
            const size_t length = groupBlocks * clone::kBlockSize;
            ControlAnswer answer = ControlAnswer::Other;
            if (const int error = CheckGroup(image.data() + checkStart, length, answer);
                error != 0) {
                return error;
            }
            // A rejected group gives back its progress step.
            if (answer == ControlAnswer::Rejected) step = groupStep;
            // May rewind next to the group's first block and move checkStart.
            ApplyGroupVerdict(answer, length, next, checkStart, failures);
            groupBlocks = 0;
            pacer.Restart();
            // Six failed checks in a row end the update.
            if (failures > kMaxFailedGroups) return kResultInvalidData;
        }
        offset = next;
    }

    Pause(kBeforeFirmwareEndMs);
    // Reception must be on again before the end frame, whose reply is awaited.
    receiveEnabled = 1;
    if (const int error = SendFrame(clone::kFirmwareEnd, LengthAndCrcOf(image.data(), padded));
        error != 0) {
        return error;
    }
    Report(step++);
    CSerialData reply;
    if (WaitReply({clone::kFirmwareResult}, nullptr, &reply) != kResultSuccess) {
        return kResultTimeout;
    }
    // step is now one past the end-frame step.
    Report(step);
    Pause(kAfterFinalAnswerMs);
    return StatusResult(reply);
}

// Updates the transfer's cursors from one verdict. Acceptance moves checkStart to next and clears
// the failure count. A rejection pulls next back by the group's length, so the loop resends the
// group from its first block, and reports position 0.
void CCloneSoftSerialPort::ApplyGroupVerdict(ControlAnswer answer, size_t length, size_t& next,
                                             size_t& checkStart, int& failures) {
    switch (answer) {
        case ControlAnswer::Accepted:
            checkStart = next;
            failures = 0;
            return;
        case ControlAnswer::Rejected:
            next -= length;  // the group goes again from its first block
            Report(0);
            ++failures;
            return;
        case ControlAnswer::Other:
            ++failures;  // nothing is sent again and the next check starts at the same byte
            return;
    }
}

}  // namespace pelion
