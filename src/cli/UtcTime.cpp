/*
 * Formats a system-clock time as an ISO 8601 UTC timestamp with milliseconds, breaking it down
 * with gmtime_r.
 */
#include "cli/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace pelion::cli {
namespace {

std::tm UtcOf(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

}  // namespace

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    const std::tm utc = UtcOf(time);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The milliseconds come from the time point itself, because time_t holds only whole seconds: a
    // time 5,123 ms after the epoch gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() %
        1000;
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

}  // namespace pelion::cli
