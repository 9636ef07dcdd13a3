/*
 * Writes the context's lines: results to out, messages to err with the program's name in front;
 * UTF-16 text is converted to UTF-8 first, and each line ends with a newline.
 */
#include "cli/CliContext.h"

#include <ostream>

#include "text/Utf8.h"

namespace pelion::cli {

void CliContext::Print(std::u16string_view line) const {
    out << ToUtf8(line) << '\n';
}

void CliContext::Print(std::string_view line) const {
    out << line << '\n';
}

void CliContext::Error(const std::filesystem::path& file, std::u16string_view message) const {
    err << "pelion-cli: " << file.string() << ": " << ToUtf8(message) << '\n';
}

void CliContext::Error(std::string_view message) const {
    err << "pelion-cli: " << message << '\n';
}

}  // namespace pelion::cli
