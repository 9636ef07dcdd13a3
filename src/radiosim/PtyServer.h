#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace pelion {
class FrameTrace;
}

namespace pelion::radiosim {
class RadioEngine;

// Serves the radio on a pseudo-terminal, as if it hung on a serial line: the PC opens the slave
// device. The PC closes and reopens its end around a speed change and between operations; the
// master then reads EIO (or polls as hung up) while no one holds the slave, which ends the
// session until bytes arrive again. A serial line cannot be dropped: a fault that would end a
// TCP connection only abandons the transfer here.
class PtyServer {
  public:
    PtyServer(RadioEngine& engine, FrameTrace& trace);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal in raw mode and starts serving. False with a one-line reason.
    bool Start(std::string& error);
    // The slave device the PC opens ("/dev/pts/7").
    const std::string& DevicePath() const { return devicePath_; }
    void Stop();

  private:
    void Serve();
    // Waits up to `milliseconds` for the stop signal; true when it came.
    bool WaitForStop(int milliseconds) const;
    bool WriteAll(const uint8_t* bytes, size_t length);

    RadioEngine& engine_;
    FrameTrace& trace_;
    int master_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string devicePath_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace pelion::radiosim
