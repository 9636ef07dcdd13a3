// Received clone text against an announced length and CRC: any text, any announcement, and the
// announcement that matches the text, which must verify and parse.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FrameCheck.h"
#include "document/CIniData.h"
#include "link/Crc32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    if (size < 8) return 0;
    uint32_t length = 0;
    uint32_t crc = 0;
    std::memcpy(&length, data, 4);
    std::memcpy(&crc, data + 4, 4);
    const std::string_view text = fuzz::Bytes(data + 8, size - 8);
    CIniData target;
    (void)CCloneSoftSerialPort::VerifyCloneData(text, length, crc, &target);

    // The announcement a radio would make for this text.
    const std::string_view content = text.substr(0, std::min(text.find('\0'), text.size()));
    std::string padded(content);
    padded.resize(clone::PaddedLength(content.size()), '\0');
    const uint32_t rightCrc =
        ComputeCrc32(reinterpret_cast<const uint8_t*>(padded.data()), padded.size());
    CIniData parsed;
    if (CCloneSoftSerialPort::VerifyCloneData(text, static_cast<uint32_t>(padded.size()), rightCrc,
                                              &parsed) != 0) {
        fuzz::Fail("text with its own length and CRC did not verify");
    }
    return 0;
}
