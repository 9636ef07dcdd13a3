#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pelion::cli {

// Runs pelion-cli with `args` (args[0] is the program name) and returns the exit code. The
// language table must be loaded by the caller. With `canPrompt` a protected radio's password
// may be asked for on the terminal when --password is absent, and init and firmware ask for
// confirmation there when --yes is absent.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool canPrompt = false);

}  // namespace pelion::cli
