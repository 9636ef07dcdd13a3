/*
 * Shows a fleet command's progress on stderr for the worker threads that report to it. Start and
 * Step record each radio's current step in `inFlight_`, keyed by row, and Finish removes the
 * radio, counts it and either queues its result line (live) or prints that line at once. In live
 * mode a ticker thread redraws every 200 ms or when woken, but only if `changed_` is set.
 * DrawLocked moves the cursor back over the lines it drew last time, prints the queued result
 * lines, then one line per radio in flight and a total line. All state is guarded by `mutex_`, and
 * Close must run before the summary is printed.
 */
#include "cli/FleetProgress.h"

#include <chrono>
#include <ostream>

#include "cli/CliMessages.h"
#include "lang/LangText.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

// The live lines are redrawn at most this often.
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

}  // namespace

std::string RadioLine(const FleetRadio& radio, const std::string& text) {
    return ToUtf8(FormatLangText(kMsgFleetRowProblem, static_cast<unsigned>(radio.row),
                                 static_cast<unsigned>(radio.line), FromUtf8(radio.address),
                                 FromUtf8(text)));
}

FleetProgress::FleetProgress(std::ostream& err, bool live, size_t total)
    : err_(err), live_(live), total_(total) {
    // The ticker captures `this`, so it must be joined before the members go; Close does that, and
    // the destructor calls Close.
    if (live_) ticker_ = std::thread([this] { Ticker(); });
}

FleetProgress::~FleetProgress() {
    Close();
}

void FleetProgress::Start(const FleetRadio& radio) {
    const std::lock_guard lock(mutex_);
    // A percent of -1 means no percentage is known yet, and DrawLocked then prints the step name
    // alone.
    inFlight_[radio.row] = {&radio, kMsgFleetWaiting, -1};
    changed_ = true;
}

void FleetProgress::Step(const FleetRadio& radio, uint32_t labelId, int percent) {
    const std::lock_guard lock(mutex_);
    inFlight_[radio.row] = {&radio, labelId, percent};
    changed_ = true;
}

void FleetProgress::Finish(const FleetRadio& radio, const FleetReceipt& receipt) {
    // The line is formatted before the lock is taken, so other threads are not held up while it is
    // built.
    const std::string line =
        RadioLine(radio, (receipt.Succeeded() ? "ok: " : "failed: ") + receipt.text);
    const std::lock_guard lock(mutex_);
    inFlight_.erase(radio.row);
    ++done_;
    if (!receipt.Succeeded()) ++failed_;
    if (live_) {
        pending_.push_back(line);
        changed_ = true;
    } else {
        // Printing under the lock keeps result lines from several worker threads from mixing on
        // one line.
        err_ << line << '\n' << std::flush;
    }
}

void FleetProgress::Note(const std::string& line) {
    const std::lock_guard lock(mutex_);
    // After Close the ticker is gone and nothing would draw the queue, so the line is printed
    // directly. Before Close, the notify makes the notice appear now rather than at the next
    // interval.
    if (live_ && !closed_) {
        pending_.push_back(line);
        changed_ = true;
        wake_.notify_all();
    } else {
        err_ << line << '\n' << std::flush;
    }
}

void FleetProgress::Close() {
    {
        const std::lock_guard lock(mutex_);
        // A second call returns at once, so the destructor may call Close after an explicit Close.
        if (closed_) return;
        closed_ = true;
        wake_.notify_all();
    }
    // The ticker is joined outside the lock, because it needs `mutex_` to see `closed_`.
    if (ticker_.joinable()) ticker_.join();
    if (!live_) return;
    // The result lines stay; the live lines go.
    const std::lock_guard lock(mutex_);
    inFlight_.clear();
    DrawLocked();
    // With `inFlight_` cleared, the last draw prints the queued results and only the total line.
    // So `drawnLines_` is 1, and "ESC[1F ESC[J" erases just that total line.
    if (drawnLines_ > 0) err_ << "\x1b[" << drawnLines_ << "F\x1b[J" << std::flush;
    drawnLines_ = 0;
}

void FleetProgress::Ticker() {
    std::unique_lock lock(mutex_);
    while (!closed_) {
        // This returns on a notify or after 200 ms. The loop checks `closed_` again either way.
        wake_.wait_for(lock, kRedrawInterval);
        if (changed_) DrawLocked();
    }
}

void FleetProgress::DrawLocked() {
    changed_ = false;
    // Back to the first live line and clear from there.
    if (drawnLines_ > 0) err_ << "\x1b[" << drawnLines_ << "F\x1b[J";
    for (const std::string& line : pending_)
        err_ << line << '\n';
    pending_.clear();
    // Result lines are not counted, so they stay above the live lines and are never erased.
    drawnLines_ = 0;
    for (const auto& [row, radio] : inFlight_) {
        std::string step = ToUtf8(GetLangText(radio.labelId));
        if (radio.percent >= 0) step += " " + std::to_string(radio.percent) + "%";
        err_ << "  " << RadioLine(*radio.radio, step) << '\n';
        ++drawnLines_;
    }
    err_ << ToUtf8(FormatLangText(kMsgFleetProgressTotal, static_cast<unsigned>(done_),
                                  static_cast<unsigned>(total_), static_cast<unsigned>(failed_),
                                  static_cast<unsigned>(inFlight_.size())))
         << '\n'
         << std::flush;
    ++drawnLines_;
}

}  // namespace pelion::cli
