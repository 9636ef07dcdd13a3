#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliApp.h"
#include "lang/LangText.h"
#include "lang/ProgramLanguageFiles.h"

namespace pelion::cli::test {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs pelion-cli in-process with `args` (without the program name).
inline CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "pelion-cli");
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Where the build puts the programs and their language files; the tests are built there too.
// (Not a path compiled in: the unprivileged run copies the tests with the files beside them.)
inline std::filesystem::path BinaryFolder() {
    return ProgramFolder("");
}

// Suites whose commands print messages: the English texts of the built language file are in
// the table while the suite runs, as they are when the program runs.
class CliTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ResetLangTable();
        ASSERT_EQ(LoadLangFile(BinaryFolder() / "pelion.0409.lang"), 0);
    }
    static void TearDownTestSuite() { ResetLangTable(); }
};

// `text` with every `placeholder` replaced by `value`, for expected output that names files.
inline std::string Substitute(std::string text, std::string_view placeholder,
                              const std::string& value) {
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
        text.replace(at, placeholder.size(), value);
    return text;
}
inline std::string WithFile(const std::string& text, const std::string& file) {
    return Substitute(text, "{file}", file);
}

}  // namespace pelion::cli::test
