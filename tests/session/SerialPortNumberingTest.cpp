/*
 * Checks how serial device paths map to port numbers and how stored connection settings are
 * brought into line with that numbering. One shared numbering serves every test. The expectations
 * show reconciling keeping a stored device and updating its number, and choosing a port by number
 * or by device turning TCP off.
 */
#include "session/SerialPortNumbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelion {
namespace {

// Sorted with the repeated ttyS0 dropped, this numbers ttyS0 as 1, ttyUSB0 as 2 and ttyUSB1 as 3.
const SerialPortNumbering kPorts({"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS0"});

TEST(SerialPortNumbering, NumbersFollowThePaths) {
    EXPECT_EQ(kPorts.Devices(),
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(kPorts.DeviceOf(2), "/dev/ttyUSB0");
    // Numbers start at 1, so 0 and anything past the three devices give no device.
    EXPECT_EQ(kPorts.DeviceOf(0), std::nullopt);
    EXPECT_EQ(kPorts.DeviceOf(4), std::nullopt);
    EXPECT_EQ(kPorts.NumberOf("/dev/ttyUSB1"), 3u);
    // A device outside the list gets number 0.
    EXPECT_EQ(kPorts.NumberOf("/dev/pts/7"), 0u);
}

struct ReconcileCase {
    const char* name;
    uint32_t storedNumber;
    std::string storedDevice;
    uint32_t number;
    std::string device;
};

// The stored device is the truth; a stored number alone (older settings) picks its device.
TEST(SerialPortNumbering, ReconcileKeepsTheStoredDevice) {
    const std::vector<ReconcileCase> cases = {
        {"device moved to another number", 1, "/dev/ttyUSB1", 3, "/dev/ttyUSB1"},
        {"device gone", 2, "/dev/ttyACM0", 0, "/dev/ttyACM0"},
        {"pseudo-terminal typed by hand", 0, "/dev/pts/3", 0, "/dev/pts/3"},
        {"number only", 2, "", 2, "/dev/ttyUSB0"},
        {"number without device", 7, "", 7, ""},
    };
    for (const ReconcileCase& c : cases) {
        ConnectionSettings settings;
        settings.comPortNumber = c.storedNumber;
        settings.comPort = c.storedDevice;
        ReconcileComPort(settings, kPorts);
        EXPECT_EQ(settings.comPortNumber, c.number) << c.name;
        EXPECT_EQ(settings.comPort, c.device) << c.name;
    }
}

TEST(SerialPortNumbering, ChoosingAPortSwitchesTcpOff) {
    ConnectionSettings settings;
    settings.tcpEnable = true;
    // 4 is past the last device, so the choice is refused and the settings keep TCP on.
    EXPECT_FALSE(ChooseComPort(settings, kPorts, 4));
    EXPECT_TRUE(settings.tcpEnable);
    EXPECT_TRUE(ChooseComPort(settings, kPorts, 1));
    EXPECT_EQ(settings.comPort, "/dev/ttyS0");
    EXPECT_FALSE(settings.tcpEnable);

    settings.tcpEnable = true;
    ChooseComDevice(settings, kPorts, "/dev/ttyUSB0");
    EXPECT_EQ(settings.comPortNumber, 2u);
    EXPECT_FALSE(settings.tcpEnable);
    // A path outside the list is still taken as the device, with number 0.
    ChooseComDevice(settings, kPorts, "/dev/pts/9");
    EXPECT_EQ(settings.comPortNumber, 0u);
    EXPECT_EQ(settings.comPort, "/dev/pts/9");
}

}  // namespace
}  // namespace pelion
