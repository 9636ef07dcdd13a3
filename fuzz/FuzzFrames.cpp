// Received byte streams through the frame assembler, with the queue taken now and then as the
// worker does while bytes arrive.
#include <cstddef>
#include <cstdint>

#include "FrameCheck.h"
#include "link/FrameAssembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    FrameAssembler assembler;
    for (size_t i = 0; i < size; ++i) {
        assembler.PushByte(data[i]);
        if ((data[i] & 0x3F) == 0) {
            for (const CSerialData& frame : assembler.TakeFrames())
                fuzz::CheckFrame(frame);
        }
    }
    for (const CSerialData& frame : assembler.TakeFrames())
        fuzz::CheckFrame(frame);
    return 0;
}
