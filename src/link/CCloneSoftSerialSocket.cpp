#include "link/CCloneSoftSerialSocket.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#ifndef _WIN32
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#endif

#include <cerrno>
#include <chrono>
#include <future>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "link/LinkResult.h"

namespace pelion {
namespace {

constexpr uint32_t kConnectTimeoutMs = 4000;
constexpr uint32_t kAfterCloseMs = 500;
constexpr uint32_t kKeepAliveIntervalMs = 1000;
constexpr size_t kReceiveChunk = 65536;

// A socket option Asio has no name for, passed to setsockopt as is.
template <int Level, int Name, typename Value>
class RawOption {
  public:
    explicit RawOption(Value value) : value_(value) {}
    template <typename Protocol>
    int level(const Protocol&) const {
        return Level;
    }
    template <typename Protocol>
    int name(const Protocol&) const {
        return Name;
    }
    template <typename Protocol>
    const Value* data(const Protocol&) const {
        return &value_;
    }
    template <typename Protocol>
    size_t size(const Protocol&) const {
        return sizeof(Value);
    }

  private:
    Value value_;
};

#ifdef _WIN32
using TimeoutValue = DWORD;
TimeoutValue ToTimeoutValue(uint32_t milliseconds) {
    return milliseconds;
}
#else
using TimeoutValue = timeval;
TimeoutValue ToTimeoutValue(uint32_t milliseconds) {
    TimeoutValue value{};
    value.tv_sec = static_cast<time_t>(milliseconds / 1000);
    value.tv_usec = static_cast<suseconds_t>(milliseconds % 1000 * 1000);
    return value;
}
#endif

// Send and receive time-outs, no Nagle delay, keep-alive probes after `idleMs` of silence
// every 1000 ms (the native options count in seconds).
asio::error_code SetSocketOptions(asio::ip::tcp::socket& socket, uint32_t idleMs) {
    asio::error_code error;
    socket.set_option(RawOption<SOL_SOCKET, SO_RCVTIMEO, TimeoutValue>(ToTimeoutValue(idleMs)),
                      error);
    if (!error) {
        socket.set_option(RawOption<SOL_SOCKET, SO_SNDTIMEO, TimeoutValue>(ToTimeoutValue(idleMs)),
                          error);
    }
    if (!error) socket.set_option(asio::ip::tcp::no_delay(true), error);
    if (!error) socket.set_option(asio::socket_base::keep_alive(true), error);
    const int idleSeconds = static_cast<int>(idleMs / 1000);
    const int intervalSeconds = static_cast<int>(kKeepAliveIntervalMs / 1000);
#if defined(TCP_KEEPIDLE)
    if (!error) socket.set_option(RawOption<IPPROTO_TCP, TCP_KEEPIDLE, int>(idleSeconds), error);
#elif defined(TCP_KEEPALIVE)
    if (!error) socket.set_option(RawOption<IPPROTO_TCP, TCP_KEEPALIVE, int>(idleSeconds), error);
#endif
#if defined(TCP_KEEPINTVL)
    if (!error) {
        socket.set_option(RawOption<IPPROTO_TCP, TCP_KEEPINTVL, int>(intervalSeconds), error);
    }
#endif
    (void)idleSeconds;
    (void)intervalSeconds;
    return error;
}

}  // namespace

struct CCloneSoftSerialSocket::Impl {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    // Keeps the reception thread's loop alive after the peer closed, so that later writes
    // still run (and fail) instead of waiting for their time-out.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kReceiveChunk);
    // A socket was opened since the last close: the next close ends a connection (or a
    // connection attempt) and owes the radio the wait after it.
    bool held = false;
};

CCloneSoftSerialSocket::CCloneSoftSerialSocket() : impl_(std::make_unique<Impl>()) {
    isNetwork = 1;
}

CCloneSoftSerialSocket::~CCloneSoftSerialSocket() {
    CCloneSoftSerialSocket::Close();
}

int CCloneSoftSerialSocket::Connect(const std::string& address, uint32_t speedOrPort,
                                    std::u16string_view password) {
    Close();
    Impl& impl = *impl_;
    // A connection that failed gets the same settling time as a closed one: its close waits.
    const auto fail = [this](int error) {
        Close();
        return error;
    };

    asio::error_code error;
    impl.socket.open(asio::ip::tcp::v4(), error);
    impl.held = !error;
    if (!error) impl.socket.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::any(), 0), error);
    if (!error) error = SetSocketOptions(impl.socket, sendTimeoutMs);
    if (error) return fail(error.value());

    asio::error_code parseError;
    asio::ip::address_v4 target = asio::ip::make_address_v4(address, parseError);
    if (parseError) target = asio::ip::address_v4();
    // Address 0 is not a radio. Linux would quietly connect it to this machine instead of
    // failing as other systems do.
    if (target.is_unspecified()) return fail(EADDRNOTAVAIL);

    bool connected = false;
    asio::error_code connectError;
    impl.io.restart();
    impl.socket.async_connect(asio::ip::tcp::endpoint(target, static_cast<uint16_t>(speedOrPort)),
                              [&](const asio::error_code& result) {
                                  connected = true;
                                  connectError = result;
                              });
    impl.io.run_for(std::chrono::milliseconds(kConnectTimeoutMs));
    if (!connected) {
        asio::error_code ignored;
        impl.socket.close(ignored);
        impl.io.restart();
        impl.io.run();  // completes the cancelled connect before its handler's state goes away
        return fail(kResultWaitTimeout);
    }
    if (connectError) return fail(connectError.value());

    impl.io.restart();
    impl.work.emplace(impl.io.get_executor());
    asio::post(impl.io, [this] { ReceiveNext(); });
    try {
        impl.thread = std::thread([&impl] { impl.io.run(); });
    } catch (const std::system_error&) {
        impl.work.reset();
        return fail(kResultThreadFailed);
    }
    if (const int result = Authenticate(password); result != kResultSuccess) return fail(result);
    return kResultSuccess;
}

void CCloneSoftSerialSocket::ReceiveNext() {
    Impl& impl = *impl_;
    impl.socket.async_read_some(asio::buffer(impl.buffer),
                                [this](const asio::error_code& error, size_t count) {
                                    Impl& impl = *impl_;
                                    for (size_t i = 0; i < count; ++i)
                                        OnReceiveByte(impl.buffer[i]);
                                    if (!error) {
                                        ReceiveNext();
                                        return;
                                    }
                                    if (error == asio::error::operation_aborted) return;
                                    // The peer closed the connection or it broke: reception ends
                                    // with the socket, and the operation in progress ends by its
                                    // reply time-out or a send error.
                                    asio::error_code ignored;
                                    impl.socket.close(ignored);
                                });
}

bool CCloneSoftSerialSocket::CloseConnection() {
    Impl& impl = *impl_;
    const bool held = impl.held;
    impl.held = false;
    if (impl.thread.joinable()) {
        // The socket belongs to the reception thread while it runs.
        asio::post(impl.io, [&impl] {
            asio::error_code ignored;
            impl.socket.close(ignored);
        });
        impl.work.reset();
        impl.thread.join();
    } else {
        asio::error_code ignored;
        impl.socket.close(ignored);
    }
    return held;
}

int CCloneSoftSerialSocket::Close() {
    // The operations close their link, and so do the worker after them and the destructor; only
    // the close that ends the connection waits, so a command pays the wait once.
    if (CloseConnection()) Pause(kAfterCloseMs);
    return kResultSuccess;
}

int CCloneSoftSerialSocket::Write(const uint8_t* bytes, size_t length) {
    Impl& impl = *impl_;
    if (!impl.thread.joinable()) return ENOTCONN;
    struct PendingSend {
        std::vector<uint8_t> bytes;
        std::promise<int> done;
    };
    // Shared with the send, which may outlive this call when it times out.
    auto send = std::make_shared<PendingSend>();
    send->bytes.assign(bytes, bytes + length);
    std::future<int> done = send->done.get_future();
    asio::post(impl.io, [&impl, send] {
        asio::async_write(
            impl.socket, asio::buffer(send->bytes),
            [send](const asio::error_code& error, size_t) { send->done.set_value(error.value()); });
    });
    if (done.wait_for(std::chrono::milliseconds(sendTimeoutMs)) != std::future_status::ready) {
        return kResultWaitTimeout;
    }
    return done.get();
}

int CCloneSoftSerialSocket::WaitLineQuiet(uint32_t) {
    return kResultSuccess;
}

}  // namespace pelion
