#pragma once

#include <cstdint>

namespace pelion {

// Milliseconds of a monotonic clock: every elapsed-time measurement of the link (reply
// inactivity, quiet line, pacing) uses it, so a change of the wall clock never shortens or
// stretches a wait.
uint64_t MilliClock();

// Blocks the calling thread for `milliseconds`.
void SleepMs(uint32_t milliseconds);

}  // namespace pelion
