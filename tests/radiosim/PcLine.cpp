/*
 * Plays the PC's side of the clone link against the simulated radio, over a loopback TCP socket or
 * a serial device set raw at 9600. PcLine sends whole frames. Pump splits the incoming bytes into
 * frames from the radio and queues them, Next takes them off the queue with a deadline, and every
 * byte is also kept in raw_. The free functions run complete exchanges on a line: the information
 * request, the password check, a clone read, and, through SendTransfer, a clone write or a
 * firmware update with group checks and retries. Failures are reported with ADD_FAILURE and an
 * empty or partial result.
 */
#include "PcLine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "link/CloneFrame.h"
#include "link/Crc32.h"

namespace radiosim_test {

using namespace pelion::clone;

// Frames go to kAddressRadio from kAddressPc, while Pump keeps only frames with the reverse
// addresses.
Bytes PcFrame(uint8_t command, std::string_view payload) {
    return BuildFrame(kAddressRadio, kAddressPc, command, payload);
}

Bytes PcFrame(uint8_t command, const Bytes& payload) {
    return BuildFrame(kAddressRadio, kAddressPc, command, payload.data(), payload.size());
}

Bytes StartFrame(uint8_t command) {
    return PcFrame(command, kModelTag);
}

// Answer to a group check: the reply sub-code, the control command, then the verdict byte.
Bytes ControlAnswer(bool accepted) {
    return PcFrame(kControl,
                   Bytes{kControlReply, kControl, accepted ? kReplyAccepted : kReplyRejected});
}

// Skips the start byte, the two addresses and the command, and drops the closing byte; a frame
// under five bytes gives an empty view. The view points into frame, which must outlive it.
std::string_view PayloadText(const Bytes& frame) {
    if (frame.size() < 5) return {};
    return {reinterpret_cast<const char*>(frame.data()) + 4, frame.size() - 5};
}

Bytes Padded(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(PaddedLength(bytes.size()), 0);
    return bytes;
}

std::unique_ptr<PcLine> PcLine::ConnectTcp(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return nullptr;
    }
    const int on = 1;
    // TCP_NODELAY sends each short frame at once instead of holding it back to join later data.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto line = std::unique_ptr<PcLine>(new PcLine(fd));
    line->socket_ = true;
    return line;
}

std::unique_ptr<PcLine> PcLine::OpenSerial(const std::string& device) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    cfsetspeed(&settings, B9600);
    tcsetattr(fd, TCSANOW, &settings);
    return std::unique_ptr<PcLine>(new PcLine(fd));
}

PcLine::~PcLine() {
    if (fd_ >= 0) close(fd_);
}

void PcLine::Send(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A socket the radio has closed must not raise SIGPIPE.
        const ssize_t written =
            socket_ ? send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                    : write(fd_, bytes.data() + done, bytes.size() - done);
        // EINTR repeats the same write. Any other error, or a write of zero bytes, records a test
        // failure and abandons the remaining bytes.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ADD_FAILURE() << "write to the radio failed";
            return;
        }
        done += static_cast<size_t>(written);
    }
}

bool PcLine::Pump(std::chrono::milliseconds timeout) {
    if (closed_) return false;
    pollfd fd{fd_, POLLIN, 0};
    // One poll and at most one read. It returns false on a poll time-out, and also when the read
    // ends the connection, which marks the line closed for good.
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    uint8_t buffer[4096];
    const ssize_t length = read(fd_, buffer, sizeof buffer);
    if (length <= 0) {
        closed_ = true;
        return false;
    }
    for (ssize_t i = 0; i < length; ++i) {
        const uint8_t byte = buffer[i];
        raw_.push_back(byte);
        // A start byte always opens a new frame and drops any partial one; bytes outside a frame
        // are kept only in raw_.
        if (byte == kFrameStart) {
            assembling_.assign(1, byte);
        } else if (!assembling_.empty()) {
            assembling_.push_back(byte);
            if (byte == kFrameEnd) {
                // Only frames longer than three bytes and addressed from the radio to the PC are
                // queued; all others are counted in discarded_.
                if (assembling_.size() > 3 && assembling_[1] == kAddressPc &&
                    assembling_[2] == kAddressRadio) {
                    frames_.push_back(assembling_);
                } else {
                    ++discarded_;
                }
                assembling_.clear();
            }
        }
    }
    return true;
}

std::optional<Bytes> PcLine::Next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (frames_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Gives up at the deadline, on close or on a poll time-out; a Pump that read bytes without
        // completing a frame loops again with the time left.
        if (left.count() <= 0 || !Pump(left)) break;
    }
    if (frames_.empty()) return std::nullopt;
    Bytes frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

// Pumps until the peer closes; frames read meanwhile stay queued for Next.
bool PcLine::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closed_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        Pump(left);
    }
    return true;
}

pelion::CIniData ReadInfo(PcLine& line) {
    pelion::CIniData info;
    line.Send(StartFrame(kInfoRequest));
    const std::optional<Bytes> reply = line.Next();
    // Frames from Next have more than three bytes, so index 3, the command, always exists.
    if (!reply || (*reply)[3] != kInfoReply) {
        ADD_FAILURE() << "no information reply";
        return info;
    }
    const std::string_view text = PayloadText(*reply);
    info.ParseHexText(std::u16string(text.begin(), text.end()));
    return info;
}

std::optional<bool> CheckPassword(PcLine& line, std::string_view password) {
    line.Send(PcFrame(kControl, std::string(1, char{kPasswordCheck}) + std::string(password)));
    const std::optional<Bytes> reply = line.Next();
    if (!reply) return std::nullopt;
    // Only these two exact frames count as verdicts; they differ only in the byte before the end
    // byte, 00 for accepted and 01 for rejected.
    if (*reply == Bytes{0xFE, 0xEF, 0xEE, 0xE8, 0x00, 0xE8, 0x00, 0xFD}) return true;
    if (*reply == Bytes{0xFE, 0xEF, 0xEE, 0xE8, 0x00, 0xE8, 0x01, 0xFD}) return false;
    ADD_FAILURE() << "unexpected answer to the password check";
    return std::nullopt;
}

ReadResult ReadClone(PcLine& line) {
    ReadResult result;
    std::string group;
    uint32_t blocks = 0;
    line.Send(StartFrame(kReadRequest));
    // Reads until a transfer end arrives or Next gives nothing; frames with other commands are
    // ignored.
    while (const std::optional<Bytes> frame = line.Next()) {
        const std::string_view payload = PayloadText(*frame);
        if ((*frame)[3] == kDataBlock) {
            // Stays false once any data block is shorter or longer than kBlockSize.
            result.blocksAreFull = result.blocksAreFull && payload.size() == kBlockSize;
            group.append(payload);
            ++blocks;
        } else if ((*frame)[3] == kControl && payload.size() == 17 && payload[0] == kGroupCheck) {
            uint32_t length = 0;
            uint32_t crc = 0;
            ParseLengthAndCrc(payload.substr(1), length, crc);
            // Accepted only if both the CRC32 and the length match the blocks received since the
            // previous check. Only accepted groups join the text, and the group is emptied either
            // way.
            const bool crcOk =
                crc == pelion::ComputeCrc32(reinterpret_cast<const uint8_t*>(group.data()),
                                            group.size()) &&
                length == group.size();
            result.blocksPerCheck.push_back(blocks);
            result.checkLengths.push_back(length);
            result.checkCrcOk.push_back(crcOk);
            if (crcOk) result.text += group;
            group.clear();
            blocks = 0;
            line.Send(ControlAnswer(crcOk));
        } else if ((*frame)[3] == kTransferEnd) {
            ParseLengthAndCrc(payload, result.endLength, result.endCrc);
            result.ended = true;
            break;
        }
    }
    return result;
}

namespace {

struct TransferCommands {
    uint8_t start, block, end, result;
    size_t groupBlocks;
};

TransferResult SendTransfer(PcLine& line, const TransferCommands& commands, const Bytes& data,
                            const TransferFaults& faults) {
    TransferResult result;
    Bytes padded = data;
    padded.resize(PaddedLength(padded.size()), 0);
    line.Send(StartFrame(commands.start));
    size_t offset = 0;
    unsigned ordinal = 0;
    unsigned failures = 0;
    while (offset < padded.size()) {
        // Each group holds groupBlocks blocks, and the last group holds whatever remains. For
        // example, with 20 per group and 45 padded blocks, the checks cover 20, 20 and 5 blocks.
        const size_t length = std::min(commands.groupBlocks * kBlockSize, padded.size() - offset);
        for (size_t block = 0; block < length; block += kBlockSize) {
            line.Send(PcFrame(
                commands.block,
                Bytes(padded.begin() + static_cast<std::ptrdiff_t>(offset + block),
                      padded.begin() + static_cast<std::ptrdiff_t>(offset + block + kBlockSize))));
        }
        uint32_t crc = pelion::ComputeCrc32(padded.data() + offset, length);
        // ordinal counts every check sent, starting at 1 and including resends; a check listed in
        // corruptChecks goes out with the top bit of its CRC flipped.
        if (faults.corruptChecks.contains(++ordinal)) crc ^= 0x80000000u;
        line.Send(PcFrame(kControl, std::string(1, char{kGroupCheck}) +
                                        FormatLengthAndCrc(static_cast<uint32_t>(length), crc)));
        const std::optional<Bytes> answer = line.Next();
        // A missing or malformed answer ends the transfer with the answers so far and no parsed
        // status.
        if (!answer || answer->size() != 8 || (*answer)[3] != kControl) return result;
        result.answers.push_back((*answer)[6]);
        // A rejection resends the same group, because offset does not advance, and the sixth
        // rejection in a row gives up. Any other verdict byte counts as acceptance and resets the
        // count.
        if ((*answer)[6] == kReplyRejected) {
            if (++failures > 5) return result;
            continue;
        }
        failures = 0;
        offset += length;
    }
    // The end frame carries the padded size and the CRC32 of all the padded data, unless
    // faults.endField replaces that field.
    line.Send(PcFrame(commands.end, faults.endField.value_or(FormatLengthAndCrc(
                                        static_cast<uint32_t>(padded.size()),
                                        pelion::ComputeCrc32(padded.data(), padded.size())))));
    if (const std::optional<Bytes> reply = line.Next(); reply && (*reply)[3] == commands.result) {
        result.status = ParseHexField(PayloadText(*reply), 8);
    }
    return result;
}

}  // namespace

TransferResult WriteClone(PcLine& line, std::string_view data, TransferFaults faults) {
    // Clone writes send a group check every 20 blocks; firmware updates, below, send one every
    // 100.
    return SendTransfer(line, {kWriteRequest, kDataBlock, kTransferEnd, kWriteResult, 20},
                        Bytes(data.begin(), data.end()), faults);
}

TransferResult UpdateFirmware(PcLine& line, const Bytes& image, TransferFaults faults) {
    return SendTransfer(line, {kFirmwareStart, kFirmwareBlock, kFirmwareEnd, kFirmwareResult, 100},
                        image, faults);
}

// Polls every 5 ms. The condition is evaluated at least once, and false is returned only after the
// deadline has passed with the condition still false.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace radiosim_test
