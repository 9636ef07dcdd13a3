#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelion {

// One received frame, from its FE through its FD. Only frames of more than 3 bytes addressed
// from the radio to the PC are ever queued, so bytes 0 to 3 always exist.
struct CSerialData {
    std::vector<uint8_t> bytes;

    int32_t Length() const { return static_cast<int32_t>(bytes.size()); }
    uint8_t Command() const { return bytes.size() > 3 ? bytes[3] : 0; }
    // The bytes from `offset` up to, not including, the closing FD (empty when the frame is
    // shorter).
    std::string_view Payload(size_t offset) const {
        if (bytes.size() < offset + 1) return {};
        return {reinterpret_cast<const char*>(bytes.data()) + offset, bytes.size() - offset - 1};
    }
};

}  // namespace pelion
