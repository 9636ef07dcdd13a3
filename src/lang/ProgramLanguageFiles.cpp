#include "lang/ProgramLanguageFiles.h"

#include <ostream>
#include <system_error>

#include "lang/LangText.h"
#include "text/Utf8.h"

namespace pelion {

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code error;
#ifdef __linux__
    // The link names the real program even when it was started through PATH or a symlink.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
#endif
    const std::filesystem::path given = std::filesystem::absolute(argv0, error);
    return error ? std::filesystem::path(".") : given.parent_path();
}

void LoadProgramLanguageFiles(const char* argv0, std::string_view program, std::ostream& err) {
    // The GUI and the other programs share one set of language files named after the GUI.
    LoadLanguageFiles(ProgramFolder(argv0) / "pelion",
                      [&err, program](const std::filesystem::path& path, int code) {
                          err << program << ": " << path.string() << ": "
                              << ToUtf8(LangLoadErrorText(code)) << '\n';
                      });
}

}  // namespace pelion
