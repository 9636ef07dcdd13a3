/*
 * Serves a simulated radio behind a pseudo-terminal. Start creates and unlocks the master, records
 * the slave path, and runs Serve on its own thread. Serve polls the master and a wake pipe, feeds
 * the bytes read to the engine, and traces and writes each piece the engine returns. A read error
 * marks the PC as gone, and the loop then retries every 20 ms. Stop sets stopping_, writes to the
 * wake pipe and joins the thread before closing descriptors. On Windows, every member is a stub
 * and Start always fails.
 */
#include "radiosim/PtyServer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "link/FrameTrace.h"
#include "radiosim/RadioEngine.h"

#if defined(_WIN32)

namespace pelion::radiosim {

PtyServer::PtyServer(RadioEngine& engine, FrameTrace& trace) : engine_(engine), trace_(trace) {}
PtyServer::~PtyServer() = default;

bool PtyServer::Start(std::string& error) {
    error = "pseudo-terminals are not available on this system";
    return false;
}

void PtyServer::Stop() {}
void PtyServer::Serve() {}
bool PtyServer::WaitForStop(int) const {
    return true;
}
bool PtyServer::WriteAll(const uint8_t*, size_t) {
    return false;
}

}  // namespace pelion::radiosim

#else

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace pelion::radiosim {
namespace {

// How long a write may make no progress (the PC is not reading) before the answer is given up.
constexpr int kWriteStallMs = 5000;
// While no one holds the slave the master cannot be waited on: it polls as hung up at once.
constexpr int kIdleRetryMs = 20;

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Raw bytes both ways: no echo, no line editing, no CR/LF translation, no flow control. Applied
// only when the line is not raw already, so that the PC's own settings (VMIN, VTIME, rate) stay.
void KeepRaw(int master) {
    termios settings{};
    if (tcgetattr(master, &settings) != 0) return;
    // Only these flags decide the mode; the PC's rate, VMIN and VTIME never make the line count as
    // cooked, so they are never reset.
    const bool cooked = (settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) != 0 ||
                        (settings.c_oflag & OPOST) != 0 ||
                        (settings.c_iflag & (ICRNL | INLCR | IXON | ISTRIP)) != 0;
    if (!cooked) return;
    cfmakeraw(&settings);
    tcsetattr(master, TCSANOW, &settings);
}

}  // namespace

PtyServer::PtyServer(RadioEngine& engine, FrameTrace& trace) : engine_(engine), trace_(trace) {}

PtyServer::~PtyServer() {
    Stop();
}

bool PtyServer::Start(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error = SystemError("cannot create a pseudo-terminal");
        return false;
    }
    std::array<char, 256> name{};
    int wake[2] = {-1, -1};
    // The steps run in order and stop at the first failure. The master is then closed; the wake
    // pipe comes last, so a failure never leaves it open.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name.data(), name.size()) != 0 ||
        fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0 ||
        pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = SystemError("cannot set up the pseudo-terminal");
        close(master_);
        master_ = -1;
        return false;
    }
    devicePath_ = name.data();
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    KeepRaw(master_);
    // Cleared before the thread starts, so Start after Stop serves again.
    stopping_ = false;
    thread_ = std::thread(&PtyServer::Serve, this);
    return true;
}

void PtyServer::Stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        const char signal = 1;
        // The write result is ignored; stopping_ is set as well, and WaitForStop checks it.
        [[maybe_unused]] const ssize_t written = write(wakeWrite_, &signal, 1);
        thread_.join();
    }
    // Descriptors are closed only after the join, so Serve never uses a closed one.
    for (int* fd : {&master_, &wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

void PtyServer::Serve() {
    std::array<uint8_t, 4096> buffer{};
    // Tracks whether the PC holds the slave: the first bytes read start a session, and a read
    // error ends it.
    bool connected = false;
    while (!stopping_) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) break;
        if (fds[0].revents == 0) continue;

        const ssize_t length = read(master_, buffer.data(), buffer.size());
        if (length > 0) {
            if (!connected) {
                connected = true;
                // Raw mode is checked again at each session start, before the engine hears of the
                // connection.
                KeepRaw(master_);
                engine_.Connected();
            }
            for (const RadioSend& send :
                 engine_.Receive({buffer.data(), static_cast<size_t>(length)})) {
                // A delay is waited out on the wake pipe, so Stop cuts it short and Serve returns
                // at once.
                if (send.delayMs != 0 && WaitForStop(static_cast<int>(send.delayMs))) return;
                for (const std::vector<uint8_t>& piece : send.pieces) {
                    trace_.Record(FrameTrace::Direction::RadioToPc, piece);
                    // A failed write drops the remaining pieces of this send; later sends are
                    // still attempted.
                    if (!WriteAll(piece.data(), piece.size())) break;
                }
                // A dropped line: the engine has abandoned the transfer already.
            }
            continue;
        }
        if (length < 0 && errno == EINTR) continue;
        // EAGAIN without a hang-up is only a spurious wakeup. EAGAIN with POLLHUP, EIO, or a
        // zero-length read falls through to the disconnect below.
        if (length < 0 && errno == EAGAIN && (fds[0].revents & POLLHUP) == 0) continue;
        // EIO (or a hang-up): no one holds the slave open right now.
        if (connected) {
            connected = false;
            engine_.Disconnected();
        }
        // The wait keeps the loop from spinning while the master polls as hung up.
        if (WaitForStop(kIdleRetryMs)) return;
    }
}

bool PtyServer::WaitForStop(int milliseconds) const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Loops because poll may return early on a signal; the remaining time is recomputed from the
    // deadline on each pass.
    while (!stopping_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wake{wakeRead_, POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(left.count())) > 0) return true;
    }
    // Reached only once stopping_ is true.
    return true;
}

bool PtyServer::WriteAll(const uint8_t* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(master_, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        // On EAGAIN (master buffer full), waits up to kWriteStallMs for POLLOUT. A timeout, a wake
        // signal, or readiness without POLLOUT gives false.
        if (written < 0 && errno != EAGAIN) return false;
        pollfd fds[2] = {{master_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(fds, 2, kWriteStallMs) <= 0 || fds[1].revents != 0 ||
            (fds[0].revents & POLLOUT) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace pelion::radiosim

#endif
