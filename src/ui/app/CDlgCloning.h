#pragma once

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <thread>

#include "link/LinkCommand.h"
#include "session/CloneSession.h"

class QProgressBar;

namespace pelion::ui {

// The progress window of one step of a radio command. Opening it starts the step on a worker
// thread; the worker's progress reaches the bar as queued calls, and the window ends itself
// once the worker has finished. The user cannot dismiss it: keys (Enter, Esc, Alt+F4) and the
// window manager's close do nothing, and it has no close button.
//
// A read reports every frame it receives. The queued calls come at most about one per
// kProgressIntervalMs, each showing the latest range and position: a GUI thread woken for every
// frame slows the transfer by some percent on a machine with few cores (bench_radio_commands).
//
// The worker runs only `step` and touches only what the step touches; the GUI thread leaves
// that alone until the window has ended (the window is modal, and the command that opened it
// waits for it).
class CDlgCloning : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kProgressIntervalMs = 100;  // ten updates a second

    CDlgCloning(LinkCommand command, SessionUi::Step step, QWidget* parent = nullptr);
    // Waits for a worker still running (only when the window is destroyed before its worker
    // has ended, which the modal run never does).
    ~CDlgCloning() override;

    // The step's result, once the window has ended.
    int StepResult() const { return result_; }
    bool WorkerRunning() const { return worker_.joinable(); }
    QProgressBar* ProgressBar() const { return progress_; }

    // A progress value as the link reports it: with kProgressRange set the range becomes
    // 0..(value without the flag), any other value is the position (kept within the range).
    void ApplyProgress(uint32_t value);

    // Ends the window only once the worker has finished; before that nothing ends it.
    void done(int result) override;

  signals:
    // The operation has set the range of the bar to 0..maximum.
    void rangeChanged(int maximum);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void StartWorker();
    void OnWorkerFinished();
    // The queued call of the worker's progress: shows the latest values, and those that come
    // within the next interval at its end.
    void ShowLatestProgress();
    void ApplyLatestProgress();

    SessionUi::Step step_;
    QProgressBar* progress_ = nullptr;
    std::thread worker_;
    bool finished_ = false;  // GUI thread only: the worker's end has been received
    int result_ = 0;         // written by the worker before it posts its end
    // The latest values the worker reported (the range with kProgressRange set, 0 before one),
    // and whether a queued call to show them is on its way or its interval has not ended.
    std::atomic<uint32_t> latestRange_{0};
    std::atomic<uint32_t> latestPosition_{0};
    std::atomic<bool> progressPosted_{false};
    uint32_t shownRange_ = 0;  // GUI thread only
};

}  // namespace pelion::ui
