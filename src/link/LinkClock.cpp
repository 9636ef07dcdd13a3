/*
 * Wraps steady_clock and sleep_for in millisecond units. MilliClock counts from the clock's
 * unspecified epoch, so only differences between two readings are meaningful.
 */
#include "link/LinkClock.h"

#include <chrono>
#include <thread>

namespace pelion {

uint64_t MilliClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace pelion
