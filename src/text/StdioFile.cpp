#include "text/StdioFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace pelion {

// Opens C library files by path and turns errno into a value or error code that never reads as
// success.
std::FILE* OpenStdioFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // Widens each byte, which suits ASCII mode letters.
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

int LastErrno() {
    return errno != 0 ? errno : EIO;
}

std::error_code LastErrorCode() {
    return {LastErrno(), std::generic_category()};
}

}  // namespace pelion
