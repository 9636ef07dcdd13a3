/*
 * Implements the scripted fake radio for the link tests. FdChannel reads a socket or
 * pseudo-terminal master, splits the bytes into frames and sends replies. FakeRadio answers each
 * frame from its RadioScript and records what it received under a mutex, so the test thread can
 * read it while the radio runs. TcpRadio and PtyRadio run FakeRadio::Serve on a background thread.
 * Serve dispatches on the command byte and hands clone reads, clone writes and firmware updates to
 * SendClone and ReceiveTransfer. These run until the transfer ends or no frame arrives within ten
 * seconds.
 */
#include "ScriptedRadio.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "link/Crc32.h"

namespace pelion::linktest {
namespace {

constexpr uint8_t kStart = 0xFE;
constexpr uint8_t kEnd = 0xFD;
// Block frames are cut by this length rather than by FD, because their 160 data bytes may contain
// FE and FD.
constexpr size_t kBlockFrame = 165;
// How long a transfer waits for the PC's next frame before giving up.
constexpr int kReplyWaitMs = 10000;

uint32_t Crc(const Bytes& bytes) {
    return ComputeCrc32(bytes.data(), bytes.size());
}

// Sixteen uppercase hex digits, length first and then CRC; length 160 with CRC 0x1234ABCD gives
// 000000A01234ABCD.
std::string LengthAndCrc(uint32_t length, uint32_t crc) {
    char field[17];
    std::snprintf(field, sizeof field, "%08X%08X", length, crc);
    return field;
}

// Fields shorter than sixteen characters return false and leave the outputs as they were, which
// are zeros in the callers. strtoul stops at the first non-hex character, so a bad digit shortens
// a value instead of failing.
bool ParseField(const std::string& field, uint32_t& length, uint32_t& crc) {
    if (field.size() < 16) return false;
    length = static_cast<uint32_t>(std::strtoul(field.substr(0, 8).c_str(), nullptr, 16));
    crc = static_cast<uint32_t>(std::strtoul(field.substr(8, 8).c_str(), nullptr, 16));
    return true;
}

// A control reply of E8 with payload 00, E8 and the verdict byte, where 00 accepts.
Bytes ControlReply(uint8_t verdict) {
    return RadioFrame(0xE8, std::string{'\x00', '\xE8', static_cast<char>(verdict)});
}

}  // namespace

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The payload is copied raw with no escaping, in the radio's address order EF EE.
Bytes RadioFrame(uint8_t command, std::string_view payload) {
    Bytes frame = {kStart, 0xEF, 0xEE, command};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(kEnd);
    return frame;
}

// Each character becomes four hex digits of its byte value and each line ends with CRLF, so "a=1"
// becomes 0061003D0031 followed by CRLF.
std::string HexLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        for (const char c : line) {
            char unit[5];
            std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned char>(c));
            text += unit;
        }
        text += "\r\n";
    }
    return text;
}

// The payload runs from `offset` up to but not including the end byte; a frame of offset + 1 bytes
// or fewer yields an empty string.
std::string ReceivedFrame::Payload(size_t offset) const {
    if (bytes.size() < offset + 1) return {};
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end() - 1);
}

// --- channel ---

FdChannel::FdChannel(int fd, bool pseudoTerminal, const std::atomic<bool>& stop)
    : fd_(fd), pseudoTerminal_(pseudoTerminal), stop_(stop) {}

// Returns 0 for a socket or a failed query, and 1 for a speed not listed here.
uint32_t FdChannel::LineSpeed() const {
    if (!pseudoTerminal_) return 0;
    termios line{};
    // On the master side this reports the settings the link made on its side.
    if (tcgetattr(fd_, &line) != 0) return 0;
    switch (cfgetospeed(&line)) {
        case B9600:
            return 9600;
        case B38400:
            return 38400;
        case B115200:
            return 115200;
        default:
            return 1;
    }
}

void FdChannel::Feed(uint8_t byte) {
    // Once a D1 or E4 frame has its four header bytes, it is filled by length up to kBlockFrame
    // bytes, ignoring FE and FD in its data.
    const bool blockFrame = current_.size() >= 4 && (current_[3] == 0xD1 || current_[3] == 0xE4);
    if (inFrame_ && blockFrame) {
        current_.push_back(byte);
        if (current_.size() == kBlockFrame) {
            frames_.push_back(ReceivedFrame{current_, LineSpeed()});
            inFrame_ = false;
        }
        return;
    }
    // Outside a block frame an FE always starts a new frame and drops any partial one.
    if (byte == kStart) {
        current_.assign(1, byte);
        inFrame_ = true;
        return;
    }
    if (!inFrame_) return;
    current_.push_back(byte);
    if (byte == kEnd) {
        frames_.push_back(ReceivedFrame{current_, LineSpeed()});
        inFrame_ = false;
    }
}

// Queued frames are returned first. Otherwise the channel polls in 10 ms steps and feeds the bytes
// it reads into Feed. This goes on until a frame is ready, stop is set, the socket peer closes, or
// the deadline passes. A negative timeout has no deadline.
std::optional<ReceivedFrame> FdChannel::NextFrame(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buffer[4096];
    for (;;) {
        if (!frames_.empty()) {
            ReceivedFrame frame = std::move(frames_.front());
            frames_.pop_front();
            return frame;
        }
        if (stop_ || closed_) return std::nullopt;
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, 10) <= 0) continue;
        const ssize_t count = read(fd_, buffer, sizeof buffer);
        if (count > 0) {
            for (ssize_t i = 0; i < count; ++i)
                Feed(buffer[i]);
        } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else if (pseudoTerminal_) {
            // No slave side open at the moment (the link is between close and reopen).
            usleep(5000);
        } else {
            // A socket read of 0 or a hard error closes the channel for good, but frames already
            // queued are still returned first.
            closed_ = true;
        }
    }
}

// Sends until every byte is out, waiting up to 10 ms for writability on EAGAIN or EINTR. Any other
// error or a stop abandons the rest without a report. MSG_NOSIGNAL keeps a closed socket from
// raising SIGPIPE.
void FdChannel::Send(const Bytes& bytes) {
    size_t sent = 0;
    while (sent < bytes.size() && !stop_) {
        const ssize_t count =
            pseudoTerminal_ ? write(fd_, bytes.data() + sent, bytes.size() - sent)
                            : send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<size_t>(count);
        } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd entry{fd_, POLLOUT, 0};
            poll(&entry, 1, 10);
        } else {
            return;
        }
    }
}

// --- radio ---

void FakeRadio::Record(const ReceivedFrame& frame) {
    std::lock_guard<std::mutex> guard(lock_);
    frames_.push_back(frame);
}

std::vector<ReceivedFrame> FakeRadio::Frames() const {
    std::lock_guard<std::mutex> guard(lock_);
    return frames_;
}

std::vector<GroupCheckRecord> FakeRadio::GroupChecks() const {
    std::lock_guard<std::mutex> guard(lock_);
    return groupChecks_;
}

std::optional<TransferEndRecord> FakeRadio::TransferEnd() const {
    std::lock_guard<std::mutex> guard(lock_);
    return end_;
}

std::vector<bool> FakeRadio::ReadVerdicts() const {
    std::lock_guard<std::mutex> guard(lock_);
    return readVerdicts_;
}

// Each frame is recorded before it is handled, so a dropped connection still shows the frame that
// caused it. Serving ends when the channel yields no frame, or right after a frame whose command
// is script_.dropOn.
void FakeRadio::Serve(FdChannel& channel) {
    while (std::optional<ReceivedFrame> frame = channel.NextFrame()) {
        Record(*frame);
        if (script_.dropOn != 0 && frame->Command() == script_.dropOn) return;
        switch (frame->Command()) {
            case 0xE0:
                if (script_.answerInfo) channel.Send(RadioFrame(0xE1, HexLines(script_.infoLines)));
                break;
            case 0xE8:
                // Only sub-code 02 gets an answer: a scripted passwordAnswer is sent verbatim,
                // otherwise the payload after the sub-code is compared with script_.password and
                // answered 00 or 01.
                if (frame->SubCode() == 0x02) {
                    if (script_.passwordAnswer) {
                        channel.Send(*script_.passwordAnswer);
                    } else {
                        const bool accepted = frame->Payload(5) == script_.password;
                        channel.Send(ControlReply(accepted ? 0x00 : 0x01));
                    }
                }
                break;
            case 0xE2:
                SendClone(channel);
                break;
            case 0xE3:
                ReceiveTransfer(channel, 0xE4, 0xE6);
                break;
            case 0xD0:
                ReceiveTransfer(channel, 0xD1, 0xD3);
                break;
            default:
                break;
        }
    }
}

// Block payloads build up the current group until a control frame with sub-code 03 checks it. The
// group joins the image only on acceptance and is cleared either way. The frame with command
// blockCommand + 1 records the announced total and the accepted image, then answers with
// resultCommand carrying script_.resultStatus.
void FakeRadio::ReceiveTransfer(FdChannel& channel, uint8_t blockCommand, uint8_t resultCommand) {
    Bytes group;
    Bytes image;
    size_t checks = 0;
    while (std::optional<ReceivedFrame> frame = channel.NextFrame(kReplyWaitMs)) {
        Record(*frame);
        if (frame->Command() == blockCommand) {
            const std::string block = frame->Payload(4);
            group.insert(group.end(), block.begin(), block.end());
        } else if (frame->IsControl(0x03)) {
            GroupCheckRecord record{};
            ParseField(frame->Payload(5), record.announcedLength, record.announcedCrc);
            record.receivedLength = static_cast<uint32_t>(group.size());
            record.receivedCrc = Crc(group);
            // The verdict function gets the 0-based index of this check; with no function every
            // group is accepted.
            const Verdict verdict =
                script_.groupVerdict ? script_.groupVerdict(checks) : Verdict::Accept;
            ++checks;
            {
                std::lock_guard<std::mutex> guard(lock_);
                groupChecks_.push_back(record);
            }
            if (verdict == Verdict::Accept) image.insert(image.end(), group.begin(), group.end());
            group.clear();
            // Reject answers 01 and any other verdict 07.
            channel.Send(ControlReply(verdict == Verdict::Accept   ? 0x00
                                      : verdict == Verdict::Reject ? 0x01
                                                                   : 0x07));
        } else if (frame->Command() == blockCommand + 1) {
            TransferEndRecord end{};
            ParseField(frame->Payload(4), end.announcedLength, end.announcedCrc);
            end.image = image;
            {
                std::lock_guard<std::mutex> guard(lock_);
                end_ = end;
            }
            channel.Send(RadioFrame(resultCommand, script_.resultStatus));
            return;
        }
    }
}

// The text is padded to whole 160-byte blocks and sent in groups of readGroupBlocks blocks. Each
// group is followed by a check with its length and CRC, then the radio waits for the PC's answer;
// only acceptance advances start, and anything else resends the same group. The first
// badReadGroups checks have the CRC's lowest bit flipped, and shortGroupField replaces only the
// first check's field.
void FakeRadio::SendClone(FdChannel& channel) {
    Bytes text = ToBytes(script_.readText);
    const size_t padded = (text.size() + 159) / 160 * 160;
    text.resize(padded, 0);
    const size_t groupBytes = script_.readGroupBlocks * 160;
    int badGroups = script_.badReadGroups;
    bool shortField = !script_.shortGroupField.empty();
    for (size_t start = 0; start < padded;) {
        const size_t length = std::min(groupBytes, padded - start);
        const Bytes group(text.begin() + static_cast<std::ptrdiff_t>(start),
                          text.begin() + static_cast<std::ptrdiff_t>(start + length));
        for (size_t block = 0; block < length; block += 160) {
            channel.Send(RadioFrame(
                0xE4, std::string(group.begin() + static_cast<std::ptrdiff_t>(block),
                                  group.begin() + static_cast<std::ptrdiff_t>(block + 160))));
        }
        uint32_t crc = Crc(group);
        if (badGroups > 0) {
            --badGroups;
            crc ^= 1;
        }
        std::string field = LengthAndCrc(static_cast<uint32_t>(length), crc);
        if (shortField) {
            field = script_.shortGroupField;
            shortField = false;
        }
        channel.Send(RadioFrame(0xE8, "\x03" + field));
        std::optional<ReceivedFrame> reply = channel.NextFrame(kReplyWaitMs);
        // No answer in time ends the read without the E5 frame.
        if (!reply) return;
        Record(*reply);
        const bool accepted = reply->Payload(4) == std::string("\x00\xE8\x00", 3);
        {
            std::lock_guard<std::mutex> guard(lock_);
            readVerdicts_.push_back(accepted);
        }
        if (accepted) start += length;
    }
    // The end frame announces the padded total and the whole text's CRC, flipped in its lowest bit
    // when the script asks for a bad end CRC.
    const uint32_t crc = Crc(text) ^ (script_.badEndCrc ? 1u : 0u);
    channel.Send(RadioFrame(0xE5, LengthAndCrc(static_cast<uint32_t>(padded), crc)));
}

// --- TCP ---

TcpRadio::TcpRadio(RadioScript script) : radio_(std::move(script)) {
    // Binding port 0 on loopback lets the system pick a free port, read back with getsockname.
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("loopback listener");
    }
    port_ = ntohs(address.sin_port);
    // Serves one connection to its end before accepting the next, and the same FakeRadio keeps
    // recording across connections.
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (poll(&entry, 1, 10) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            FdChannel channel(connection, false, stop_);
            radio_.Serve(channel);
            close(connection);
        }
    });
}

// Setting stop_ ends the accept loop and any NextFrame or Send in progress at its next check, so
// join does not wait for the ten-second reply timeout.
TcpRadio::~TcpRadio() {
    stop_ = true;
    thread_.join();
    close(listener_);
}

// The probe socket is closed before returning, so nothing listens on the returned port.
uint16_t UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// --- pseudo-terminal ---

PtyPair::PtyPair() {
    // path_ names the slave device that the link opens as its serial port. The master is
    // non-blocking, so FdChannel's reads return at once after poll.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error("pseudo-terminal");
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("ptsname");
    path_ = name;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    close(master_);
}

PtyRadio::PtyRadio(RadioScript script) : radio_(std::move(script)) {
    // Serve runs once over the master, which stays open while the link closes and reopens the
    // slave side.
    thread_ = std::thread([this] {
        FdChannel channel(pty_.Master(), true, stop_);
        radio_.Serve(channel);
    });
}

PtyRadio::~PtyRadio() {
    stop_ = true;
    thread_.join();
}

}  // namespace pelion::linktest
