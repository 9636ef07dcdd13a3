#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/FrameTrace.h"
#include "radiosim/RadioConfiguration.h"
#include "radiosim/RadioOptions.h"

namespace pelion::radiosim {

// One burst the radio sends: after `delayMs`, the pieces in order (each a frame, or a run of
// stray bytes), then, with `disconnect`, the end of the connection.
struct RadioSend {
    unsigned delayMs = 0;
    std::vector<std::vector<uint8_t>> pieces;
    bool disconnect = false;
};

// The radio's side of the clone block protocol, independent of the line it runs on: bytes from
// the PC go in, the radio's answers come out. One session at a time (a TCP connection, or the
// serial line while the PC holds it open); what the radio holds and its statistics outlive
// sessions. Thread-safe: the serving thread feeds it while tests read its statistics.
//
// What it answers:
//   E0                      E1 with the information text
//   E2                      the configuration as blocks, a group check after every 20 blocks
//                           and after the last, each awaiting the PC's E8 00 E8 00 (next group)
//                           or E8 00 E8 01 (same group again); then E5 with length and CRC
//   E3 / D0                 nothing; blocks (E4 / D1) follow, closed by group checks that are
//                           answered E8 00 E8 00 or E8 00 E8 01 (the group's bytes are dropped)
//   E5 / D2                 E6 / D3 with "%08X" status: 0, 1 when the end check fails, or the
//                           fault plan's status
//   E8 01 "%08X"            nothing; the new bit rate is recorded
//   E8 02 password          E8 00 E8 00 when it matches (or no password is set), else E8 00 E8 01
// Start frames must carry the model tag. With a password set, E2, E3 and D0 are ignored until a
// password check of the same session passed.
class RadioEngine {
  public:
    using LogFunction = std::function<void(const std::string&)>;

    RadioEngine(const RadioIdentity& identity, std::u16string_view password,
                RadioConfiguration initial, FaultPlan faults, FrameTrace* trace = nullptr,
                LogFunction log = {});

    // Bytes from the PC, in arrival order. After a send that ends the connection the rest of
    // `bytes` is dropped.
    std::vector<RadioSend> Receive(std::span<const uint8_t> bytes);
    // A session begins or ends: the half-received frame, the transfer and the password check
    // are forgotten.
    void Connected();
    void Disconnected();

    RadioStats Stats() const;
    // The padded bytes of the last firmware image answered with status 0.
    std::vector<uint8_t> FirmwareImage() const;
    void SetFaults(FaultPlan faults);

  private:
    enum class Mode { Idle, Reading, Writing, Firmware };
    enum class Verdict { Accepted, Rejected, Odd };

    bool Assemble(uint8_t byte);
    void HandleFrame(std::vector<RadioSend>& sends);
    bool StartAllowed(std::span<const uint8_t> payload, const char* what);
    void HandleControl(std::span<const uint8_t> payload, std::vector<RadioSend>& sends);
    void HandleReadAnswer(std::span<const uint8_t> payload, std::vector<RadioSend>& sends);
    void StartRead(std::vector<RadioSend>& sends);
    void SendReadGroup(std::vector<RadioSend>& sends);
    void SendReadEnd(std::vector<RadioSend>& sends);
    void StartReceiving(Mode mode);
    void ReceiveBlock(Mode mode, std::span<const uint8_t> payload, std::vector<RadioSend>& sends);
    void CheckGroup(std::span<const uint8_t> field, std::vector<RadioSend>& sends);
    // The end field names the length and CRC of everything accepted, and no group is open.
    bool TransferEndMatches(std::span<const uint8_t> field) const;
    void FinishWrite(std::span<const uint8_t> field, std::vector<RadioSend>& sends);
    void FinishFirmware(std::span<const uint8_t> field, std::vector<RadioSend>& sends);
    // Counts a block going either way; true when the fault plan ends the connection now.
    bool CountBlock();
    void Drop(RadioSend send, std::vector<RadioSend>& sends);
    void ResetSession();
    void ResetTransfer();
    void Ignore();
    // An answer with the fault plan's delay and the stray bytes and frames it puts before one.
    RadioSend Answer(std::vector<std::vector<uint8_t>> frames);
    void Reply(std::vector<uint8_t> frame, std::vector<RadioSend>& sends);
    void Log(const std::string& line) const;

    mutable std::mutex mutex_;
    const std::string passwordBytes_;  // in the ANSI code page, as the PC sends it
    const bool passwordSet_;
    const std::string infoText_;
    const RadioConfiguration initial_;
    RadioConfiguration current_;
    FaultPlan faults_;
    FrameTrace* const trace_;
    const LogFunction log_;

    std::vector<uint8_t> frame_;  // the frame being assembled

    // Session.
    bool authenticated_ = false;
    Mode mode_ = Mode::Idle;
    unsigned checkOrdinal_ = 0;  // group checks of the current transfer
    unsigned blocksThisTransfer_ = 0;
    std::string readText_;  // padded clone text of the current read
    size_t readGroupStart_ = 0;
    size_t readGroupLength_ = 0;
    std::vector<uint8_t> group_;     // bytes since the last group check
    std::vector<uint8_t> received_;  // bytes of the accepted groups

    // Lifetime.
    unsigned groupChecksSeen_ = 0;
    std::vector<uint8_t> firmwareImage_;
    RadioStats stats_;  // all but the configuration, which Stats() takes from current_
};

}  // namespace pelion::radiosim
