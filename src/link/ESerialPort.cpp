/*
 * Drives a POSIX serial device. OpenDevice opens it non-blocking with an exclusive advisory lock,
 * retrying while it is busy, and then starts a reception thread. That thread polls the device and
 * a stop pipe and passes each received byte to the virtual OnReceiveByte. OpenPort applies raw
 * termios settings to the opened device and closes it again on any failure. Close signals the stop
 * pipe and joins the thread before it closes any descriptor. Write first waits for the driver's
 * output queue to empty, then pushes every byte under a limit on how long the device may accept
 * nothing.
 */
#include "link/ESerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "link/LinkClock.h"
#include "link/LinkResult.h"

namespace pelion {
namespace {

// Together with kOpenRetryMs, a busy device is tried for about 10 seconds (100 attempts × 100 ms)
// before its error is returned.
constexpr int kOpenAttempts = 100;
constexpr uint32_t kOpenRetryMs = 100;
// Passed to Pause once OpenPort has applied the line settings.
constexpr uint32_t kLineSettleMs = 60;
// Waited through Pause only when a device descriptor was actually closed.
constexpr uint32_t kAfterCloseMs = 100;
// A write the device accepts nothing of for this long counts as failed.
constexpr uint64_t kWritePendingMs = 3000;
// Size of the reception buffer: one read takes at most this many bytes, which then go to
// OnReceiveByte one by one in order.
constexpr size_t kReadChunk = 65536;

// Maps a numeric bit rate to its termios speed constant. Any rate not listed, such as 300 or
// 460800, yields false, and OpenPort then fails with EINVAL.
bool ToSpeed(uint32_t bitRate, speed_t& speed) {
    switch (bitRate) {
        case 1200:
            speed = B1200;
            return true;
        case 2400:
            speed = B2400;
            return true;
        case 4800:
            speed = B4800;
            return true;
        case 9600:
            speed = B9600;
            return true;
        case 19200:
            speed = B19200;
            return true;
        case 38400:
            speed = B38400;
            return true;
        case 57600:
            speed = B57600;
            return true;
        case 115200:
            speed = B115200;
            return true;
        case 230400:
            speed = B230400;
            return true;
        default:
            return false;
    }
}

// Maps 5 to 8 data bits to the matching CSn flag. Any other size yields false and leaves flags
// unchanged.
bool ToCharacterSize(int byteSize, tcflag_t& flags) {
    switch (byteSize) {
        case 5:
            flags = CS5;
            return true;
        case 6:
            flags = CS6;
            return true;
        case 7:
            flags = CS7;
            return true;
        case 8:
            flags = CS8;
            return true;
        default:
            return false;
    }
}

// True when the stop descriptor became readable within `milliseconds`.
bool WaitForStop(int stop, int milliseconds) {
    pollfd entry{stop, POLLIN, 0};
    // A poll error or a timeout both count as no stop request.
    return poll(&entry, 1, milliseconds) > 0;
}

// Closes the descriptor if one is held and always sets it to -1, so a second call (Close after a
// failed open) does nothing.
void CloseDescriptor(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

}  // namespace

ESerialPort::~ESerialPort() {
    // The qualified call runs the base Close regardless of overrides; inside a destructor, virtual
    // dispatch would pick it anyway.
    ESerialPort::Close();
}

int ESerialPort::OpenDevice(const std::string& device) {
    // Any earlier device and reception thread are released first, so calling OpenDevice on an open
    // port reopens it.
    Close();
    int error = 0;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // Non-blocking, so that opening never waits for a carrier; reception uses poll.
        const int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // busy decides whether another attempt follows. Any error other than EBUSY ends the loop
        // at once; for example, ENOENT for a missing path is returned after one attempt.
        bool busy = false;
        if (descriptor < 0) {
            error = errno;
            busy = error == EBUSY;
        } else if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            // Another program holds the port: the advisory lock is what serial tools use for
            // exclusive access.
            error = errno == EWOULDBLOCK ? EBUSY : errno;
            busy = error == EBUSY;
            ::close(descriptor);
        } else {
            device_ = descriptor;
            break;
        }
        if (!busy) break;
        SleepMs(kOpenRetryMs);
    }
    // error holds the errno of the last attempt; after 100 busy attempts it is EBUSY.
    if (device_ < 0) return error;

    // Self-pipe: Close writes one byte to stop[1], and that byte wakes the reception thread's poll
    // on stop[0].
    int stop[2] = {-1, -1};
    if (pipe(stop) != 0) {
        Close();
        return kResultThreadFailed;
    }
    for (const int end : stop)
        fcntl(end, F_SETFD, FD_CLOEXEC);
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    try {
        // The thread receives the descriptors by value. Close resets the members only after
        // joining the thread, so the thread never sees them change.
        thread_ = std::thread(&ESerialPort::ReceptionLoop, this, device_, stopRead_);
    } catch (const std::system_error&) {
        Close();
        return kResultThreadFailed;
    }
    return 0;
}

int ESerialPort::OpenPort(const std::string& device, uint32_t bitRate, int byteSize, int parity,
                          int stopBits) {
    if (const int error = OpenDevice(device); error != 0) return error;
    // Every failure after the open goes through fail, which stops reception and closes the device
    // before returning the error.
    const auto fail = [this](int error) {
        Close();
        return error;
    };
    // Discards input and output queued so far. Reception is already running, so bytes that arrived
    // before this point may already have reached OnReceiveByte.
    if (tcflush(device_, TCIOFLUSH) != 0) return fail(errno);
    termios line{};
    if (tcgetattr(device_, &line) != 0) return fail(errno);
    speed_t speed = B0;
    tcflag_t size = 0;
    // Arguments are checked only after the open and the flush, so invalid ones still open and
    // close the device. For example, parity 3 or stopBits 1 ends in EINVAL.
    if (!ToSpeed(bitRate, speed) || !ToCharacterSize(byteSize, size) || parity < 0 || parity > 2 ||
        (stopBits != 0 && stopBits != 2)) {
        return fail(EINVAL);
    }
    // Raw bytes both ways: no character is replaced, translated or treated as a signal.
    cfmakeraw(&line);
    // Clears size, parity and stop-bit flags so that only the requested ones, set below, remain.
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
#ifdef CRTSCTS
    // Hardware flow control is switched off where the platform defines the flag.
    line.c_cflag &= ~CRTSCTS;
#endif
    // CLOCAL ignores the modem status lines; CREAD enables the receiver.
    line.c_cflag |= size | CLOCAL | CREAD;
    // parity 1 sets PARENB and PARODD (odd parity); parity 2 sets PARENB alone (even parity).
    if (parity != 0) line.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
    if (stopBits == 2) line.c_cflag |= CSTOPB;
    // With VMIN 0 and VTIME 0, a read returns whatever is queued at once; the reception loop does
    // its waiting in poll instead.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (cfsetispeed(&line, speed) != 0 || cfsetospeed(&line, speed) != 0) return fail(errno);
    if (tcsetattr(device_, TCSANOW, &line) != 0) return fail(errno);
    Pause(kLineSettleMs);
    return 0;
}

int ESerialPort::Close() {
    // joinable is false when no thread was started, so Close on a closed port skips the stop
    // signal.
    if (thread_.joinable()) {
        const char signal = 1;
        // Retries only on EINTR. The byte makes the stop end readable, and the reception loop
        // checks that end before the device.
        while (::write(stopWrite_, &signal, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    CloseDescriptor(stopRead_);
    CloseDescriptor(stopWrite_);
    if (device_ >= 0) {
        CloseDescriptor(device_);
        // Only a device that was really closed costs this wait, so Close on a closed port returns
        // without waiting.
        Pause(kAfterCloseMs);
    }
    return 0;
}

int ESerialPort::Write(const uint8_t* bytes, size_t length) {
    if (device_ < 0) return EBADF;
    // First phase: wait until TIOCOUTQ reports an empty output queue. For example, with timeoutMs
    // 4000 and bytes still queued after 4001 ms, 1460 is returned and nothing is written.
    const uint64_t drainStart = MilliClock();
    for (;;) {
        int queued = 0;
        // A failing query lets the write go ahead.
        if (ioctl(device_, TIOCOUTQ, &queued) != 0 || queued <= 0) break;
        if (MilliClock() - drainStart > timeoutMs) return kResultTimeout;
        SleepMs(1);
    }
    size_t written = 0;
    // Second phase: stallStart resets whenever the device takes bytes, so the 3000 ms limit
    // measures time without progress, not the length of the whole write.
    uint64_t stallStart = MilliClock();
    while (written < length) {
        const ssize_t count = ::write(device_, bytes + written, length - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
            stallStart = MilliClock();
            continue;
        }
        // EINTR retries at once. A zero count, EAGAIN or EWOULDBLOCK (the non-blocking device is
        // full) falls through to the wait below; any other errno is returned.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        const uint64_t stalled = MilliClock() - stallStart;
        if (stalled >= kWritePendingMs) return kResultTimeout;
        pollfd entry{device_, POLLOUT, 0};
        // Waits at most 10 ms, or less when less of the stall limit remains; for example, after
        // 2995 ms stalled the poll waits 5 ms.
        const int wait = static_cast<int>(std::min<uint64_t>(kWritePendingMs - stalled, 10));
        // Pseudo-terminals report POLLOUT while still full; the short sleep keeps this loop
        // from spinning.
        if (poll(&entry, 1, wait) > 0) SleepMs(1);
    }
    return 0;
}

// The default ignores each byte; a derived class overrides it to consume the stream.
void ESerialPort::OnReceiveByte(uint8_t) {}

int ESerialPort::InputQueueCount() const {
    int count = 0;
    // Gives -1 for a closed port as well as for a failed FIONREAD.
    if (device_ < 0 || ioctl(device_, FIONREAD, &count) != 0) return -1;
    return count;
}

void ESerialPort::SetModemLine(ModemLine line, bool raised) {
    if (device_ < 0) return;
    // Any line other than Rts maps to DTR.
    int bits = line == ModemLine::Rts ? TIOCM_RTS : TIOCM_DTR;
    (void)ioctl(device_, raised ? TIOCMBIS : TIOCMBIC, &bits);
}

void ESerialPort::Pause(uint32_t milliseconds) {
    // Uses the injected pause callback when one is set; otherwise sleeps for real.
    if (pause) {
        pause(milliseconds);
    } else {
        SleepMs(milliseconds);
    }
}

// Blocks in poll without a timeout on the stop pipe and the device. The stop entry is checked
// first, so a stop request wins even when data is also waiting.
void ESerialPort::ReceptionLoop(int device, int stop) {
    std::vector<uint8_t> buffer(kReadChunk);
    for (;;) {
        pollfd entries[2] = {{stop, POLLIN, 0}, {device, POLLIN, 0}};
        if (poll(entries, 2, -1) < 0) {
            // A poll failure other than EINTR is retried after up to 10 ms, unless the stop
            // request arrives during that wait.
            if (errno != EINTR && WaitForStop(stop, 10)) return;
            continue;
        }
        if (entries[0].revents != 0) return;
        if (entries[1].revents == 0) continue;
        // Non-blocking read of up to kReadChunk bytes; every byte read goes to OnReceiveByte in
        // order before the next poll.
        const ssize_t count = ::read(device, buffer.data(), buffer.size());
        if (count > 0) {
            for (ssize_t i = 0; i < count; ++i)
                OnReceiveByte(buffer[static_cast<size_t>(i)]);
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        // Hang-up or a device error: poll would report it again at once, so wait a little
        // (still listening for the stop request) instead of spinning.
        if (WaitForStop(stop, 10)) return;
    }
}

}  // namespace pelion
