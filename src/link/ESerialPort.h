#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace pelion {

// A serial device with its own reception thread, which hands every received byte, in order, to
// OnReceiveByte. `device` is a device path (/dev/ttyUSB0, or a pseudo-terminal in tests).
// Results are 0 or an errno value (ENOENT = 2 for a missing device).
class ESerialPort {
  public:
    ESerialPort() = default;
    virtual ~ESerialPort();
    ESerialPort(const ESerialPort&) = delete;
    ESerialPort& operator=(const ESerialPort&) = delete;

    // OpenDevice, then raw line settings: byteSize 5..8; parity 0 none, 1 odd, 2 even;
    // stopBits 0 one, 2 two. Any failure closes the device again.
    virtual int OpenPort(const std::string& device, uint32_t bitRate, int byteSize, int parity,
                         int stopBits);
    // Opens the device for exclusive use and starts reception. A device held by another
    // program is tried 100 times, 100 ms apart, before EBUSY is returned. 1: no thread.
    virtual int OpenDevice(const std::string& device);
    // Stops reception and closes the device; harmless when already closed. Returns 0.
    virtual int Close();
    // 0 when every byte went out; 1460 when earlier output did not drain within timeoutMs or
    // the device accepted nothing for 3000 ms; otherwise the errno of the write.
    virtual int Write(const uint8_t* bytes, size_t length);
    // Called on the reception thread only.
    virtual void OnReceiveByte(uint8_t byte);

    // Milliseconds; the limit for draining earlier output in Write and, for the protocol, the
    // reply inactivity limit.
    std::atomic<uint32_t> timeoutMs{4000};
    // The fixed settling waits of the link and its operations go through here, never the
    // polling or pacing sleeps; tests record them instead of sleeping.
    std::function<void(uint32_t milliseconds)> pause;

  protected:
    enum class ModemLine { Rts, Dtr };

    bool IsOpen() const { return device_ >= 0; }
    // Bytes waiting in the driver's input queue; -1 when the query fails.
    int InputQueueCount() const;
    // Failures are ignored: many adapters and every pseudo-terminal refuse modem lines.
    void SetModemLine(ModemLine line, bool raised);
    void Pause(uint32_t milliseconds);

  private:
    void ReceptionLoop(int device, int stop);

    int device_ = -1;
    int stopRead_ = -1;  // readable once Close asks the reception thread to end
    int stopWrite_ = -1;
    std::thread thread_;
};

}  // namespace pelion
