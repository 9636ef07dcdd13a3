/*
 * Turns the PC's bytes into the simulated radio's answers. Receive feeds each byte to Assemble,
 * which cuts out frames, and HandleFrame dispatches each frame by command to the read, write,
 * firmware, control and password handlers. Those handlers queue RadioSend bursts through Reply and
 * Answer, which also add the fault plan's delay, noise and decoy frames. Session state
 * (authentication and transfer) is cleared on connect, disconnect and a fault-plan drop, and
 * transfer state is cleared on each start and finish. Every public method holds mutex_, so the
 * private helpers run with it already held.
 */
#include "radiosim/RadioEngine.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "text/CodePage.h"
#include "text/Utf8.h"

namespace pelion::radiosim {
namespace {

using namespace pelion::clone;

// The largest transfer the radio takes: a firmware image of the largest size, padded.
constexpr size_t kMaxTransferBytes = PaddedLength(kMaxFirmwareBytes);
// Longest frame that is not a block (a password check carries the password): anything longer
// without an end byte is line noise.
constexpr size_t kMaxFrameBytes = 4096;

// Neither a healthy accepted (00) nor rejected (01) answer.
constexpr uint8_t kReplyOdd = 0x07;
// Result status of a write or firmware update whose end field does not match what arrived.
constexpr uint32_t kStatusCheckFailed = 1;

// Stray bytes before an answer: noise the PC must drop, then an FE that opens a frame which the
// answer's own FE has to cut off.
constexpr uint8_t kGarbage[] = {0x55, 0xAA, 0x00, 0xFD, 0x13, 0xFE, 0xEF, 0xEE, 0xE8};

// A write whose decoded text is exactly this one line restores current_ to initial_ instead of
// applying lines (see FinishWrite).
constexpr std::u16string_view kInitializationLine = u"init=0x0E";

// Every frame the radio sends goes through here, so the addresses are the reverse of those
// Assemble and HandleFrame expect on incoming frames.
std::vector<uint8_t> RadioFrame(uint8_t command, std::string_view payload = {}) {
    return BuildFrame(kAddressPc, kAddressRadio, command, payload);
}

std::vector<uint8_t> RadioFrame(uint8_t command, std::span<const uint8_t> payload) {
    return BuildFrame(kAddressPc, kAddressRadio, command, payload.data(), payload.size());
}

// The built frame is 8 bytes: start, two addresses, kControl, then kControlReply, kControl and
// result, then end. The result therefore sits at index 6, which Answer relies on when it flips a
// decoy.
std::vector<uint8_t> ControlReply(uint8_t result) {
    const uint8_t payload[] = {kControlReply, kControl, result};
    return RadioFrame(kControl, payload);
}

// A view over the same bytes with no copy, so it is only valid while `bytes` is.
std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// An explicit identity.auth wins; otherwise auth is "1" with a password set and "0" without. For
// example, an empty password and no identity.auth give "auth=0".
std::string InfoText(const RadioIdentity& identity, bool passwordSet) {
    const std::u16string auth = identity.auth ? *identity.auth : passwordSet ? u"1" : u"0";
    return EncodeCloneText({u"code=" + identity.code, u"auth=" + auth, u"model=" + identity.model,
                            u"ver=" + identity.ver, u"bt_ver=" + identity.btVer});
}

std::string AnsiBytes(std::u16string_view text) {
    std::string bytes;
    EncodeCodePage(AnsiCodePage(), text, bytes);
    return bytes;
}

// Upper-case and zero-padded to eight digits, so status 1 becomes "00000001"; the ninth char holds
// snprintf's terminator.
std::string Hex8(uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
    return digits;
}

std::vector<uint8_t> StatusFrame(uint8_t command, uint32_t status) {
    return RadioFrame(command, Hex8(status));
}

}  // namespace

// passwordSet_ and initial_ are declared before infoText_ and current_, so they are already
// initialized when InfoText and the copy into current_ read them.
RadioEngine::RadioEngine(const RadioIdentity& identity, std::u16string_view password,
                         RadioConfiguration initial, FaultPlan faults, FrameTrace* trace,
                         LogFunction log)
    : passwordBytes_(AnsiBytes(password)),
      passwordSet_(!password.empty()),
      infoText_(InfoText(identity, passwordSet_)),
      initial_(std::move(initial)),
      current_(initial_),
      faults_(std::move(faults)),
      trace_(trace),
      log_(std::move(log)) {}

// Each completed frame is handled and then cleared, so Assemble starts fresh. Once a send carries
// disconnect, the loop stops and the remaining bytes are never assembled.
std::vector<RadioSend> RadioEngine::Receive(std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    std::vector<RadioSend> sends;
    for (const uint8_t byte : bytes) {
        if (!Assemble(byte)) continue;
        HandleFrame(sends);
        frame_.clear();
        if (!sends.empty() && sends.back().disconnect) break;
    }
    return sends;
}

// connections counts every connect, while authentication and any transfer in progress are
// discarded.
void RadioEngine::Connected() {
    std::lock_guard lock(mutex_);
    ++stats_.connections;
    Log("PC connected");
    ResetSession();
}

// A PC that reconnects must pass the password check again before it can start a transfer.
void RadioEngine::Disconnected() {
    std::lock_guard lock(mutex_);
    Log("PC disconnected");
    ResetSession();
}

// stats_ never holds the configuration; it is filled in here from current_ at the moment of the
// call.
RadioStats RadioEngine::Stats() const {
    std::lock_guard lock(mutex_);
    RadioStats stats = stats_;
    stats.configuration = current_.Lines();
    return stats;
}

std::vector<uint8_t> RadioEngine::FirmwareImage() const {
    std::lock_guard lock(mutex_);
    return firmwareImage_;
}

void RadioEngine::SetFaults(FaultPlan faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

// The radio's frame assembly: FE starts a frame, FD ends it. Block frames (E4, D1) are taken by
// length instead, 160 payload bytes and then FD, because a firmware image may hold any byte.
bool RadioEngine::Assemble(uint8_t byte) {
    // Block mode is decided once the frame has start, both addresses and the command, so FE and FD
    // bytes inside the payload are taken as data. A full-length block without a trailing end byte
    // is traced and ignored as a whole.
    const bool blockFrame = frame_.size() >= 4 && frame_[1] == kAddressRadio &&
                            frame_[2] == kAddressPc &&
                            (frame_[3] == kDataBlock || frame_[3] == kFirmwareBlock);
    if (blockFrame) {
        frame_.push_back(byte);
        if (frame_.size() < kBlockFrameSize) return false;
        if (byte == kFrameEnd) return true;
        if (trace_ != nullptr) trace_->Record(FrameTrace::Direction::PcToRadio, frame_);
        Ignore();
        frame_.clear();
        return false;
    }
    // A start byte outside a block frame always restarts assembly, throwing away any partial
    // frame.
    if (byte == kFrameStart) {
        frame_.assign(1, byte);
        return false;
    }
    // Bytes that arrive before any start byte are line noise and are dropped.
    if (frame_.empty()) return false;
    frame_.push_back(byte);
    if (byte == kFrameEnd) return true;
    // An overlong frame is discarded without counting as ignored; assembly waits for the next
    // start byte.
    if (frame_.size() > kMaxFrameBytes) frame_.clear();
    return false;
}

void RadioEngine::HandleFrame(std::vector<RadioSend>& sends) {
    if (trace_ != nullptr) trace_->Record(FrameTrace::Direction::PcToRadio, frame_);
    // Five bytes is the minimum: start, two addresses, command and end. The payload is everything
    // between the command and the end byte, so an 8-byte frame has 3 payload bytes.
    if (frame_.size() < 5 || frame_[1] != kAddressRadio || frame_[2] != kAddressPc) {
        Ignore();
        return;
    }
    const uint8_t command = frame_[3];
    const std::span<const uint8_t> payload(frame_.data() + 4, frame_.size() - 5);
    // Silencing is checked before dispatch, so any command, the information request included, can
    // be made to go unanswered.
    if (faults_.silentCommands.contains(command)) {
        ++stats_.faultsFired.silencedFrames;
        Ignore();
        return;
    }
    switch (command) {
        case kInfoRequest:
            // The request must carry exactly the model tag; a prefix or extra bytes is ignored.
            if (payload.size() == kModelTag.size() && AsText(payload) == kModelTag) {
                Reply(RadioFrame(kInfoReply, infoText_), sends);
            } else {
                Ignore();
            }
            return;
        case kReadRequest:
            if (StartAllowed(payload, "read")) StartRead(sends);
            return;
        case kWriteRequest:
            if (StartAllowed(payload, "write")) StartReceiving(Mode::Writing);
            return;
        case kFirmwareStart:
            if (StartAllowed(payload, "firmware update")) StartReceiving(Mode::Firmware);
            return;
        case kDataBlock:
            ReceiveBlock(Mode::Writing, payload, sends);
            return;
        case kFirmwareBlock:
            ReceiveBlock(Mode::Firmware, payload, sends);
            return;
        case kControl:
            HandleControl(payload, sends);
            return;
        // The PC's end frame is only meaningful while receiving a write. During a read the radio
        // sends the end frame itself.
        case kTransferEnd:
            if (mode_ == Mode::Writing) {
                FinishWrite(payload, sends);
            } else {
                Ignore();
            }
            return;
        case kFirmwareEnd:
            if (mode_ == Mode::Firmware) {
                FinishFirmware(payload, sends);
            } else {
                Ignore();
            }
            return;
        default:
            Ignore();
            return;
    }
}

// The model tag is checked before the password, so a locked radio also counts malformed starts as
// ignored without logging a refusal.
bool RadioEngine::StartAllowed(std::span<const uint8_t> payload, const char* what) {
    if (payload.size() != kModelTag.size() || AsText(payload) != kModelTag) {
        Ignore();
        return false;
    }
    if (passwordSet_ && !authenticated_) {
        // A locked radio does not answer: the PC gives up with its reply time-out.
        Log(std::string(what) + " refused: no accepted password check");
        Ignore();
        return false;
    }
    // A new start abandons whatever transfer was running.
    ResetTransfer();
    return true;
}

void RadioEngine::HandleControl(std::span<const uint8_t> payload, std::vector<RadioSend>& sends) {
    if (payload.empty()) {
        Ignore();
        return;
    }
    // Everything after the control sub-command byte; it may be empty.
    const std::span<const uint8_t> rest = payload.subspan(1);
    switch (payload[0]) {
        case kControlReply:
            if (mode_ == Mode::Reading) {
                HandleReadAnswer(rest, sends);
            } else {
                Ignore();
            }
            return;
        case kSpeedChange:
            // Only the new rate is recorded and counted; no answer is sent and the engine's
            // behaviour does not change.
            stats_.serialSpeed = ParseHexField(AsText(rest), 8);
            ++stats_.speedChanges;
            Log("speed change to " + std::to_string(stats_.serialSpeed) + " bit/s");
            return;
        case kPasswordCheck: {
            // The password is compared as raw ANSI bytes. A rejected check also clears an earlier
            // acceptance in the same session; with no password set, every check is accepted.
            authenticated_ = !passwordSet_ || AsText(rest) == passwordBytes_;
            ++(authenticated_ ? stats_.passwordChecksAccepted : stats_.passwordChecksRejected);
            Log(authenticated_ ? "password accepted" : "password rejected");
            Reply(ControlReply(authenticated_ ? kReplyAccepted : kReplyRejected), sends);
            return;
        }
        case kGroupCheck:
            if (mode_ == Mode::Writing || mode_ == Mode::Firmware) {
                CheckGroup(rest, sends);
            } else {
                Ignore();
            }
            return;
        default:
            Ignore();
            return;
    }
}

// Expects kControl followed by an accepted or rejected result. A rejection leaves readGroupStart_
// where it is, so the same group is sent again.
void RadioEngine::HandleReadAnswer(std::span<const uint8_t> payload,
                                   std::vector<RadioSend>& sends) {
    if (payload.size() != 2 || payload[0] != kControl ||
        (payload[1] != kReplyAccepted && payload[1] != kReplyRejected)) {
        Ignore();
        return;
    }
    if (payload[1] == kReplyRejected) {
        ++stats_.readGroupsRejected;
        SendReadGroup(sends);
        return;
    }
    ++stats_.readGroupsAccepted;
    // Advancing by the length of the group just sent keeps readGroupStart_ on a group boundary
    // until it reaches the end of readText_.
    readGroupStart_ += readGroupLength_;
    if (readGroupStart_ >= readText_.size()) {
        SendReadEnd(sends);
    } else {
        SendReadGroup(sends);
    }
}

// The padding is zero bytes, and the end-frame CRC covers them as well.
void RadioEngine::StartRead(std::vector<RadioSend>& sends) {
    mode_ = Mode::Reading;
    readText_ = EncodeCloneText(current_.Lines());
    readText_.resize(PaddedLength(readText_.size()), '\0');
    Log("read: sending " + std::to_string(readText_.size()) + " bytes");
    if (readText_.empty()) {
        SendReadEnd(sends);
    } else {
        SendReadGroup(sends);
    }
}

// A group is at most kWriteGroupBlocks blocks, and the last one may be shorter. Each block frame
// carries up to kBlockSize bytes of it.
void RadioEngine::SendReadGroup(std::vector<RadioSend>& sends) {
    const size_t length =
        std::min(kWriteGroupBlocks * kBlockSize, readText_.size() - readGroupStart_);
    const std::string_view group = std::string_view(readText_).substr(readGroupStart_, length);
    std::vector<std::vector<uint8_t>> frames;
    for (size_t offset = 0; offset < length; offset += kBlockSize) {
        frames.push_back(RadioFrame(kDataBlock, group.substr(offset, kBlockSize)));
        // Resent groups count their blocks again. When the drop fires, the frames built so far go
        // out with the disconnect, and no group check is sent.
        if (CountBlock()) {
            Drop(Answer(std::move(frames)), sends);
            return;
        }
    }
    // Ordinals start at 1 for each transfer, and resends take new ones. For example, if group 1 is
    // rejected once, its resend is check 2.
    ++checkOrdinal_;
    uint32_t crc = ComputeCrc32(reinterpret_cast<const uint8_t*>(group.data()), group.size());
    if (faults_.corruptReadGroupChecks.contains(checkOrdinal_)) {
        crc ^= 1;
        ++stats_.faultsFired.corruptedReadChecks;
    }
    // The check frame is kControl carrying kGroupCheck followed by the group's length and CRC.
    const std::string field = FormatLengthAndCrc(static_cast<uint32_t>(length), crc);
    frames.push_back(RadioFrame(kControl, std::string(1, char{kGroupCheck}) + field));
    // Remembered so that HandleReadAnswer advances by exactly this group once the PC accepts it.
    readGroupLength_ = length;
    sends.push_back(Answer(std::move(frames)));
}

void RadioEngine::SendReadEnd(std::vector<RadioSend>& sends) {
    // The CRC covers the whole padded text, not the current group.
    uint32_t crc =
        ComputeCrc32(reinterpret_cast<const uint8_t*>(readText_.data()), readText_.size());
    if (faults_.corruptReadEndCrc) {
        crc ^= 1;
        ++stats_.faultsFired.corruptedReadChecks;
    }
    Reply(
        RadioFrame(kTransferEnd, FormatLengthAndCrc(static_cast<uint32_t>(readText_.size()), crc)),
        sends);
    ++stats_.readsCompleted;
    Log("read: done");
    // Returns to Idle, so later E8 00 answers from the PC are ignored.
    ResetTransfer();
}

// Nothing is answered here; the blocks and the group checks that follow drive the transfer.
void RadioEngine::StartReceiving(Mode mode) {
    mode_ = mode;
    Log(mode == Mode::Writing ? "write: started" : "firmware update: started");
}

void RadioEngine::ReceiveBlock(Mode mode, std::span<const uint8_t> payload,
                               std::vector<RadioSend>& sends) {
    // A block of the other kind is ignored; for example, D1 while a write is running.
    if (mode_ != mode) {
        Ignore();
        return;
    }
    // Past the largest transfer the bytes are not kept; the next group check then fails.
    if (received_.size() + group_.size() <= kMaxTransferBytes) {
        group_.insert(group_.end(), payload.begin(), payload.end());
    }
    // The drop sends an empty burst that only carries the disconnect.
    if (CountBlock()) Drop({}, sends);
}

// group_ is always cleared, whatever the verdict, so after a rejection the PC must resend the
// whole group. Bytes are kept only when the group matches and the verdict is not Rejected, so an
// Odd answer still keeps them.
void RadioEngine::CheckGroup(std::span<const uint8_t> field, std::vector<RadioSend>& sends) {
    ++checkOrdinal_;
    ++groupChecksSeen_;
    uint32_t length = 0;
    uint32_t crc = 0;
    const bool matches = ParseLengthAndCrc(AsText(field), length, crc) && length == group_.size() &&
                         received_.size() + group_.size() <= kMaxTransferBytes &&
                         crc == ComputeCrc32(group_.data(), group_.size());
    Verdict verdict = matches ? Verdict::Accepted : Verdict::Rejected;
    // groupChecksSeen_ is never reset, so rejectFirstGroupChecks counts checks across all
    // transfers and sessions. Rejection faults take precedence over odd answers.
    if (groupChecksSeen_ <= faults_.rejectFirstGroupChecks ||
        faults_.rejectGroupChecks.contains(checkOrdinal_)) {
        verdict = Verdict::Rejected;
        ++stats_.faultsFired.rejectedGroupChecks;
    } else if (faults_.oddGroupCheckAnswers.contains(checkOrdinal_)) {
        verdict = Verdict::Odd;
        ++stats_.faultsFired.oddGroupCheckAnswers;
    }

    if (matches && verdict != Verdict::Rejected) {
        received_.insert(received_.end(), group_.begin(), group_.end());
    }
    group_.clear();

    uint8_t result = kReplyAccepted;
    switch (verdict) {
        case Verdict::Accepted:
            ++stats_.groupChecksAccepted;
            break;
        case Verdict::Rejected:
            ++stats_.groupChecksRejected;
            result = kReplyRejected;
            break;
        case Verdict::Odd:
            ++stats_.groupChecksOdd;
            result = kReplyOdd;
            break;
    }
    Reply(ControlReply(result), sends);
}

bool RadioEngine::TransferEndMatches(std::span<const uint8_t> field) const {
    uint32_t length = 0;
    uint32_t crc = 0;
    // Bytes that arrive after the last group check leave group_ non-empty, so the end check fails
    // even when the length and CRC would match.
    return ParseLengthAndCrc(AsText(field), length, crc) && group_.empty() &&
           length == received_.size() && crc == ComputeCrc32(received_.data(), received_.size());
}

// Status comes from the fault plan only when the end check matches; otherwise it is
// kStatusCheckFailed. Any status other than 0 leaves current_ unchanged, but lastWriteStatus
// always records it.
void RadioEngine::FinishWrite(std::span<const uint8_t> field, std::vector<RadioSend>& sends) {
    const bool matches = TransferEndMatches(field);
    const uint32_t status = matches ? faults_.writeStatus : kStatusCheckFailed;
    if (matches) stats_.lastWrite = received_;
    if (matches && status != 0) ++stats_.faultsFired.statusAnswers;
    stats_.lastWriteStatus = status;
    if (status == 0) {
        const std::vector<std::u16string> lines = DecodeCloneText(AsText(received_));
        // Only an exact single-line match resets; the same line together with others is applied as
        // an ordinary write.
        if (lines.size() == 1 && lines.front() == kInitializationLine) {
            current_ = initial_;
            Log("write: initialization, configuration reset");
        } else {
            // Snapshot before the write and restore after it. A key that had no value is removed
            // again if the write added it, and the counter rises only when the write actually
            // changed the value.
            std::vector<std::pair<std::u16string, std::optional<std::u16string>>> kept;
            for (const std::u16string& key : faults_.keepOldValueKeys)
                kept.emplace_back(key, current_.SettingValue(key));
            current_.ApplyWrite(lines);
            for (const auto& [key, value] : kept) {
                if (current_.SettingValue(key) == value) continue;
                current_.SetSettingValue(key, value);
                ++stats_.faultsFired.keptOldValues;
                Log("write: kept the old value of " + ToUtf8(key));
            }
            Log("write: " + std::to_string(received_.size()) + " bytes, " +
                std::to_string(lines.size()) + " lines");
        }
        ++stats_.writesCompleted;
    } else {
        Log("write: answered with status " + Hex8(status));
    }
    Reply(StatusFrame(kWriteResult, status), sends);
    ResetTransfer();
}

void RadioEngine::FinishFirmware(std::span<const uint8_t> field, std::vector<RadioSend>& sends) {
    const bool matches = TransferEndMatches(field);
    const uint32_t status = matches ? faults_.firmwareStatus : kStatusCheckFailed;
    if (matches && status != 0) ++stats_.faultsFired.statusAnswers;
    if (status == 0) {
        // The accepted bytes move into the image with their padding; ResetTransfer then empties
        // received_ for the next transfer.
        firmwareImage_ = std::move(received_);
        stats_.firmwareSize = firmwareImage_.size();
        stats_.firmwareCrc = ComputeCrc32(firmwareImage_.data(), firmwareImage_.size());
        ++stats_.firmwareUpdatesCompleted;
        Log("firmware update: image of " + std::to_string(stats_.firmwareSize) + " bytes, CRC " +
            Hex8(stats_.firmwareCrc));
    } else {
        Log("firmware update: answered with status " + Hex8(status));
    }
    Reply(StatusFrame(kFirmwareResult, status), sends);
    ResetTransfer();
}

// Blocks sent during reads and blocks received during writes share one counter. Because it resets
// per transfer and is compared for equality, a dropAfterBlocks of 3 fires on the third block of
// every transfer, and 0 never fires.
bool RadioEngine::CountBlock() {
    ++blocksThisTransfer_;
    return faults_.dropAfterBlocks != 0 && blocksThisTransfer_ == faults_.dropAfterBlocks;
}

// The session reset clears authentication too, so a locked radio needs a new password check after
// reconnecting.
void RadioEngine::Drop(RadioSend send, std::vector<RadioSend>& sends) {
    Log("dropping the connection after " + std::to_string(blocksThisTransfer_) + " blocks");
    ++stats_.faultsFired.droppedTransfers;
    send.disconnect = true;
    sends.push_back(std::move(send));
    ResetSession();
}

void RadioEngine::ResetSession() {
    authenticated_ = false;
    ResetTransfer();
}

// Lifetime counters (groupChecksSeen_, firmwareImage_, stats_) and current_ survive this.
void RadioEngine::ResetTransfer() {
    mode_ = Mode::Idle;
    checkOrdinal_ = 0;
    blocksThisTransfer_ = 0;
    readText_ = {};
    readGroupStart_ = 0;
    readGroupLength_ = 0;
    group_ = {};
    received_ = {};
}

void RadioEngine::Ignore() {
    ++stats_.framesIgnored;
}

// The delay applies to the whole burst, so noise, decoys and the real frames all wait together.
RadioSend RadioEngine::Answer(std::vector<std::vector<uint8_t>> frames) {
    RadioSend send;
    send.delayMs = faults_.answerDelayMs;
    if (faults_.answerDelayMs != 0) ++stats_.faultsFired.delayedAnswers;
    if (faults_.garbageBeforeAnswers || faults_.wrongAddressBeforeAnswers)
        ++stats_.faultsFired.answersAfterNoise;
    if (faults_.garbageBeforeAnswers)
        send.pieces.emplace_back(std::begin(kGarbage), std::end(kGarbage));
    if (faults_.wrongAddressBeforeAnswers) {
        // The answer itself, or for a read group its first block, with the PC's own addresses
        // and with a wrong source; a control reply in them says the opposite.
        std::vector<uint8_t> decoy = frames.empty() ? RadioFrame(kDataBlock) : frames.front();
        // Only an 8-byte control reply is flipped, between accepted and rejected; any other result
        // byte, such as kReplyOdd, becomes accepted. A decoy of an accepted reply therefore reads
        // as rejected.
        if (decoy.size() == 8 && decoy[3] == kControl && decoy[4] == kControlReply) {
            decoy[6] = decoy[6] == kReplyAccepted ? kReplyRejected : kReplyAccepted;
        }
        // The first decoy looks like a frame from the PC to the radio, which the PC must not take
        // as the answer.
        decoy[1] = kAddressRadio;
        decoy[2] = kAddressPc;
        send.pieces.push_back(decoy);
        // The second decoy is addressed to the PC but has source 0x00 rather than the radio.
        decoy[1] = kAddressPc;
        decoy[2] = 0x00;
        send.pieces.push_back(std::move(decoy));
    }
    for (auto& frame : frames)
        send.pieces.push_back(std::move(frame));
    return send;
}

void RadioEngine::Reply(std::vector<uint8_t> frame, std::vector<RadioSend>& sends) {
    std::vector<std::vector<uint8_t>> frames;
    frames.push_back(std::move(frame));
    sends.push_back(Answer(std::move(frames)));
}

// Called with mutex_ held, so the log function must not call back into the engine.
void RadioEngine::Log(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace pelion::radiosim
