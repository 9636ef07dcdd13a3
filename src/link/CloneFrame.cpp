/*
 * Builds clone frames and reads and writes the 16-character hexadecimal length-and-CRC field.
 * Parsing never fails on content: a character that is not a hex digit counts as 0, and only a
 * field shorter than 16 characters is refused.
 */
#include "link/CloneFrame.h"

#include <cstdio>

#include "text/TextHelpers.h"

namespace pelion::clone {

std::vector<uint8_t> BuildFrame(uint8_t destination, uint8_t source, uint8_t command,
                                const uint8_t* payload, size_t length) {
    std::vector<uint8_t> frame;
    // Four header bytes plus FD: a 160-byte block gives 165, kBlockFrameSize.
    frame.reserve(length + 5);
    frame.push_back(kFrameStart);
    frame.push_back(destination);
    frame.push_back(source);
    frame.push_back(command);
    // Keeps a null payload of length 0 out of insert.
    if (length != 0) frame.insert(frame.end(), payload, payload + length);
    frame.push_back(kFrameEnd);
    return frame;
}

std::string FormatLengthAndCrc(uint32_t length, uint32_t crc) {
    // 16 hex digits plus the terminating zero: length 320 and CRC 0xABCD give "000001400000ABCD".
    char field[17];
    std::snprintf(field, sizeof field, "%08X%08X", static_cast<unsigned>(length),
                  static_cast<unsigned>(crc));
    return field;
}

uint32_t ParseHexField(std::string_view text, size_t maxDigits) {
    uint32_t value = 0;
    for (size_t i = 0; i < text.size() && i < maxDigits; ++i) {
        const int digit = HexDigitValue(static_cast<unsigned char>(text[i]));
        // A digit value below 0 marks a non-hex character, which counts as 0: "1G" gives 0x10.
        value = value * 16 + static_cast<uint32_t>(digit < 0 ? 0 : digit);
    }
    return value;
}

bool ParseLengthAndCrc(std::string_view field, uint32_t& length, uint32_t& crc) {
    if (field.size() < 16) return false;
    length = ParseHexField(field.substr(0, 8), 8);
    crc = ParseHexField(field.substr(8, 8), 8);
    return true;
}

}  // namespace pelion::clone
