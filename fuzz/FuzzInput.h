#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets: the input as UTF-16 text, and a scratch file per process
// for the readers that take a path.
namespace pelion::fuzz {

// Pairs of bytes as little-endian UTF-16 code units (an odd last byte is dropped).
inline std::u16string Utf16(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2)
        text[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return text;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file in the temporary folder named after the target and the process, replaced on every
// call.
std::filesystem::path ScratchFile(std::string_view target, std::string_view bytes);

// Stops the run with a message when a property of the code under test does not hold.
[[noreturn]] void Fail(const char* what);

}  // namespace pelion::fuzz
