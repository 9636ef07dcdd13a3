#include "cli/FleetPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace pelion::cli {
namespace {

// The serial device a radio is on, or the empty text for a radio over TCP.
std::string DeviceOf(const FleetRadio& radio) {
    std::string device;
    return IsSerialAddress(radio.address, device) ? device : std::string();
}

// How often a waiting worker looks at `stop` again.
constexpr auto kStopPoll = std::chrono::milliseconds(100);

}  // namespace

FleetPoolResult RunFleetPool(const std::vector<const FleetRadio*>& radios, size_t jobs,
                             const std::atomic<bool>& stop,
                             const std::function<void(const FleetRadio&)>& job) {
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<bool> taken(radios.size(), false);
    std::set<std::string> busyDevices;
    size_t started = 0;

    // The next radio a free worker may take: not taken, and not on a device in use. Waits while
    // only radios on busy devices are left; null when nothing is left to start.
    const auto takeNext = [&]() -> const FleetRadio* {
        std::unique_lock lock(mutex);
        while (true) {
            if (stop.load()) return nullptr;
            bool anyLeft = false;
            for (size_t i = 0; i < radios.size(); ++i) {
                if (taken[i]) continue;
                anyLeft = true;
                const std::string device = DeviceOf(*radios[i]);
                if (!device.empty() && busyDevices.contains(device)) continue;
                taken[i] = true;
                if (!device.empty()) busyDevices.insert(device);
                ++started;
                return radios[i];
            }
            if (!anyLeft) return nullptr;
            freed.wait_for(lock, kStopPoll);
        }
    };
    const auto worker = [&]() {
        while (const FleetRadio* radio = takeNext()) {
            job(*radio);
            if (const std::string device = DeviceOf(*radio); !device.empty()) {
                const std::lock_guard lock(mutex);
                busyDevices.erase(device);
            }
            freed.notify_all();
        }
    };

    const size_t count = std::clamp<size_t>(jobs, 1, std::max<size_t>(radios.size(), 1));
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back(worker);
    for (std::thread& thread : workers)
        thread.join();
    return {started};
}

}  // namespace pelion::cli
