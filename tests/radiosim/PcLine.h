#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/CIniData.h"

// A deliberately small PC side for driving the simulated radio: raw frames over a loopback TCP
// connection or a pseudo-terminal slave, and the few exchanges the tests need, written from the
// protocol rather than taken from the link layer.
namespace radiosim_test {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

constexpr auto kReplyTimeout = 3000ms;
// How long the tests listen to conclude that the radio stays silent.
constexpr auto kSilence = 300ms;

// FE EE EF command payload FD.
Bytes PcFrame(uint8_t command, std::string_view payload = {});
Bytes PcFrame(uint8_t command, const Bytes& payload);
// A start frame with the model tag.
Bytes StartFrame(uint8_t command);
Bytes ControlAnswer(bool accepted);
std::string_view PayloadText(const Bytes& frame);  // bytes 4 .. n-2
Bytes Padded(std::string_view text);

class PcLine {
  public:
    static std::unique_ptr<PcLine> ConnectTcp(uint16_t port);
    // Opens the slave in raw mode, as a serial port driver would.
    static std::unique_ptr<PcLine> OpenSerial(const std::string& device);
    ~PcLine();
    PcLine(const PcLine&) = delete;
    PcLine& operator=(const PcLine&) = delete;

    void Send(const Bytes& bytes);
    // The next frame addressed to the PC (FE EF EE ... FD), assembled the way the PC's link
    // does; nothing when none came within `timeout` or the line closed.
    std::optional<Bytes> Next(std::chrono::milliseconds timeout = kReplyTimeout);
    // Drains the line until the radio closes it; false when it stays open for `timeout`.
    bool WaitClosed(std::chrono::milliseconds timeout = kReplyTimeout);

    const Bytes& Raw() const { return raw_; }          // every byte received so far
    unsigned Discarded() const { return discarded_; }  // complete frames not for the PC

  private:
    explicit PcLine(int fd) : fd_(fd) {}
    // Reads what is there within `timeout`; false on timeout or end of the line.
    bool Pump(std::chrono::milliseconds timeout);

    int fd_ = -1;
    bool socket_ = false;
    bool closed_ = false;
    Bytes assembling_;
    Bytes raw_;
    std::deque<Bytes> frames_;
    unsigned discarded_ = 0;
};

// --- Exchanges ---

pelion::CIniData ReadInfo(PcLine& line);
// E8 02 password; true when the radio answered E8 00 E8 00.
std::optional<bool> CheckPassword(PcLine& line, std::string_view password);

struct ReadResult {
    bool ended = false;                    // the end frame came
    std::string text;                      // the accepted groups' bytes, zero padding included
    std::vector<uint32_t> blocksPerCheck;  // blocks received before each group check
    std::vector<uint32_t> checkLengths;    // lengths the group checks announced
    std::vector<bool> checkCrcOk;          // whether each announced CRC matched
    uint32_t endLength = 0;
    uint32_t endCrc = 0;
    bool blocksAreFull = true;  // every block carried 160 bytes
};
// Reads, accepting every group whose CRC matches and rejecting the others.
ReadResult ReadClone(PcLine& line);

struct TransferResult {
    std::vector<uint8_t> answers;    // result byte of each group check answer (00, 01, ...)
    std::optional<uint32_t> status;  // the result frame's status; nothing when none came
};
struct TransferFaults {
    std::set<unsigned> corruptChecks;     // group check ordinals sent with a wrong CRC
    std::optional<std::string> endField;  // replaces the end frame's field
};
// Write (E3/E4/E5/E6, 20 blocks a group) or firmware (D0/D1/D2/D3, 100 blocks a group) of
// `data`, padded; a rejected group is sent again, six failures in a row end it.
TransferResult WriteClone(PcLine& line, std::string_view data, TransferFaults faults = {});
TransferResult UpdateFirmware(PcLine& line, const Bytes& image, TransferFaults faults = {});

// Polls `condition` until it holds or `timeout` passes.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 3000ms);

}  // namespace radiosim_test
