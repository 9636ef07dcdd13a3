// Saving a configuration file and exporting the ID list replace a file the same way: a failure
// leaves the old file and the folder exactly as they were and reports the system's reason; a
// success keeps the replaced file's permission bits and leaves nothing else behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"
#include "support/FileTest.h"
#include "support/Unprivileged.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "old content";

// The two ways the program replaces a file; each gives the system's reason of a failure.
enum class Writer { ConfigurationFile, IdListExport };

std::error_code Replace(Writer writer, const fs::path& path) {
    CloneSoftDoc doc;
    if (writer == Writer::ConfigurationFile) return SaveConfigurationFile(doc, path).systemError;
    return ExportIdList(doc, path).code;
}

struct FaultCase {
    const char* name;
    // Prepares the folder (which holds "old.ini" with kOldContent) and returns the target.
    fs::path (*prepare)(const fs::path& dir);
    std::errc expected;
    bool permissionBits = false;  // the case relies on permission bits, which root ignores
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Writer writer, std::ostream* os) {
    *os << (writer == Writer::ConfigurationFile ? "ConfigurationFile" : "IdListExport");
}

class FileReplacementTest : public test::FileTest,
                            public ::testing::WithParamInterface<std::tuple<FaultCase, Writer>> {
  protected:
    void TearDown() override { fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add); }
};

TEST_P(FileReplacementTest, FailureKeepsOldFileAndFolder) {
    const auto& [c, writer] = GetParam();
    if (c.permissionBits) {
        PELION_SKIP_AS_SUPERUSER();
    }
    test::WriteFileBytes(dir_ / "old.ini", kOldContent);
    const fs::path target = c.prepare(dir_);
    const std::vector<std::string> before = test::FolderListing(dir_);

    const std::error_code error = Replace(writer, target);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);

    EXPECT_EQ(error, c.expected) << error.message();
    EXPECT_EQ(test::ReadFileBytes(dir_ / "old.ini"), kOldContent);
    EXPECT_EQ(test::FolderListing(dir_), before) << "temporary file left behind";
}

// Cases that every user meets, the superuser included.
const FaultCase kFaults[] = {
    {"FolderMissing", [](const fs::path& dir) { return dir / "missing" / "radio.ini"; },
     std::errc::no_such_file_or_directory},
    {"FolderIsAFile", [](const fs::path& dir) { return dir / "old.ini" / "radio.ini"; },
     std::errc::not_a_directory},
    {"TargetIsAFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "radio.ini");
         return dir / "radio.ini";
     },
     std::errc::is_a_directory},
};

// Permission bits, which stop everybody but the superuser.
const FaultCase kPermissionFaults[] = {
    {"TargetReadOnly",
     [](const fs::path& dir) {
         fs::permissions(dir / "old.ini", fs::perms::owner_read);
         return dir / "old.ini";
     },
     std::errc::permission_denied, true},
    {"FolderReadOnly",
     [](const fs::path& dir) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "old.ini";
     },
     std::errc::permission_denied, true},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<FaultCase, Writer>>& info) {
    const auto& [c, writer] = info.param;
    return std::string(c.name) +
           (writer == Writer::ConfigurationFile ? "_ConfigurationFile" : "_IdListExport");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplacementTest,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(Writer::ConfigurationFile,
                                                              Writer::IdListExport)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Unprivileged, FileReplacementTest,
                         ::testing::Combine(::testing::ValuesIn(kPermissionFaults),
                                            ::testing::Values(Writer::ConfigurationFile,
                                                              Writer::IdListExport)),
                         CaseName);

class FileReplacementSuccessTest : public test::FileTest,
                                   public ::testing::WithParamInterface<Writer> {};

// The new content takes the old file's permission bits, and no temporary file stays.
TEST_P(FileReplacementSuccessTest, KeepsPermissionsAndLeavesNothingBehind) {
    const fs::path target = dir_ / "old.ini";
    test::WriteFileBytes(target, kOldContent);
    const auto bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, bits);

    EXPECT_FALSE(Replace(GetParam(), target));
    EXPECT_NE(test::ReadFileBytes(target), kOldContent);
    EXPECT_EQ(fs::status(target).permissions(), bits);
    EXPECT_EQ(test::FolderListing(dir_), std::vector<std::string>{"old.ini"});
}

// Through a symbolic link the file it points to is replaced; the link stays a link.
TEST_P(FileReplacementSuccessTest, ReplacesTheFileALinkPointsTo) {
    test::WriteFileBytes(dir_ / "real.ini", kOldContent);
    fs::create_symlink("real.ini", dir_ / "link.ini");

    EXPECT_FALSE(Replace(GetParam(), dir_ / "link.ini"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "link.ini")));
    EXPECT_NE(test::ReadFileBytes(dir_ / "real.ini"), kOldContent);
    EXPECT_EQ(test::FolderListing(dir_), (std::vector<std::string>{"link.ini", "real.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Writers, FileReplacementSuccessTest,
                         ::testing::Values(Writer::ConfigurationFile, Writer::IdListExport),
                         [](const auto& info) {
                             return info.param == Writer::ConfigurationFile
                                        ? std::string("ConfigurationFile")
                                        : std::string("IdListExport");
                         });

}  // namespace
}  // namespace pelion
