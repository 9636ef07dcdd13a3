#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "radiosim/RadioOptions.h"

namespace pelion {
class FrameTrace;
}

namespace pelion::radiosim {
class PtyServer;
class RadioEngine;
class TcpServer;

// The simulated radio: configuration, protocol engine, trace and one line to serve (TCP or a
// pseudo-terminal). Used in-process by tests and by the pelion-radiosim program.
//
//   RadioSimulator radio(options);
//   std::string error;
//   if (!radio.StartTcp("127.0.0.1", 0, error)) ...;
//   ... connect to 127.0.0.1:radio.Port() ...
//   radio.Stats().writesCompleted ...
class RadioSimulator {
  public:
    explicit RadioSimulator(RadioOptions options);
    ~RadioSimulator();
    RadioSimulator(const RadioSimulator&) = delete;
    RadioSimulator& operator=(const RadioSimulator&) = delete;

    // Load the configuration, open the trace and serve. One start per simulator; false with a
    // one-line reason (configuration file, trace file, address, port, pseudo-terminal).
    bool StartTcp(const std::string& address, uint16_t port, std::string& error);
    bool StartPty(std::string& error);
    // Stops serving; the statistics stay readable.
    void Stop();

    uint16_t Port() const;           // TCP: the bound port
    std::string DevicePath() const;  // pseudo-terminal: the slave device

    RadioStats Stats() const;  // empty before a successful start
    std::vector<uint8_t> FirmwareImage() const;
    // Replaces the fault plan; takes effect with the next frame.
    void SetFaults(FaultPlan faults);

  private:
    bool Prepare(std::string& error);

    RadioOptions options_;
    std::unique_ptr<FrameTrace> trace_;
    std::unique_ptr<RadioEngine> engine_;
    std::unique_ptr<TcpServer> tcp_;
    std::unique_ptr<PtyServer> pty_;
};

}  // namespace pelion::radiosim
