#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pelion {
class FrameTrace;
}

namespace pelion::radiosim {
class RadioEngine;

// Serves the radio on a TCP port, one connection at a time: the next one is accepted once the
// current one has ended. A thread of its own runs the network; answers are queued so that their
// delays never hold up reception.
class TcpServer {
  public:
    TcpServer(RadioEngine& engine, FrameTrace& trace);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Binds `address`:`port` (port 0: any free one) and starts serving. False with a one-line
    // reason when the address is not an IP address or cannot be bound.
    bool Start(const std::string& address, uint16_t port, std::string& error);
    // The bound port (the chosen one when 0 was asked for).
    uint16_t Port() const;
    // Ends the connection and the thread; harmless when not started or already stopped.
    void Stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pelion::radiosim
