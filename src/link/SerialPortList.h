#pragma once

#include <string>
#include <vector>

namespace pelion {

// Device paths of the serial ports present, in the system's enumeration order; empty when the
// list cannot be obtained.
std::vector<std::string> ListSerialPorts();

}  // namespace pelion
