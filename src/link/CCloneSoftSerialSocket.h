#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "link/CCloneSoftSerialPort.h"

namespace pelion {

// The clone protocol over a TCP connection to a radio or its gateway. Frame assembly,
// protocol and operations are those of the serial link; only connecting, closing, writing and
// the quiet-line wait differ. Pacing never applies (byteTimeUs stays 0).
class CCloneSoftSerialSocket : public CCloneSoftSerialPort {
  public:
    CCloneSoftSerialSocket();
    ~CCloneSoftSerialSocket() override;

    // `address`: dotted IPv4 text (anything else means address 0, which is refused with
    // EADDRNOTAVAIL); `speedOrPort`: the TCP port. Connects within 4000 ms (else 258),
    // starts reception and checks the password. Results: 0, an errno value (ECONNREFUSED …),
    // 258, 1 (no reception thread) or the password check's result; closed again on error.
    int Connect(const std::string& address, uint32_t speedOrPort,
                std::u16string_view password) override;
    // Ends reception and closes the socket. When that ended a connection or a connection
    // attempt, waits 500 ms so that the radio sees it gone before the next one; a close of a
    // closed link does not wait. Returns 0.
    int Close() override;
    // 0, the errno of the send, or 258 when the bytes are not sent within sendTimeoutMs.
    int Write(const uint8_t* bytes, size_t length) override;
    // Returns 0 at once: TCP has no line to listen to.
    int WaitLineQuiet(uint32_t milliseconds) override;

    // Milliseconds: socket send and receive time-outs, keep-alive idle time and the limit of
    // one Write.
    uint32_t sendTimeoutMs = 30000;

  private:
    struct Impl;

    void ReceiveNext();
    // True when there was a connection (or an attempt) to end.
    bool CloseConnection();

    std::unique_ptr<Impl> impl_;
};

}  // namespace pelion
