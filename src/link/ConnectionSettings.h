#pragma once

#include <cstdint>
#include <string>

namespace pelion {

// How the radio commands reach the radio: a serial device or a TCP address. The GUI keeps one
// in its store ("Global"), the command-line tool fills one from its options, and the link
// command's worker reads it when it starts.
struct ConnectionSettings {
    static constexpr uint32_t kDefaultComSpeed = 38400;  // 9600, 38400 or 115200
    static constexpr uint32_t kDefaultTcpPort = 41000;

    // The COM port number the GUI offers (1..256) and the serial device it stands for; the link
    // opens the device.
    uint32_t comPortNumber = 1;
    std::string comPort;
    uint32_t comSpeed = kDefaultComSpeed;
    std::u16string tcpAddress;  // dotted IPv4 text or empty
    uint32_t tcpPort = kDefaultTcpPort;
    bool tcpEnable = false;  // true: TCP link, false: serial link
    // Never stored. Cleared before every command; set from the password prompt of the
    // information step.
    std::u16string password;
};

}  // namespace pelion
