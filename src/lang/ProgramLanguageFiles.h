#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace pelion {

// The folder the running program lies in (where its language files are).
std::filesystem::path ProgramFolder(const char* argv0);

// Loads the language files the way the GUI does: "pelion.0409.lang" beside the program, then
// the user's language over it. A file that exists but does not load is reported on `err`,
// after the program's name.
void LoadProgramLanguageFiles(const char* argv0, std::string_view program, std::ostream& err);

}  // namespace pelion
