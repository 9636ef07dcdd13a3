#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The frames of the clone block protocol, shared by the PC side (link) and the simulated radio:
//   FE <destination> <source> <command> <payload...> FD
// No length field, no escaping: a frame ends at the first FD and an FE always starts a new one.
namespace pelion::clone {

constexpr uint8_t kFrameStart = 0xFE;
constexpr uint8_t kFrameEnd = 0xFD;
constexpr uint8_t kAddressPc = 0xEF;
constexpr uint8_t kAddressRadio = 0xEE;

// Command bytes (offset 3).
constexpr uint8_t kInfoRequest = 0xE0;
constexpr uint8_t kInfoReply = 0xE1;
constexpr uint8_t kReadRequest = 0xE2;
constexpr uint8_t kWriteRequest = 0xE3;
constexpr uint8_t kDataBlock = 0xE4;
constexpr uint8_t kTransferEnd = 0xE5;
constexpr uint8_t kWriteResult = 0xE6;
constexpr uint8_t kControl = 0xE8;
constexpr uint8_t kFirmwareStart = 0xD0;
constexpr uint8_t kFirmwareBlock = 0xD1;
constexpr uint8_t kFirmwareEnd = 0xD2;
constexpr uint8_t kFirmwareResult = 0xD3;

// Control sub-codes (offset 4 of a kControl frame).
constexpr uint8_t kControlReply = 0x00;
constexpr uint8_t kSpeedChange = 0x01;
constexpr uint8_t kPasswordCheck = 0x02;
constexpr uint8_t kGroupCheck = 0x03;

// Payload of a kControlReply: E8 00 E8 00 accepted, E8 00 E8 01 rejected.
constexpr uint8_t kReplyAccepted = 0x00;
constexpr uint8_t kReplyRejected = 0x01;

// Every start frame (E0, E2, E3, D0) carries this model tag.
constexpr std::string_view kModelTag = "ORBEX-2";
// The model code a radio must report as "code" in its information reply.
constexpr std::u16string_view kModelCode = u"KT7140#31";

constexpr size_t kBlockSize = 160;            // bytes of clone text or firmware per block
constexpr size_t kBlockFrameSize = 165;       // FE EE EF cmd + 160 + FD
constexpr size_t kWriteGroupBlocks = 20;      // blocks per group check of a clone write
constexpr size_t kFirmwareGroupBlocks = 100;  // blocks per group check of a firmware update
constexpr size_t kMaxFirmwareBytes = 16777216;

// FE dst src command payload FD
std::vector<uint8_t> BuildFrame(uint8_t destination, uint8_t source, uint8_t command,
                                const uint8_t* payload, size_t length);
inline std::vector<uint8_t> BuildFrame(uint8_t destination, uint8_t source, uint8_t command,
                                       std::string_view payload = {}) {
    return BuildFrame(destination, source, command,
                      reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
}

// "%08X%08X" of a length and a CRC: the 16 characters of group checks and end frames.
std::string FormatLengthAndCrc(uint32_t length, uint32_t crc);
// Reads the first 8 characters as the length and the next 8 as the CRC; hex digits count with
// their value, any other character as 0. Returns false when fewer than 16 characters are given.
bool ParseLengthAndCrc(std::string_view field, uint32_t& length, uint32_t& crc);
// Hexadecimal value of at most the first `maxDigits` characters (non-digits count as 0).
uint32_t ParseHexField(std::string_view text, size_t maxDigits);

// The smallest multiple of the block size not below `length`.
constexpr size_t PaddedLength(size_t length) {
    return (length + kBlockSize - 1) / kBlockSize * kBlockSize;
}

}  // namespace pelion::clone
