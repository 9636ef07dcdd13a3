/*
 * Builds a 256-entry table at compile time for the MSB-first CRC with polynomial 0x04C11DB7, then
 * processes one byte per step. ComputeCrc32 starts UpdateCrc32 from kCrc32Initial, and further
 * chunks can continue the same CRC.
 */
#include "link/Crc32.h"

#include <array>

namespace pelion {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ kTable[((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}

uint32_t ComputeCrc32(const uint8_t* bytes, size_t length) {
    return UpdateCrc32(kCrc32Initial, bytes, length);
}

}  // namespace pelion
