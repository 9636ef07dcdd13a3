#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "link/CSerialData.h"
#include "link/FrameTrace.h"

namespace pelion {

// Cuts the received byte stream into frames and queues those addressed from the radio to the
// PC. PushByte runs on the link's reception thread only; TakeFrames on the worker. The partial
// frame belongs to the reception thread; the queue is shared under its lock.
class FrameAssembler {
  public:
    // Far above the longest frame the PC parses (an information reply or a clone block is a
    // few hundred bytes): a frame (FE through FD) longer than this is garbage and is dropped
    // whole instead of being buffered without limit.
    static constexpr size_t kMaxFrameBytes = 1024 * 1024;

    // `trace` (optional) records every completed frame, also those not addressed to the PC.
    void PushByte(uint8_t byte, FrameTrace* trace = nullptr);
    // Every queued frame, oldest first; the queue is empty afterwards.
    std::vector<CSerialData> TakeFrames();
    // Returns once a frame is queued or `milliseconds` have passed, whichever comes first.
    void WaitForFrames(uint32_t milliseconds);
    // Drops the queued frames (the partial frame stays: it belongs to the reception thread).
    void ClearQueue();

  private:
    std::vector<uint8_t> partial_;
    std::mutex lock_;
    std::condition_variable queued_;
    std::vector<CSerialData> queue_;
};

}  // namespace pelion
