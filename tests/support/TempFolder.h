#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelion::test {

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Creates or replaces the file `path` with `bytes`.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The names of what `folder` holds, sorted.
std::vector<std::string> FolderListing(const std::filesystem::path& folder);

// A new empty folder under the temporary directory, named after the prefix, the process and the
// running test. It goes with everything in it when the object goes, also after a test took
// away its write permission.
class TempFolder {
  public:
    explicit TempFolder(std::string_view prefix = "pelion-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    // Writes `bytes` to the file `name` in the folder and returns its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace pelion::test
