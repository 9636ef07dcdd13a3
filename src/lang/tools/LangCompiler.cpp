// pelion-langc SOURCE.txt OUTPUT.lang
// Turns a UTF-8 translation source into the UTF-16LE language file the program loads.
// The output is written next to its final name and renamed into place, so an interrupted
// build never leaves a half-written language file behind.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "lang/LangSource.h"

namespace {

// Deleter for FilePtr, so ReadFile closes its file on every return path. The result of fclose is
// not checked here, because read errors are detected with ferror before the close.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Prints the message after the tool's name and returns 1, the exit status of every failed read,
// compile, write or rename. A wrong argument count exits with 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "pelion-langc: %s\n", message.c_str());
    return 1;
}

// C does not require fopen, fread, fwrite or fclose to set errno, so a value still 0 (the callers
// reset it before opening) is reported as EIO rather than as no error.
std::string ErrnoText() {
    return std::strerror(errno != 0 ? errno : EIO);
}

bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    errno = 0;
    const FilePtr file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path.string() + ": " + ErrnoText();
        return false;
    }
    char buffer[64 * 1024];
    size_t got = 0;
    // Appends the file in chunks of up to 64 KiB; a short or empty read ends the loop both at end
    // of file and on error, so ferror below tells the two apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(file.get())) {
        error = "cannot read " + path.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        error = "cannot create " + path.string() + ": " + ErrnoText();
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even when fwrite came up short, and a failing close also counts as a
    // write error, since buffered bytes may first reach the disk at close.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelion-langc SOURCE.txt OUTPUT.lang\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];

    std::string source;
    std::string error;
    if (!ReadFile(input, source, error)) return Fail(error);

    const pelion::LangCompileResult result = pelion::CompileLangSource(source);
    // Warnings are printed whether or not compiling succeeded, and before its error.
    for (const std::string& warning : result.warnings) {
        std::fprintf(stderr, "pelion-langc: %s: warning: %s\n", input.string().c_str(),
                     warning.c_str());
    }
    if (!result.ok) return Fail(input.string() + ": " + result.error);

    // The temporary lies beside the output, for example "pelion.0409.lang.tmp", so the rename
    // stays within one folder.
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    if (!WriteFile(temporary, result.file, error)) {
        std::error_code ignored;
        // Drops a partly written temporary; a failure to remove it is ignored because the write
        // error is what gets reported.
        std::filesystem::remove(temporary, ignored);
        return Fail(error);
    }
    std::error_code renameError;
    // Replaces an existing output file.
    std::filesystem::rename(temporary, output, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Fail("cannot rename " + temporary.string() + " to " + output.string() + ": " +
                    renameError.message());
    }
    return 0;
}
