/*
 * Serves a RadioEngine over TCP with asio on one background thread. Accept waits for a client.
 * Read passes each received chunk to engine.Receive and queues the returned sends. Pump, Write and
 * Written send them strictly one after another. EndConnection closes the socket and goes back to
 * Accept. Every handler shares State and runs on the io thread. A generation counter, raised on
 * each accept and each end, lets handlers left over from an earlier connection return without
 * touching the current one. Start must succeed before the thread exists; Stop halts the io
 * context, joins and closes.
 */
#include "radiosim/TcpServer.h"

#include <array>
#include <chrono>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "link/FrameTrace.h"
#include "radiosim/RadioEngine.h"

namespace pelion::radiosim {

using asio::ip::tcp;

// Everything below runs on the server's thread once Start() has returned; `generation` tells
// the handlers of an ended connection that they have nothing left to do.
struct TcpServer::State {
    State(RadioEngine& engine, FrameTrace& trace)
        : engine(engine), trace(trace), acceptor(io), socket(io), timer(io) {}

    void Accept() {
        acceptor.async_accept(socket, [this](std::error_code error) {
            // A closed acceptor or a cancelled wait means the server is stopping, so no further
            // accept is queued.
            if (!acceptor.is_open() || error == asio::error::operation_aborted) return;
            if (error) {
                // Out of descriptors and the like: try again shortly instead of spinning.
                timer.expires_after(std::chrono::milliseconds(100));
                timer.async_wait([this](std::error_code waitError) {
                    if (!waitError) Accept();
                });
                return;
            }
            std::error_code ignored;
            // Disables Nagle's algorithm so short answer frames leave at once instead of waiting
            // to be coalesced.
            socket.set_option(tcp::no_delay(true), ignored);
            // From here on, handlers carrying the previous generation do nothing.
            ++generation;
            engine.Connected();
            Read(generation);
        });
    }

    void Read(unsigned connection) {
        socket.async_read_some(asio::buffer(buffer),
                               [this, connection](std::error_code error, size_t length) {
                                   if (connection != generation) return;
                                   if (error) {
                                       EndConnection();
                                       return;
                                   }
                                   // One chunk may complete several frames or none, so the engine
                                   // returns zero or more sends.
                                   for (RadioSend& send : engine.Receive({buffer.data(), length})) {
                                       queue.push_back(std::move(send));
                                   }
                                   // A running pump picks the new entries up itself; starting a
                                   // second one would interleave writes.
                                   if (!sending) Pump(connection);
                                   // Pump can end the connection synchronously (an empty send that
                                   // asks to disconnect), in which case reading must not go on
                                   // with a stale socket.
                                   if (connection == generation) Read(connection);
                               });
    }

    // Sends the queued answers one after the other, each after its delay.
    void Pump(unsigned connection) {
        if (queue.empty()) {
            sending = false;
            return;
        }
        sending = true;
        if (queue.front().delayMs == 0) {
            Write(connection);
            return;
        }
        timer.expires_after(std::chrono::milliseconds(queue.front().delayMs));
        timer.async_wait([this, connection](std::error_code error) {
            // An error here means the timer was cancelled, which EndConnection does.
            if (connection != generation || error) return;
            Write(connection);
        });
    }

    void Write(unsigned connection) {
        outgoing.clear();
        for (const std::vector<uint8_t>& piece : queue.front().pieces) {
            // Each piece is traced on its own, then all are joined into one write. outgoing is a
            // member because it must stay alive until async_write completes.
            trace.Record(FrameTrace::Direction::RadioToPc, piece);
            outgoing.insert(outgoing.end(), piece.begin(), piece.end());
        }
        // A send without bytes still has to be popped and may carry a disconnect.
        if (outgoing.empty()) {
            Written(connection);
            return;
        }
        asio::async_write(socket, asio::buffer(outgoing),
                          [this, connection](std::error_code error, size_t) {
                              if (connection != generation) return;
                              if (error) {
                                  EndConnection();
                                  return;
                              }
                              Written(connection);
                          });
    }

    void Written(unsigned connection) {
        // Read before pop_front, which destroys the entry.
        const bool disconnect = queue.front().disconnect;
        queue.pop_front();
        if (disconnect) {
            EndConnection();
            return;
        }
        Pump(connection);
    }

    void EndConnection() {
        // Raised first, so every handler still pending for this connection sees a mismatch and
        // returns.
        ++generation;
        std::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
        queue.clear();
        sending = false;
        engine.Disconnected();
        // Only one client is served at a time; the next accept is queued once this one is gone.
        Accept();
    }

    RadioEngine& engine;
    FrameTrace& trace;
    asio::io_context io;
    tcp::acceptor acceptor;
    tcp::socket socket;
    asio::steady_timer timer;
    std::array<uint8_t, 16384> buffer{};
    std::deque<RadioSend> queue;
    std::vector<uint8_t> outgoing;  // the bytes of the write in progress
    bool sending = false;
    unsigned generation = 0;
    uint16_t port = 0;
    std::thread thread;
};

TcpServer::TcpServer(RadioEngine& engine, FrameTrace& trace)
    : state_(std::make_unique<State>(engine, trace)) {}

TcpServer::~TcpServer() {
    Stop();
}

bool TcpServer::Start(const std::string& address, uint16_t port, std::string& error) {
    std::error_code code;
    const asio::ip::address ip = asio::ip::make_address(address, code);
    if (code) {
        error = "not an IP address: " + address;
        return false;
    }
    const tcp::endpoint endpoint(ip, port);
    tcp::acceptor& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), code);
    // Lets a restarted server bind a port that still has connections in TIME_WAIT.
    if (!code) acceptor.set_option(tcp::acceptor::reuse_address(true), code);
    if (!code) acceptor.bind(endpoint, code);
    if (!code) acceptor.listen(asio::socket_base::max_listen_connections, code);
    // Reads back the real port, which differs from the request when 0 asked the system to choose.
    if (!code) state_->port = acceptor.local_endpoint(code).port();
    if (code) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + code.message();
        std::error_code ignored;
        acceptor.close(ignored);
        return false;
    }
    // The accept is queued before the thread starts so that io.run has work and does not return at
    // once.
    state_->Accept();
    // The raw pointer stays valid because the destructor calls Stop, which joins the thread before
    // state_ is freed.
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
    return true;
}

uint16_t TcpServer::Port() const {
    return state_->port;
}

void TcpServer::Stop() {
    // Not joinable means never started or already joined, which makes a second Stop a no-op.
    if (!state_->thread.joinable()) return;
    state_->io.stop();
    state_->thread.join();
    std::error_code ignored;
    // Closed only after the join, so no handler can run on these objects at the same time.
    state_->acceptor.close(ignored);
    state_->socket.close(ignored);
}

}  // namespace pelion::radiosim
