#pragma once

namespace CLI {
class App;
}

namespace pelion::cli {

struct CliContext;

// The commands that work on settings files, the setting keys and ID-list CSV files: new, check,
// convert, get, set, keys, lines, idlist export, idlist import. A command's callback stores its
// exit code.
void RegisterFileCommands(CLI::App& app, const CliContext& context, int& exitCode);

}  // namespace pelion::cli
