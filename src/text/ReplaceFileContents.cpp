/*
 * Replaces a file by writing a new file beside it and renaming that file over it, using a few
 * wrappers around POSIX or Windows C runtime descriptors in which -1 means failure.
 * ReplaceFileContents resolves a symbolic link, checks the target, creates a uniquely named file,
 * writes it, copies the mode bits, syncs and closes it, then renames it and syncs the folder. Each
 * step runs only if the steps before it succeeded, and a failure after creation removes the new
 * file. Callers clear errno before the calls they report, so a failure that leaves errno unset
 * comes back as EIO.
 */
#include "text/ReplaceFileContents.h"

#include <cerrno>
#include <random>
#include <string>

#include "text/StdioFile.h"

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

#ifdef _WIN32
using NativeHandle = int;

NativeHandle CreateNewFile(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}
NativeHandle OpenForWriting(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}
long WriteSome(NativeHandle file, const char* data, size_t size) {
    // _write takes an unsigned count, so each call writes at most 1 GiB and WriteAll loops over
    // the rest.
    constexpr size_t kMaxChunk = 1u << 30;
    return ::_write(file, data, static_cast<unsigned>(size < kMaxChunk ? size : kMaxChunk));
}
bool SyncFile(NativeHandle file) {
    return ::_commit(file) == 0;
}
bool CloseFile(NativeHandle file) {
    return ::_close(file) == 0;
}
// Windows keeps only the read-only attribute, and a writable target has it cleared already.
void CopyPermissions(NativeHandle, const fs::path&) {}
void SyncFolder(const fs::path&) {}
#else
using NativeHandle = int;

NativeHandle CreateNewFile(const fs::path& path) {
    // 0666 less the user's umask, like any other file the user creates.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
// Opening for writing without O_TRUNC changes nothing; it only asks whether the user may.
NativeHandle OpenForWriting(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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
void CopyPermissions(NativeHandle file, const fs::path& original) {
    struct stat info {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type; if
    // stat or fchmod fails, the new file keeps the mode it was created with.
    if (::stat(original.c_str(), &info) == 0) ::fchmod(file, info.st_mode & 07777);
}
void SyncFolder(const fs::path& folder) {
    // Syncing the folder's descriptor makes the rename durable; failure is ignored because the new
    // contents are already in place.
    const int handle = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}
#endif

// A name for the new file beside the target: ".<name>.<8 random characters>.tmp", hidden on
// POSIX systems.
fs::path TemporaryName(const fs::path& target, std::mt19937& random) {
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i)
        suffix.push_back(kDigits[random() % 36]);
    fs::path file = ".";
    // For "/a/notes.txt" the name becomes "/a/.notes.txt.<eight characters>.tmp", in the same
    // folder so the rename stays within one file system.
    file += target.filename();
    file += suffix + ".tmp";
    fs::path name = target;
    name.replace_filename(file);
    return name;
}

// The file the bytes are really meant for: the target of a symbolic link, else `path`.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code error;
    // A path that is missing or is not a link comes back unchanged; if weakly_canonical fails, the
    // link itself becomes the target.
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

// An existing target must be a file the user may write.
std::error_code CheckTarget(const fs::path& target) {
    std::error_code error;
    // The status error is ignored: a missing target passes, since the file will be created.
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    if (!fs::exists(status)) return {};
    errno = 0;
    const NativeHandle file = OpenForWriting(target);
    // A refused open reports the system's reason, such as EACCES for a read-only file.
    if (file < 0) return LastErrorCode();
    CloseFile(file);
    return {};
}

std::error_code WriteAll(NativeHandle file, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        errno = 0;
        const long written = WriteSome(file, data, left);
        // A write interrupted by a signal is retried; a zero-byte write counts as failure.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return LastErrorCode();
        data += written;
        left -= static_cast<size_t>(written);
    }
    return {};
}

}  // namespace

std::error_code ReplaceFileContents(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolveTarget(path);
    if (std::error_code error = CheckTarget(target)) return error;

    std::mt19937 random(std::random_device{}());
    fs::path temporary;
    NativeHandle file = -1;
    // Exclusive creation never reuses an existing file; only EEXIST leads to another name, and any
    // other error stops the function at once.
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        temporary = TemporaryName(target, random);
        errno = 0;
        file = CreateNewFile(temporary);
        if (file < 0 && errno != EEXIST) return LastErrorCode();
    }
    if (file < 0) return std::make_error_code(std::errc::file_exists);

    std::error_code error = WriteAll(file, bytes);
    std::error_code ignored;
    if (!error && fs::exists(target, ignored)) CopyPermissions(file, target);
    if (!error && !SyncFile(file)) error = LastErrorCode();
    // The handle is closed even after a failed write or sync, but a close error is reported only
    // if nothing failed earlier.
    if (!CloseFile(file) && !error) error = LastErrorCode();
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
        return error;
    }
    // A bare file name has no parent path, so the current folder is synced.
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return {};
}

}  // namespace pelion
