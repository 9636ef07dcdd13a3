/*
 * Writes one timestamped hex line per frame to a file. A single mutex guards the stream and the
 * start time, so threads may open, query and record concurrently. Open truncates the file and
 * restarts the clock; Record does nothing until an Open succeeds.
 */
#include "link/FrameTrace.h"

#include <cerrno>
#include <cstring>

namespace pelion {

bool FrameTrace::Open(const std::filesystem::path& path, std::string& error) {
    std::lock_guard lock(mutex_);
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the trace file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    start_ = std::chrono::steady_clock::now();
    return true;
}

bool FrameTrace::IsOpen() const {
    std::lock_guard lock(mutex_);
    return out_.is_open();
}

void FrameTrace::Record(Direction direction, std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    std::string line = std::to_string(elapsed.count());
    line += direction == Direction::PcToRadio ? " PC>RADIO" : " RADIO>PC";
    line.reserve(line.size() + bytes.size() * 3 + 1);
    for (const uint8_t byte : bytes) {
        line += ' ';
        // The high nibble indexes kDigits first, then the low nibble; for example, 0xE0 gives
        // "E0".
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0xF];
    }
    line += '\n';
    out_ << line << std::flush;
}

}  // namespace pelion
