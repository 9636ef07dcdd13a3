#pragma once

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

// Tests whose subject is a permission check (a read-only file, a folder that cannot be written)
// prove nothing when the superuser runs them: every such check lets it through. They start with
// PELION_SKIP_AS_SUPERUSER() and carry "Unprivileged" in their suite, test or instance name
//   TEST_F(ConfigurationFileUnprivileged, SaveIntoReadOnlyFolderKeepsTheOldFile)
//   INSTANTIATE_TEST_SUITE_P(Unprivileged, CsvExportFailureTest, ...)
// so that one filter, --gtest_filter=*Unprivileged*, finds them all. When scripts/test runs as
// root, scripts/test-unprivileged runs them again as an unprivileged user, where a skip counts
// as a failure. Such tests keep to their own temporary folders: that user may not be able to
// reach the build folder.
namespace pelion::test {

// Always false where there are no POSIX user ids: the macro then never skips.
inline bool RunsAsSuperuser() {
#if defined(__unix__) || defined(__APPLE__)
    return geteuid() == 0;
#else
    return false;
#endif
}

}  // namespace pelion::test

// One statement, safe as the body of an unbraced if/else (the switch keeps a following else
// from binding to the inner if, as GoogleTest's own assertion macros do).
#define PELION_SKIP_AS_SUPERUSER()                                                    \
    switch (0)                                                                        \
    case 0:                                                                           \
    default:                                                                          \
        if (!::pelion::test::RunsAsSuperuser()) {                                     \
        } else                                                                        \
            GTEST_SKIP() << "permission bits do not stop the superuser; as root, "    \
                            "scripts/test runs the *Unprivileged* tests again as an " \
                            "unprivileged user"
