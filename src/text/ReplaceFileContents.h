#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace pelion {

// Replaces the contents of the file at `path` with `bytes` so that a failure at any moment
// leaves the old file whole: the bytes go to a new file in the same folder, are forced to disk,
// take the old file's permission bits and only then are renamed over the target; the folder is
// synced so that the rename itself survives a crash. A symbolic link is followed (the file it
// points to is replaced, the link stays). An existing target must be writable by the user — a
// read-only file is refused rather than replaced behind its back — and a folder is refused with
// "is a directory". On failure the new file is removed and the system's reason is returned.
std::error_code ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pelion
