#pragma once

#include <cstddef>
#include <cstdint>

namespace pelion {

// CRC-32/MPEG-2 (polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection, no final XOR): the
// check of every block group and transfer. "123456789" gives 0x0376E6E7, no bytes 0xFFFFFFFF.
uint32_t ComputeCrc32(const uint8_t* bytes, size_t length);
// Continues a CRC over more bytes (start with kCrc32Initial).
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* bytes, size_t length);

constexpr uint32_t kCrc32Initial = 0xFFFFFFFFu;

}  // namespace pelion
