#include "cli/CliApp.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "cli/RadioCommands.h"

namespace pelion::cli {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool canPrompt) {
    CliContext context{out, err, canPrompt};
    CLI::App app{"Pelion #31 programming software: settings files, ID lists and radios",
                 "pelion-cli"};
    app.require_subcommand(1);
    app.fallthrough(false);

    int exitCode = kExitOk;
    RegisterFileCommands(app, context, exitCode);
    RegisterRadioCommands(app, context, exitCode);

    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::ParseError& error) {
        context.Error(error.what());
        err << "Run with --help for usage.\n";
        return kExitUsage;
    }
    return exitCode;
}

}  // namespace pelion::cli
