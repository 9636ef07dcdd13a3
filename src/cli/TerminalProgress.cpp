/*
 * Draws a text progress bar on stderr from the link's progress reports. ProgressMeter decodes each
 * report into a range or a position and turns the two into a percentage. TerminalProgress feeds it
 * and redraws the line in place after a carriage return, but only when the percentage changes.
 * Finish, also run by the destructor, ends the line if a bar was drawn.
 */
#include "cli/TerminalProgress.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace pelion::cli {

namespace {
constexpr uint32_t kRangeFlag = 0x80000000u;
constexpr int kBarWidth = 40;
}  // namespace

void ProgressMeter::Report(uint32_t value) {
    if ((value & kRangeFlag) != 0) {
        // The flag bit is masked off, so a range uses the low 31 bits.
        range = value & ~kRangeFlag;
    } else {
        position = value;
    }
}

int ProgressMeter::Percent() const {
    // Widened to 64 bits before multiplying, so large positions cannot overflow, and capped at 100
    // when the position passes the range. For a range of 500 and a position of 100, the result is
    // 20.
    return range == 0 ? 0
                      : static_cast<int>(std::min<uint64_t>(100, uint64_t{position} * 100 / range));
}

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(2) != 0;
#else
    return isatty(2) != 0;
#endif
}

TerminalProgress::TerminalProgress(std::ostream& err, bool enabled, std::string label,
                                   uint32_t initialRange)
    : err_(err), enabled_(enabled), label_(std::move(label)), meter_{initialRange} {}

TerminalProgress::~TerminalProgress() {
    Finish();
}

void TerminalProgress::Report(uint32_t value) {
    meter_.Report(value);
    Draw();
}

void TerminalProgress::Draw() {
    if (!enabled_) return;
    const int percent = meter_.Percent();
    // A report at an unchanged percentage writes nothing, which keeps the output small when
    // positions move in small steps.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    // At 20%, a 40-wide bar gets 8 '#' and 32 '.'.
    const int filled = percent * kBarWidth / 100;
    err_ << '\r' << label_ << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kBarWidth - filled), '.') << "] " << percent << "%"
         << std::flush;
    drawn_ = true;
}

void TerminalProgress::Finish() {
    if (drawn_) err_ << '\n' << std::flush;
    drawn_ = false;
    // Resetting lastPercent_ makes the next Draw write a fresh bar even at the same percentage.
    lastPercent_ = -1;
}

}  // namespace pelion::cli
