#pragma once

namespace CLI {
class App;
}

namespace pelion::cli {

struct CliContext;

// `fleet write TEMPLATE RADIOS` and `fleet read RADIOS DIR`: many radios in one command, side by
// side, with one receipt per radio.
void RegisterFleetCommands(CLI::App& app, const CliContext& context, int& exitCode);

}  // namespace pelion::cli
