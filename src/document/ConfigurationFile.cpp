#include "document/ConfigurationFile.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>

#include "document/CloneSoftDoc.h"
#include "text/CodePage.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelion {
namespace fs = std::filesystem;
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

std::u16string PathText(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::u16string SystemReason(const std::error_code& error) {
    return FromUtf8(error.message());
}

std::error_code LastError() {
    const int code = errno;
    return code != 0 ? std::error_code(code, std::generic_category())
                     : std::make_error_code(std::errc::io_error);
}

// --- Open ---

// The text of the file's bytes, up to the first NUL.
std::u16string DecodeFileText(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom)) {
        return DecodeUtf16Le(bytes.substr(kUtf16LeBom.size()), true);
    }
    // In the single- and double-byte code pages a 0 byte is always NUL (never a trail byte), so
    // the text can be cut before it is converted.
    std::u16string text;
    const size_t nul = bytes.find('\0');
    if (!DecodeCodePage(AnsiCodePage(), bytes.substr(0, nul), text)) text.clear();
    return text;
}

struct ReadFailure {
    OpenError error = OpenError::None;
    std::error_code systemError;
    std::u16string reason;
};

// The whole file, read without going beyond kConfigurationFileMaxBytes.
ReadFailure ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) return {OpenError::CannotRead, error, SystemReason(error)};
    if (fs::is_directory(status)) {
        const auto isFolder = std::make_error_code(std::errc::is_a_directory);
        return {OpenError::CannotRead, isFolder, SystemReason(isFolder)};
    }
    std::uintmax_t expected = 0;
    const bool regular = fs::is_regular_file(status);
    if (regular) {
        expected = fs::file_size(path, error);
        if (error) return {OpenError::CannotRead, error, SystemReason(error)};
        if (expected == 0) return {OpenError::Empty, {}, u"the file is empty"};
        if (expected > kConfigurationFileMaxBytes) {
            return {OpenError::TooLarge, {}, u"the file is larger than 64 MiB"};
        }
    }

    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = LastError();
        return {OpenError::CannotRead, error, SystemReason(error)};
    }
    bytes.clear();
    if (regular) bytes.reserve(static_cast<size_t>(expected));
    char chunk[64 * 1024];
    while (bytes.size() <= kConfigurationFileMaxBytes) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return {OpenError::CannotRead, error, SystemReason(error)};
    }
    if (bytes.size() > kConfigurationFileMaxBytes) {
        return {OpenError::TooLarge, {}, u"the file is larger than 64 MiB"};
    }
    if (bytes.empty()) return {OpenError::Empty, {}, u"the file is empty"};
    if (regular && bytes.size() < expected) {
        return {OpenError::CannotRead, {}, u"the file could not be read completely"};
    }
    return {};
}

// --- Save ---

#ifdef _WIN32
using NativeHandle = int;

NativeHandle CreateNewFile(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}
long WriteSome(NativeHandle file, const char* data, size_t size) {
    constexpr size_t kMaxChunk = 1u << 30;
    return ::_write(file, data, static_cast<unsigned>(size < kMaxChunk ? size : kMaxChunk));
}
bool SyncFile(NativeHandle file) {
    return ::_commit(file) == 0;
}
bool CloseFile(NativeHandle file) {
    return ::_close(file) == 0;
}
// Windows keeps only the read-only attribute; a new file already has the usual one.
void CopyPermissions(NativeHandle, const fs::path&) {}
void SyncFolder(const fs::path&) {}
#else
using NativeHandle = int;

NativeHandle CreateNewFile(const fs::path& path) {
    // 0666 less the user's umask, like any other file the user creates.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long WriteSome(NativeHandle file, const char* data, size_t size) {
    return static_cast<long>(::write(file, data, size));
}
bool SyncFile(NativeHandle file) {
    return ::fsync(file) == 0;
}
bool CloseFile(NativeHandle file) {
    return ::close(file) == 0;
}
// A replaced file keeps its permission bits.
void CopyPermissions(NativeHandle file, const fs::path& original) {
    struct stat info {};
    if (::stat(original.c_str(), &info) == 0) ::fchmod(file, info.st_mode & 07777);
}
// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}
#endif

// A name for the new file beside the target, hidden on POSIX systems.
fs::path TemporaryName(const fs::path& target, std::mt19937& random) {
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i)
        suffix.push_back(kDigits[random() % 36]);
    fs::path file = ".";
    file += target.filename();
    file += suffix + ".tmp";
    fs::path name = target;
    name.replace_filename(file);
    return name;
}

// Writes `bytes` to a new file in the target's folder, forces it to disk and only then renames
// it over the target. On failure the new file is removed and the target is left alone.
std::error_code ReplaceFile(const fs::path& target, std::string_view bytes) {
    std::mt19937 random(std::random_device{}());
    fs::path temporary;
    NativeHandle file = -1;
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        temporary = TemporaryName(target, random);
        errno = 0;
        file = CreateNewFile(temporary);
        if (file < 0 && errno != EEXIST) return LastError();
    }
    if (file < 0) return std::make_error_code(std::errc::file_exists);

    std::error_code error;
    std::error_code ignored;
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0 && !error) {
        errno = 0;
        const long written = WriteSome(file, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = LastError();
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (!error && fs::exists(target, ignored)) CopyPermissions(file, target);
    if (!error && !SyncFile(file)) error = LastError();
    if (!CloseFile(file) && !error) error = LastError();
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
        return error;
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return {};
}

SaveResult SaveFailure(const fs::path& path, SaveError kind, std::error_code error) {
    SaveResult result;
    result.error = kind;
    result.systemError = error;
    result.message = u"Cannot save \"" + PathText(path) + u"\": " + SystemReason(error) + u".";
    return result;
}

}  // namespace

OpenError ParseConfigurationFile(std::string_view bytes, CIniData& map) {
    if (bytes.empty()) return OpenError::Empty;
    if (bytes.size() > kConfigurationFileMaxBytes) return OpenError::TooLarge;
    const std::u16string text = DecodeFileText(bytes);
    const size_t section = text.find(kConfigurationSectionLine);
    if (text.find(kConfigurationIdentifier) == std::u16string::npos ||
        section == std::u16string::npos) {
        return OpenError::NotConfiguration;
    }
    map.ParseText(std::u16string_view(text).substr(section + kConfigurationSectionLine.size()));
    return OpenError::None;
}

OpenResult OpenConfigurationFile(CloneSoftDoc& doc, const fs::path& path) {
    OpenResult result;
    std::string bytes;
    ReadFailure failure = ReadFileBytes(path, bytes);
    CIniData map;
    if (failure.error == OpenError::None) {
        failure.error = ParseConfigurationFile(bytes, map);
        if (failure.error == OpenError::NotConfiguration) {
            failure.reason = u"it is not a configuration file";
        }
    }
    if (failure.error != OpenError::None) {
        result.error = failure.error;
        result.systemError = failure.systemError;
        result.message = u"Cannot open \"" + PathText(path) + u"\": " + failure.reason + u".";
        return result;
    }

    ConfigurationReadResult read = doc.ReadConfiguration(map, true);
    doc.SetModifiedFlag(false);
    if (read.ok) {
        doc.SetPathName(PathText(path));
        result.status = OpenStatus::Opened;
    } else {
        doc.ApplyDefaults();
        doc.SetPathName({});
        result.status = OpenStatus::Reverted;
    }
    result.warnings = std::move(read.warnings);
    // The views learn of the read only now that the document has its path and flag.
    WarningListHint hint;
    hint.lines = result.warnings;
    doc.UpdateAllViews(HintConfigurationRead, &hint);
    return result;
}

std::string ConfigurationFileBytes(const CloneSoftDoc& doc) {
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, true);

    std::u16string text;
    const auto appendLine = [&text](std::u16string_view line) {
        text.append(line);
        text.append(kLineEnd);
    };
    appendLine(u";" + std::u16string(kConfigurationIdentifier));
    appendLine(u";" + std::u16string(kConfigurationAppName));
    appendLine(kConfigurationSectionLine.substr(0, kConfigurationSectionLine.size() - 2));
    for (const std::u16string& line : lines)
        appendLine(line);

    return EncodeUtf16LeWithBom(text);
}

SaveResult SaveConfigurationFile(CloneSoftDoc& doc, const fs::path& path) {
    // Saving through a symbolic link replaces the file it points to, not the link.
    fs::path target = path;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path resolved = fs::canonical(path, error);
        if (!error) target = resolved;
    }
    if (fs::is_directory(fs::status(target, error))) {
        return SaveFailure(path, SaveError::IsFolder,
                           std::make_error_code(std::errc::is_a_directory));
    }
    error = ReplaceFile(target, ConfigurationFileBytes(doc));
    if (error) return SaveFailure(path, SaveError::CannotWrite, error);
    doc.SetPathName(PathText(path));
    doc.SetModifiedFlag(false);
    return {};
}

}  // namespace pelion
