#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "document/CIniData.h"
#include "link/CSerialData.h"
#include "link/ESerialPort.h"
#include "link/FrameAssembler.h"
#include "link/FrameTrace.h"

namespace pelion {

// Progress of an operation: a value with kProgressRange set makes the range 0..(value without
// the flag); any other value is the new position. Called on the worker thread.
using ProgressCallback = std::function<void(uint32_t value)>;
constexpr uint32_t kProgressRange = 0x80000000u;

// The clone protocol over a serial line: frame assembly and receive queue, the connect
// sequence (speed change, password), the reply wait and the five transfer operations. The TCP
// link derives from it and replaces only connecting, closing, writing and the quiet-line wait.
// One object runs one operation on one worker thread; its reception thread only assembles.
class CCloneSoftSerialPort : public ESerialPort {
  public:
    CCloneSoftSerialPort() = default;
    ~CCloneSoftSerialPort() override;

    // --- link ---
    int Close() override;
    // Frame assembler; also records the arrival time of every byte, dropped or not.
    void OnReceiveByte(uint8_t byte) override;
    // Serial: `address` is the device path and `speedOrPort` the bit rate. Unless the rate is
    // 9600 and there is no password, the speed change frame goes out at 9600 first and the
    // port is reopened at the new rate. Then RTS up, DTR down and the password check. Returns
    // 0 or the first error; the link is closed again on error.
    virtual int Connect(const std::string& address, uint32_t speedOrPort,
                        std::u16string_view password);
    // Returns once the input has been quiet for more than `milliseconds`, or after timeoutMs
    // of uninterrupted traffic (the reply wait that follows notices a real fault). Returns 0.
    virtual int WaitLineQuiet(uint32_t milliseconds);

    // --- protocol ---
    // Polls the receive queue every 10 ms until a frame whose command byte is one of `codes`
    // arrives (0) or timeoutMs pass without any frame at all (1460). `collected` receives every
    // frame taken out; `matched` the last matching one (empty until a match).
    int WaitReply(std::initializer_list<uint8_t> codes, std::vector<CSerialData>* collected,
                  CSerialData* matched);
    // Sends the password (ANSI) and reads the verdict: 0 accepted or no password, 86 rejected,
    // 13 any other answer, 1460 no answer, or the send error.
    int Authenticate(std::u16string_view password);
    // Checks received clone text (up to its first zero byte, zero-padded to whole blocks)
    // against an announced length and CRC: 13 length differs, 23 CRC differs, 8 no memory.
    // `target` receives the parsed text even when the CRC differs.
    static int VerifyCloneData(std::string_view text, uint32_t expectedLength, uint32_t expectedCrc,
                               CIniData* target);

    // --- operations (each connects, runs to its end and closes) ---
    // `step` (optional) is the first progress position and is advanced by the positions
    // reported. 20 when the radio's "code" differs from modelCode.
    int ReadInformation(const std::string& address, uint32_t speedOrPort, CIniData& info,
                        uint32_t* step);
    int ReadClone(const std::string& address, uint32_t speedOrPort, std::u16string_view password,
                  CIniData& result);
    // `text`: clone text as ANSI bytes.
    int WriteClone(const std::string& address, uint32_t speedOrPort, std::u16string_view password,
                   std::string_view text);
    int UpdateFirmware(const std::string& address, uint32_t speedOrPort,
                       std::u16string_view password, const std::filesystem::path& path);
    // Tries every serial port in turn; stores the first one whose radio reports modelCode in
    // `port`. 1168 when none does.
    int SearchPort(std::string& port, uint32_t bitRate);

    std::atomic<uint32_t> receiveEnabled{1};  // 0: received bytes are dropped
    uint32_t bitRate = 9600;
    uint32_t isNetwork = 0;
    uint64_t byteTimeUs = 0;  // pacing time per byte; 0 disables pacing
    std::atomic<uint64_t> lastReceiveMs{0};
    std::u16string modelCode;
    ProgressCallback progressCallback;
    // When set (before Connect), every frame sent and every frame received is recorded; for
    // support. The trace must outlive the operation.
    FrameTrace* trace = nullptr;

  protected:
    enum class ControlAnswer { Accepted, Rejected, Other };

    // Serial device paths the port search tries, in the system's order.
    virtual std::vector<std::string> SearchCandidates();

    // FE EE EF, command, payload, FD through Write.
    int SendFrame(uint8_t command, std::string_view payload);
    int SendFrame(uint8_t command, const uint8_t* payload, size_t length);
    // Records frames about to be sent when a trace is set.
    void TraceSent(const uint8_t* bytes, size_t length) const;
    void Report(uint32_t value) const;
    static ControlAnswer ClassifyControlReply(const CSerialData& reply);

  private:
    int ExchangeInformation(CIniData& info, uint32_t& step);
    int ReceiveCloneText(CIniData& result);
    int SendCloneText(std::string_view text);
    int SendFirmwareImage(const std::vector<uint8_t>& image);
    // Sends the group check over `group` and waits for the radio's verdict.
    int CheckGroup(const uint8_t* group, size_t length, ControlAnswer& answer);
    // The sender's side of a group verdict: accepted moves the checked range on, rejected
    // rewinds `next` to the group's first block; rejected and other answers count as failures.
    void ApplyGroupVerdict(ControlAnswer answer, size_t length, size_t& next, size_t& checkStart,
                           int& failures);

    FrameAssembler assembler_;
};

}  // namespace pelion
