#pragma once

#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/CloneFrame.h"

namespace pelion::fuzz {

// Exposes the protocol's reply classification and reply wait to the targets.
class Port : public CCloneSoftSerialPort {
  public:
    using CCloneSoftSerialPort::ClassifyControlReply;
};

// Every queued frame starts with FE EF EE (radio to PC) and ends with FD, and the readers of its
// fields stay inside it.
inline void CheckFrame(const CSerialData& frame) {
    const std::vector<uint8_t>& b = frame.bytes;
    if (b.size() < 4 || b.front() != clone::kFrameStart || b.back() != clone::kFrameEnd ||
        b[1] != clone::kAddressPc || b[2] != clone::kAddressRadio) {
        Fail("queued frame is not a frame from the radio to the PC");
    }
    (void)Port::ClassifyControlReply(frame);
    uint32_t length = 0;
    uint32_t crc = 0;
    (void)clone::ParseLengthAndCrc(frame.Payload(4), length, crc);
    (void)frame.Payload(b.size() + 3);
}

}  // namespace pelion::fuzz
