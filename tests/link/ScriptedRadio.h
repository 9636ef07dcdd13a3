#pragma once

// A small scripted radio for the link tests: it answers the PC's frames over a loopback TCP
// connection or the master side of a pseudo-terminal, with knobs for the faults the tests need,
// and records everything it received.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pelion::linktest {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);
// FE EF EE command payload FD: a frame from the radio to the PC.
Bytes RadioFrame(uint8_t command, std::string_view payload = {});
// Clone text of ASCII lines: four hex digits per character, CR LF after each line.
std::string HexLines(const std::vector<std::string>& lines);

struct ReceivedFrame {
    Bytes bytes;
    uint32_t bitRate = 0;  // line speed when the frame ended (pseudo-terminal), 0 on TCP

    uint8_t Command() const { return bytes.size() > 3 ? bytes[3] : 0; }
    uint8_t SubCode() const { return bytes.size() > 4 ? bytes[4] : 0; }
    bool IsControl(uint8_t subCode) const { return Command() == 0xE8 && SubCode() == subCode; }
    // Bytes from `offset` up to, not including, the final FD.
    std::string Payload(size_t offset) const;
};

// One connection as the radio sees it.
class FdChannel {
  public:
    FdChannel(int fd, bool pseudoTerminal, const std::atomic<bool>& stop);
    // The next frame (FE … FD, any addresses; block frames are taken by their fixed length,
    // as firmware blocks carry FE and FD). Nothing on time-out (< 0: none), end of the
    // connection or stop.
    std::optional<ReceivedFrame> NextFrame(int timeoutMs = -1);
    void Send(const Bytes& bytes);
    bool Closed() const { return closed_; }

  private:
    void Feed(uint8_t byte);
    uint32_t LineSpeed() const;

    int fd_;
    bool pseudoTerminal_;
    const std::atomic<bool>& stop_;
    bool closed_ = false;
    bool inFrame_ = false;
    Bytes current_;
    std::deque<ReceivedFrame> frames_;
};

enum class Verdict { Accept, Reject, Other };

struct RadioScript {
    std::vector<std::string> infoLines = {"code=KT7140#31", "model=T31", "ver=1.02", "bt_ver=3.4",
                                          "auth=0"};
    bool answerInfo = true;
    std::string password;                 // expected password; a different one is rejected
    std::optional<Bytes> passwordAnswer;  // replaces the verdict frame
    // Verdict on the n-th group check (0-based) of a write or firmware update.
    std::function<Verdict(size_t index)> groupVerdict;
    std::string resultStatus = "00000000";  // payload of WriteResult / FirmwareResult
    // Clone read: the clone text the radio sends, in groups of readGroupBlocks blocks.
    std::string readText;
    size_t readGroupBlocks = 20;
    int badReadGroups = 0;  // this many group checks carry a wrong CRC
    bool badEndCrc = false;
    std::string shortGroupField;  // when set, replaces the field of the first group check
    uint8_t dropOn = 0;           // command on which the radio closes the connection
};

struct GroupCheckRecord {
    uint32_t announcedLength;
    uint32_t announcedCrc;
    uint32_t receivedLength;  // bytes of the blocks received since the previous check
    uint32_t receivedCrc;
};

struct TransferEndRecord {
    uint32_t announcedLength;
    uint32_t announcedCrc;
    Bytes image;  // the accepted groups, in order
};

class FakeRadio {
  public:
    explicit FakeRadio(RadioScript script) : script_(std::move(script)) {}

    // Answers frames until the channel closes or stops.
    void Serve(FdChannel& channel);

    std::vector<ReceivedFrame> Frames() const;
    std::vector<GroupCheckRecord> GroupChecks() const;
    std::optional<TransferEndRecord> TransferEnd() const;
    // Verdicts the PC sent on the radio's group checks during a read (true = accepted).
    std::vector<bool> ReadVerdicts() const;

  private:
    void Record(const ReceivedFrame& frame);
    void ReceiveTransfer(FdChannel& channel, uint8_t blockCommand, uint8_t resultCommand);
    void SendClone(FdChannel& channel);

    RadioScript script_;
    mutable std::mutex lock_;
    std::vector<ReceivedFrame> frames_;
    std::vector<GroupCheckRecord> groupChecks_;
    std::optional<TransferEndRecord> end_;
    std::vector<bool> readVerdicts_;
};

// A radio listening on 127.0.0.1 at an ephemeral port; serves one connection after another.
class TcpRadio {
  public:
    explicit TcpRadio(RadioScript script = {});
    ~TcpRadio();
    uint16_t Port() const { return port_; }
    FakeRadio& Radio() { return radio_; }

  private:
    FakeRadio radio_;
    std::atomic<bool> stop_{false};
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

// A pseudo-terminal pair: the link opens DevicePath(), the test holds the master side.
class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    const std::string& DevicePath() const { return path_; }
    int Master() const { return master_; }

  private:
    int master_ = -1;
    std::string path_;
};

// A radio on the master side of a pseudo-terminal.
class PtyRadio {
  public:
    explicit PtyRadio(RadioScript script = {});
    ~PtyRadio();
    const std::string& DevicePath() const { return pty_.DevicePath(); }
    FakeRadio& Radio() { return radio_; }

  private:
    PtyPair pty_;
    FakeRadio radio_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A loopback port nothing listens on.
uint16_t UnusedPort();

}  // namespace pelion::linktest
