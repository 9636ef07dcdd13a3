/*
 * Numbers the present serial devices by their sorted paths, so number n is the n-th path. DeviceOf
 * and NumberOf map each way, giving nothing or 0 for anything absent. The free functions apply
 * these mappings to ConnectionSettings.
 */
#include "session/SerialPortNumbering.h"

#include <algorithm>

#include "link/SerialPortList.h"

namespace pelion {

SerialPortNumbering::SerialPortNumbering(std::vector<std::string> devices)
    : devices_(std::move(devices)) {
    // Sorting and dropping duplicates makes the numbering stable: {"/dev/ttyUSB1", "/dev/ttyS0",
    // "/dev/ttyUSB1"} gives 1 for /dev/ttyS0 and 2 for /dev/ttyUSB1.
    std::sort(devices_.begin(), devices_.end());
    devices_.erase(std::unique(devices_.begin(), devices_.end()), devices_.end());
}

SerialPortNumbering SerialPortNumbering::Present() {
    return SerialPortNumbering(ListSerialPorts());
}

std::optional<std::string> SerialPortNumbering::DeviceOf(uint32_t number) const {
    // Numbers are 1-based, so 0 never selects a device.
    if (number < 1 || number > devices_.size()) return std::nullopt;
    return devices_[number - 1];
}

uint32_t SerialPortNumbering::NumberOf(std::string_view device) const {
    const auto found = std::find(devices_.begin(), devices_.end(), device);
    return found == devices_.end() ? 0 : static_cast<uint32_t>(found - devices_.begin()) + 1;
}

void ReconcileComPort(ConnectionSettings& settings, const SerialPortNumbering& ports) {
    // A stored path always wins: its number becomes 0 when the device is absent, but the path is
    // kept.
    if (!settings.comPort.empty()) {
        settings.comPortNumber = ports.NumberOf(settings.comPort);
    } else if (const std::optional<std::string> device = ports.DeviceOf(settings.comPortNumber)) {
        settings.comPort = *device;
    }
}

bool ChooseComPort(ConnectionSettings& settings, const SerialPortNumbering& ports,
                   uint32_t number) {
    const std::optional<std::string> device = ports.DeviceOf(number);
    if (!device) return false;
    settings.comPort = *device;
    settings.comPortNumber = number;
    settings.tcpEnable = false;
    return true;
}

void ChooseComDevice(ConnectionSettings& settings, const SerialPortNumbering& ports,
                     std::string device) {
    // The number is taken before `device` is moved into the settings.
    settings.comPortNumber = ports.NumberOf(device);
    settings.comPort = std::move(device);
    settings.tcpEnable = false;
}

}  // namespace pelion
