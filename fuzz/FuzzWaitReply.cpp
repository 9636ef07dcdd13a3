// Received byte streams through a link's reception path and its reply wait (one poll of
// limit): the wait matches only the commands asked for and hands over well-formed frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    if (size == 0) return 0;
    // The first byte is the command waited for; the rest is the stream.
    const uint8_t wanted = data[0];
    fuzz::Port port;
    port.timeoutMs = 10;
    for (size_t i = 1; i < size; ++i)
        port.OnReceiveByte(data[i]);
    std::vector<CSerialData> collected;
    CSerialData matched;
    const int result = port.WaitReply({wanted, clone::kControl}, &collected, &matched);
    for (const CSerialData& frame : collected)
        fuzz::CheckFrame(frame);
    if (result == 0 && matched.Command() != wanted && matched.Command() != clone::kControl)
        fuzz::Fail("reply wait matched another command");
    if (result != 0 && !matched.bytes.empty()) fuzz::Fail("failed reply wait with a match");
    return 0;
}
