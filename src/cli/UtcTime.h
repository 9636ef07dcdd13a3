#pragma once

#include <chrono>
#include <string>

namespace pelion::cli {

// "2026-12-13T09:25:04.123Z": a time in UTC, ISO 8601 with milliseconds, for receipts.
std::string IsoUtc(std::chrono::system_clock::time_point time);

}  // namespace pelion::cli
