/*
 * Writes fuzz inputs to a scratch file per target and process for readers that take a path, and
 * aborts with a message when a checked property fails.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace pelion::fuzz {

std::filesystem::path ScratchFile(std::string_view target, std::string_view bytes) {
    // The process ID keeps fuzzer processes running side by side from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("pelion-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

}  // namespace pelion::fuzz
