#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pelion::test {

namespace fs = std::filesystem;

namespace {

// The running test as a file name: parameterised tests have slashes in their names.
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "global";
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.';
        if (!plain) c = '_';
    }
    return name;
}

}  // namespace

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TempFolder::TempFolder(std::string_view prefix) {
    // Several folders of one test (a fixture's and a helper's) differ by their number.
    static int count = 0;
    path_ = fs::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(getpid()) +
                                         "-" + std::to_string(++count) + "-" + TestName());
    fs::remove_all(path_);  // left over by an earlier process with the same id
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TempFolder::Write(const fs::path& name, std::string_view bytes) const {
    const fs::path path = path_ / name;
    WriteFileBytes(path, bytes);
    return path;
}

}  // namespace pelion::test
