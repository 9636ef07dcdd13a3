/*
 * Checks the TCP link against a refused connection, address text that does not parse, a connect
 * that stalls, a scripted radio that answers and one that drops the connection. The checks use the
 * pause log and steady-clock timings. FullListener makes a connect stall by filling a loopback
 * listener's accept queue before the link tries it.
 */
#include "link/CCloneSoftSerialSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "ScriptedRadio.h"

namespace pelion {
namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(TcpLink, RefusedConnectionReturnsTheSystemErrorAndSettles) {
    CCloneSoftSerialSocket link;
    const auto log = linktest::Instrument(link);
    // UnusedPort gives a loopback port with no listener, so Connect returns the system's
    // ECONNREFUSED, and later writes report ENOTCONN.
    EXPECT_EQ(link.Connect("127.0.0.1", linktest::UnusedPort(), u""), ECONNREFUSED);
    // One settling wait: the close of the failed attempt. The close before it found nothing
    // open.
    EXPECT_EQ(log->pauses, (std::vector<uint32_t>{500}));
    EXPECT_EQ(link.Write(reinterpret_cast<const uint8_t*>("x"), 1), ENOTCONN);
}

TEST(TcpLink, TextThatIsNotAnAddressMeansAddressZeroAndFails) {
    // A host name, an empty string, a three-part address and the all-zero address all give
    // EADDRNOTAVAIL; a fresh link for each keeps the cases apart.
    for (const char* address : {"radio.local", "", "192.168.1", "0.0.0.0"}) {
        CCloneSoftSerialSocket link;
        linktest::Instrument(link);
        EXPECT_EQ(link.Connect(address, 41000, u""), EADDRNOTAVAIL) << address;
    }
}

// A listener whose accept queue is full drops further connection requests, so a connect
// to it neither succeeds nor fails.
class FullListener {
  public:
    FullListener() {
        // Binds port 0 so the system picks a free port, which getsockname reads back; the listen
        // backlog is 0.
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address_;
        bind(listener_, reinterpret_cast<sockaddr*>(&address_), size);
        listen(listener_, 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address_), &size);
        // Opens up to 16 non-blocking clients. The first whose connect is not writable within 300
        // ms shows that the queue is full. The clients stay open until destruction, so the queue
        // stays full.
        for (int i = 0; i < 16; ++i) {
            const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            clients_.push_back(client);
            connect(client, reinterpret_cast<sockaddr*>(&address_), sizeof address_);
            pollfd entry{client, POLLOUT, 0};
            if (poll(&entry, 1, 300) == 0) {
                full_ = true;
                break;
            }
        }
    }
    ~FullListener() {
        for (const int client : clients_)
            close(client);
        close(listener_);
    }
    bool Full() const { return full_; }
    uint16_t Port() const { return ntohs(address_.sin_port); }

  private:
    int listener_ = -1;
    sockaddr_in address_{};
    std::vector<int> clients_;
    bool full_ = false;
};

TEST(TcpLink, ConnectGivesUpAfterFourSeconds) {
    FullListener listener;
    ASSERT_TRUE(listener.Full());
    CCloneSoftSerialSocket link;
    linktest::Instrument(link);
    const auto start = Clock::now();
    // The connect neither completes nor fails, so Connect must give up with 258 after about four
    // seconds; 15000 ms is only an upper guard.
    EXPECT_EQ(link.Connect("127.0.0.1", listener.Port(), u""), 258);
    EXPECT_GE(MillisecondsSince(start), 3900);
    EXPECT_LT(MillisecondsSince(start), 15000);
}

TEST(TcpLink, QuietLineWaitReturnsAtOnceAndCloseIsRepeatable) {
    linktest::TcpRadio radio;
    CCloneSoftSerialSocket link;
    const auto log = linktest::Instrument(link);
    // isNetwork is set before any connection is made.
    EXPECT_EQ(link.isNetwork, 1u);
    ASSERT_EQ(link.Connect("127.0.0.1", radio.Port(), u""), 0);
    const auto start = Clock::now();
    // A socket has no line to drain, so even a 10000 ms quiet wait returns long before that.
    EXPECT_EQ(link.WaitLineQuiet(10000), 0);
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_EQ(link.byteTimeUs, 0u);
    EXPECT_EQ(link.Close(), 0);
    EXPECT_EQ(link.Close(), 0);
    // Only the close that ended the connection waited.
    EXPECT_EQ(log->pauses, (std::vector<uint32_t>{500}));
}

TEST(TcpLink, PeerClosingEndsReceptionAndLaterWritesFail) {
    linktest::RadioScript script;
    // The radio closes the connection when it receives command E0, which the first request
    // carries.
    script.dropOn = 0xE0;
    linktest::TcpRadio radio(script);
    CCloneSoftSerialSocket link;
    linktest::Instrument(link);
    ASSERT_EQ(link.Connect("127.0.0.1", radio.Port(), u""), 0);
    const linktest::Bytes request = {0xFE, 0xEE, 0xEF, 0xE0, 'O', 'R',
                                     'B',  'E',  'X',  '-',  '2', 0xFD};
    ASSERT_EQ(link.Write(request.data(), request.size()), 0);

    const auto start = Clock::now();
    int result = 0;
    // Writes every 20 ms for up to 5 s until one fails; the failure must come from the departed
    // peer, not from the 258 time-out.
    while (result == 0 && MillisecondsSince(start) < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = link.Write(request.data(), request.size());
    }
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 258) << "a write after the peer left fails at once";
}

}  // namespace
}  // namespace pelion
