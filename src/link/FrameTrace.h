#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <span>
#include <string>

namespace pelion {

// The trace file: one line per frame in either direction,
//   "<ms> PC>RADIO FE EE EF E0 ... FD" or "<ms> RADIO>PC FE EF EE E1 ... FD",
// <ms> counted from the opening of the trace. Stray bytes the radio sends on purpose appear as
// a RADIO>PC line of their own. Lines are flushed at once so that the file can be followed
// while the radio runs. Safe to use from several threads; does nothing until opened.
class FrameTrace {
  public:
    enum class Direction { PcToRadio, RadioToPc };

    bool Open(const std::filesystem::path& path, std::string& error);
    bool IsOpen() const;
    void Record(Direction direction, std::span<const uint8_t> bytes);

  private:
    mutable std::mutex mutex_;
    std::ofstream out_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pelion
