#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pelion::cli {

// Runs pelion-cli with `args` (args[0] is the program name) and returns the exit code. The
// language table must be loaded by the caller.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pelion::cli
