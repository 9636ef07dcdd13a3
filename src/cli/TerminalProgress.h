#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pelion::cli {

// Follows the link's progress reports: a value with bit 31 set is a new range, any other value
// the new position.
struct ProgressMeter {
    uint32_t range = 0;
    uint32_t position = 0;
    void Report(uint32_t value);
    // 0..100; 0 while the range is 0.
    int Percent() const;
};

// A progress bar on stderr for the radio commands, drawn only when stderr is a terminal:
// "Reading [########................................] 20%". Takes the link's progress
// reports: a value with bit 31 set is a new range, any other value the new position.
class TerminalProgress {
  public:
    // `label` names the step the bar stands for ("Information", "Reading", ...), UTF-8.
    TerminalProgress(std::ostream& err, bool enabled, std::string label, uint32_t initialRange);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Report(uint32_t value);
    // Ends the bar's line so that messages start on a line of their own.
    void Finish();

  private:
    void Draw();

    std::ostream& err_;
    bool enabled_;
    std::string label_;
    bool drawn_ = false;
    ProgressMeter meter_;
    int lastPercent_ = -1;
};

// True when stderr is a terminal.
bool StderrIsTerminal();

}  // namespace pelion::cli
