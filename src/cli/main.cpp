/*
 * Program entry: loads the program's language files, reporting problems to stderr, then hands
 * every argument to RunCli with stdout for results and stderr for messages.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "lang/ProgramLanguageFiles.h"

int main(int argc, char** argv) {
    // When argc is 0 there is no argv[0], so the fixed name "pelion-cli" is passed instead.
    pelion::LoadProgramLanguageFiles(argc > 0 ? argv[0] : "pelion-cli", "pelion-cli", std::cerr);
    return pelion::cli::RunCli(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr,
                               true);
}
