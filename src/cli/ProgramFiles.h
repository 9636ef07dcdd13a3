#pragma once

#include <filesystem>
#include <iosfwd>

namespace pelion::cli {

// The folder the running program lies in (where its language files are).
std::filesystem::path ProgramFolder(const char* argv0);

// Loads the language files the way the GUI does: "pelion.0409.lang" beside the program, then
// the user's language over it. A file that exists but does not load is reported on `err`.
void LoadProgramLanguageFiles(const char* argv0, std::ostream& err);

}  // namespace pelion::cli
