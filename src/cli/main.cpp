#include <iostream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/ProgramFiles.h"

int main(int argc, char** argv) {
    pelion::cli::LoadProgramLanguageFiles(argc > 0 ? argv[0] : "pelion-cli", std::cerr);
    return pelion::cli::RunCli(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr,
                               true);
}
