#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliApp.h"

namespace pelion::cli::test {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs pelion-cli in-process with `args` (without the program name).
inline CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "pelion-cli");
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace pelion::cli::test
