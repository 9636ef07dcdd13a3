#pragma once

namespace CLI {
class App;
}

namespace pelion::cli {

struct CliContext;

// The commands that talk to a radio: info, read, write, init, firmware, search. Each runs the
// radio's information step first, as the program's own commands do.
void RegisterRadioCommands(CLI::App& app, const CliContext& context, int& exitCode);

}  // namespace pelion::cli
