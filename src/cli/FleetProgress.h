#pragma once

#include <condition_variable>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/FleetJob.h"

// What a fleet command shows while it runs, on stderr. On a terminal: one line per radio in
// flight with its step and percentage, and a total line, redrawn in place, with each radio's
// result line printed above them as it ends. Otherwise: only the result lines, one per radio.
namespace pelion::cli {

class FleetProgress : public FleetJobObserver {
  public:
    FleetProgress(std::ostream& err, bool live, size_t total);
    ~FleetProgress() override;
    FleetProgress(const FleetProgress&) = delete;
    FleetProgress& operator=(const FleetProgress&) = delete;

    void Start(const FleetRadio& radio);
    void Step(const FleetRadio& radio, uint32_t labelId, int percent) override;
    void Finish(const FleetRadio& radio, const FleetReceipt& receipt);
    // A line of its own above the live lines (the stop notice).
    void Note(const std::string& line);
    // Takes the live lines away for good; called before the summary.
    void Close();

  private:
    struct InFlight {
        const FleetRadio* radio;
        uint32_t labelId;
        int percent;
    };
    void DrawLocked();
    void Ticker();

    std::ostream& err_;
    const bool live_;
    const size_t total_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<size_t, InFlight> inFlight_;  // by row, so that lines keep their order
    std::vector<std::string> pending_;     // result lines not printed yet
    size_t done_ = 0;
    size_t failed_ = 0;
    size_t drawnLines_ = 0;
    bool changed_ = false;
    bool closed_ = false;
    std::thread ticker_;
};

// "row 3 (line 4, 10.0.0.7:41000): TEXT": a radio's line in progress and check output.
std::string RadioLine(const FleetRadio& radio, const std::string& text);

}  // namespace pelion::cli
