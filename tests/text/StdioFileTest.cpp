/*
 * Tests OpenStdioFile, which opens a filesystem path with an fopen-style mode, and LastErrno,
 * which reports errno after a failed open and EIO when errno is zero.
 */
#include "text/StdioFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/TempFolder.h"

namespace pelion {
namespace {

TEST(StdioFile, OpensByPathInEachMode) {
    const test::TempFolder folder;
    // The non-ASCII name checks that the path reaches the file system intact for both writing and
    // reading.
    const std::filesystem::path path = folder / "n\u00E4me.bin";
    {
        // "x" makes the create exclusive; the block ends the writer before the bytes are read
        // back.
        const FilePtr file(OpenStdioFile(path, "wbx"));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::fwrite("abc", 1, 3, file.get()), 3u);
    }
    EXPECT_EQ(test::ReadFileBytes(path), "abc");

    const FilePtr reader(OpenStdioFile(path, "rb"));
    ASSERT_NE(reader, nullptr);
    char read[4] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, reader.get()), 3u);
    EXPECT_EQ(std::string(read, 3), "abc");
}

TEST(StdioFile, FailuresLeaveTheReasonInErrno) {
    const test::TempFolder folder;
    const std::filesystem::path existing = folder.Write("old.bin", "x");
    const struct {
        const char* what;
        std::filesystem::path path;
        const char* mode;
        int error;
    } cases[] = {
        {"missing file", folder / "missing.bin", "rb", ENOENT},
        {"missing file for update", folder / "missing.bin", "r+b", ENOENT},
        {"new file that exists", folder / "old.bin", "wbx", EEXIST},
        {"folder for update", folder.Path(), "r+b", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing errno first keeps a value left by an earlier case from passing the check.
        errno = 0;
        const FilePtr file(OpenStdioFile(c.path, c.mode));
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(LastErrno(), c.error);
    }
    // The refused exclusive create ("wbx") left the existing file's content untouched.
    EXPECT_EQ(test::ReadFileBytes(existing), "x");
}

TEST(StdioFile, LastErrnoIsNeverZero) {
    errno = 0;
    EXPECT_EQ(LastErrno(), EIO);
    errno = ENOSPC;
    EXPECT_EQ(LastErrno(), ENOSPC);
}

}  // namespace
}  // namespace pelion
