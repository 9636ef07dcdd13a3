#include "ui/app/CDlgCloning.h"

#include <QCloseEvent>
#include <QEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "lang/LangText.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/LinkResult.h"

namespace pelion::ui {
namespace {

// 300 dialog units wide at the usual dialog font.
constexpr int kWidth = 450;
constexpr int kMargin = 10;
constexpr int kBarHeight = 20;

}  // namespace

CDlgCloning::CDlgCloning(LinkCommand command, SessionUi::Step step, QWidget* parent)
    // A caption without close button or system menu: nothing on it ends the window.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      step_(std::move(step)) {
    setObjectName(QStringLiteral("cloningDialog"));
    const LinkCommandMessages& messages = MessagesOf(command);
    setWindowTitle(QString::fromStdU16String(GetLangText(messages.caption)));
    setModal(true);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("cloningProgress"));
    progress_->setTextVisible(false);
    progress_->setFocusPolicy(Qt::NoFocus);
    progress_->setFixedHeight(kBarHeight);
    progress_->setRange(0, static_cast<int>(messages.initialRange));
    progress_->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(progress_);
    setFixedSize(kWidth, kBarHeight + 2 * kMargin);
}

CDlgCloning::~CDlgCloning() {
    if (worker_.joinable()) worker_.join();
}

void CDlgCloning::ApplyProgress(uint32_t value) {
    if ((value & kProgressRange) != 0) {
        progress_->setRange(0, static_cast<int>(value & ~kProgressRange));
        emit rangeChanged(progress_->maximum());
        return;
    }
    // A position beyond the range shows as a full bar, as the link may overshoot its estimate.
    progress_->setValue(std::min(static_cast<int>(value), progress_->maximum()));
}

void CDlgCloning::StartWorker() {
    // The progress callback and the end run on the worker: both only post queued calls to this
    // window, which outlives the worker (it is joined before the window goes).
    const ProgressCallback progress = [this](uint32_t value) {
        ((value & kProgressRange) != 0 ? latestRange_ : latestPosition_).store(value);
        if (!progressPosted_.exchange(true)) {
            QMetaObject::invokeMethod(this, &CDlgCloning::ShowLatestProgress, Qt::QueuedConnection);
        }
    };
    try {
        worker_ = std::thread([this, progress] {
            result_ = step_(progress);
            QMetaObject::invokeMethod(this, &CDlgCloning::OnWorkerFinished, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        result_ = kResultThreadFailed;
        QMetaObject::invokeMethod(this, &CDlgCloning::OnWorkerFinished, Qt::QueuedConnection);
    }
}

void CDlgCloning::ShowLatestProgress() {
    ApplyLatestProgress();
    QTimer::singleShot(kProgressIntervalMs, this, [this] {
        progressPosted_.store(false);
        ApplyLatestProgress();
    });
}

void CDlgCloning::ApplyLatestProgress() {
    // The range first: a position is kept within the range it was reported for, and the bar
    // keeps a position within a new range.
    const uint32_t range = latestRange_.load();
    if (range != 0 && range != shownRange_) {
        ApplyProgress(range);
        shownRange_ = range;
    }
    ApplyProgress(latestPosition_.load());
}

void CDlgCloning::OnWorkerFinished() {
    // The worker's last act was to post this call: the join returns at once.
    if (worker_.joinable()) worker_.join();
    ApplyLatestProgress();
    finished_ = true;
    QDialog::done(QDialog::Accepted);
}

void CDlgCloning::done(int result) {
    if (finished_) QDialog::done(result);
}

void CDlgCloning::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!worker_.joinable() && !finished_) StartWorker();
}

void CDlgCloning::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool CDlgCloning::event(QEvent* event) {
    switch (event->type()) {
        // Every key is swallowed before the dialog's own handling (Esc rejects, Enter presses
        // the default button); a shortcut is claimed as a key press and swallowed with it.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            event->accept();
            return true;
        default:
            return QDialog::event(event);
    }
}

}  // namespace pelion::ui
