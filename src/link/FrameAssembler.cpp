#include "link/FrameAssembler.h"

#include <utility>

#include "link/CloneFrame.h"

namespace pelion {

void FrameAssembler::PushByte(uint8_t byte, FrameTrace* trace) {
    if (byte == clone::kFrameEnd) {
        partial_.push_back(byte);
        std::vector<uint8_t> frame;
        frame.swap(partial_);
        if (trace != nullptr && frame.size() > 1) {
            trace->Record(FrameTrace::Direction::RadioToPc, frame);
        }
        // Frames of 3 bytes or fewer carry no command; the PC's own addresses mean an echo.
        if (frame.size() > 3 && frame[1] == clone::kAddressPc && frame[2] == clone::kAddressRadio) {
            {
                std::lock_guard<std::mutex> guard(lock_);
                queue_.push_back(CSerialData{std::move(frame)});
            }
            queued_.notify_one();
        }
        return;
    }
    if (byte == clone::kFrameStart) {
        partial_.clear();
        partial_.push_back(byte);
        return;
    }
    if (partial_.empty()) return;
    if (partial_.size() + 1 >= kMaxFrameBytes) {
        // No room left for the closing FD: the frame is dropped whole, and so is everything up
        // to the next FE, because the assembler stays empty meanwhile.
        partial_.clear();
        partial_.shrink_to_fit();
        return;
    }
    partial_.push_back(byte);
}

std::vector<CSerialData> FrameAssembler::TakeFrames() {
    std::vector<CSerialData> frames;
    std::lock_guard<std::mutex> guard(lock_);
    frames.swap(queue_);
    return frames;
}

void FrameAssembler::WaitForFrames(uint32_t milliseconds) {
    std::unique_lock<std::mutex> guard(lock_);
    queued_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                     [this] { return !queue_.empty(); });
}

void FrameAssembler::ClearQueue() {
    std::lock_guard<std::mutex> guard(lock_);
    queue_.clear();
}

}  // namespace pelion
