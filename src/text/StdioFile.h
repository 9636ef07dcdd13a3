#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

// C library files opened by path, for the readers and writers of the program's own files.
namespace pelion {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` with an fopen `mode` such as "rb"; on Windows the path keeps every character.
// Returns nullptr with errno set on failure.
std::FILE* OpenStdioFile(const std::filesystem::path& path, const char* mode);

// The errno of the last failed C library call, never 0.
int LastErrno();
// The same as an error code of the generic category.
std::error_code LastErrorCode();

}  // namespace pelion
