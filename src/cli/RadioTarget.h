#pragma once

#include <string>

#include "link/ConnectionSettings.h"

// Which radio a command talks to, from the command line or a fleet's radio list.
namespace pelion::cli {

struct RadioTarget {
    ConnectionSettings settings;
    // The radio as the user gave it: "HOST:PORT (ADDRESS)" or the serial device.
    std::string display;
    // The radio in a form fit for a file name (RadioBackupName): "ADDRESS_PORT" or the serial
    // device's name.
    std::string fileName;
};

enum class TargetError { None, BadPort, HostNotFound };

// The failure of a target: which, and the text it names (the port text, or the host with the
// resolver's reason).
struct TargetProblem {
    TargetError error = TargetError::None;
    std::u16string message;  // formatted, for the user
};

// A serial device at `baud`.
RadioTarget SerialTarget(const std::string& device, uint32_t baud);

// "HOST[:PORT]" over TCP: the port must be 1..65535 (default 41000); a host name is resolved
// here, as the link takes a dotted IPv4 address.
TargetProblem TcpTarget(const std::string& hostAndPort, RadioTarget& target);

}  // namespace pelion::cli
