#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "cli/FleetRoster.h"

// Runs the radios of a fleet command side by side: at most `jobs` at once, and the radios on
// one serial device one after another. A radio that hangs holds up only its own worker.
namespace pelion::cli {

struct FleetPoolResult {
    size_t started = 0;  // radios whose job ran; the others were not started because of `stop`
};

// Calls `job` for each radio in list order as workers become free; `job` runs on worker
// threads and must be safe to run for several radios at once. Once `stop` is set no further
// radio is started; the jobs already running end normally. Returns when every started job has
// ended.
FleetPoolResult RunFleetPool(const std::vector<const FleetRadio*>& radios, size_t jobs,
                             const std::atomic<bool>& stop,
                             const std::function<void(const FleetRadio&)>& job);

}  // namespace pelion::cli
