#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/ConnectionSettings.h"

namespace pelion {

// The COM port numbers of the user interface on a system whose serial ports are device paths:
// the serial devices present take the numbers 1, 2, 3, … in the order of their paths. The
// device path is what is stored and opened; the number is only how menus, dialogs and messages
// show it, recomputed whenever the ports are listed, so that a radio plugged into another
// socket never silently changes which device is used.
class SerialPortNumbering {
  public:
    explicit SerialPortNumbering(std::vector<std::string> devices);
    // The devices present now (the system's serial port list).
    static SerialPortNumbering Present();

    const std::vector<std::string>& Devices() const { return devices_; }
    // The device of a number, or nothing when no present device has it.
    std::optional<std::string> DeviceOf(uint32_t number) const;
    // The number of a device, or 0 when it is not present (a pseudo-terminal typed by hand, a
    // device unplugged since).
    uint32_t NumberOf(std::string_view device) const;

  private:
    std::vector<std::string> devices_;  // sorted by path
};

// After loading stored settings: a stored device keeps its place and its number is recomputed;
// without a stored device the stored number chooses one (settings of an older version).
void ReconcileComPort(ConnectionSettings& settings, const SerialPortNumbering& ports);

// Chooses the device of `number` (COM1…COM4, More… with a number) and switches TCP off. False,
// with the settings unchanged, when no device has that number.
bool ChooseComPort(ConnectionSettings& settings, const SerialPortNumbering& ports, uint32_t number);

// Chooses a device by its path (More… with a path typed by hand, or the port a search found)
// and switches TCP off.
void ChooseComDevice(ConnectionSettings& settings, const SerialPortNumbering& ports,
                     std::string device);

}  // namespace pelion
