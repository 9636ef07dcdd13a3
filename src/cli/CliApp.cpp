/*
 * Builds the pelion-cli parser, lets each command group register its subcommands, parses the
 * arguments and returns the code the chosen command stored. Every register function gets the same
 * exitCode by reference, and the callback of the subcommand that runs during parse writes it, so
 * it is read only after parse returns. Help, version and parse errors become exit codes here
 * instead.
 */
#include "cli/CliApp.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "cli/FleetCommands.h"
#include "cli/RadioCommands.h"
#include "cli/ReportCommand.h"

namespace pelion::cli {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool canPrompt) {
    CliContext context{out, err, canPrompt};
    CLI::App app{"Pelion #31 programming software: settings files, ID lists and radios",
                 "pelion-cli"};
    // Exactly one subcommand must be named; none or an unknown one makes parse throw a ParseError,
    // which ends in kExitUsage.
    app.require_subcommand(1);
    app.fallthrough(false);
    app.set_version_flag("--version", std::string("pelion-cli ") + PELION_PROGRAM_VERSION,
                         "print the program's name and version");

    // Stays kExitOk when no command callback writes it.
    int exitCode = kExitOk;
    RegisterFileCommands(app, context, exitCode);
    RegisterRadioCommands(app, context, exitCode);
    RegisterFleetCommands(app, context, exitCode);
    RegisterReportCommand(app, context, exitCode);
    // Set after the commands, which would otherwise repeat it under their own help.
    app.footer(
        "Exit codes: 0 done; 1 failed (file, radio); 2 bad command line or unknown key; 3 set: "
        "a value was refused and nothing was saved; diff: 0 equal, 1 different, 2 trouble; fleet: "
        "130 stopped by Ctrl-C. A "
        "failed radio command ends stderr with "
        "\"error N: TEXT\". Each command has its own --help.");

    // CLI11 takes argc and argv; the pointers point into `args`, which outlives parse.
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
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version, out, err);
    } catch (const CLI::ParseError& error) {
        context.Error(error.what());
        err << "Run with --help for usage.\n";
        return kExitUsage;
    }
    return exitCode;
}

}  // namespace pelion::cli
