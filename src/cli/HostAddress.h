#pragma once

#include <string>

namespace pelion::cli {

// The dotted IPv4 address of `host` (a name such as "localhost" or a dotted address), the first
// the system's resolver gives. False with the resolver's reason in `error` when there is none.
bool ResolveIpv4(const std::string& host, std::string& address, std::string& error);

}  // namespace pelion::cli
