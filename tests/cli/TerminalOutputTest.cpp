// The parts of pelion-cli's output that the in-process runs cannot see: the progress bar is
// drawn only on a terminal, and key patterns are matched before anything is printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/SettingKeyList.h"
#include "cli/TerminalProgress.h"
#include "link/CCloneSoftSerialPort.h"

namespace pelion::cli {
namespace {

TEST(TerminalProgressTest, LabelledBarEndsItsLineBeforeOtherOutput) {
    std::ostringstream err;
    {
        TerminalProgress progress(err, true, "Reading", 10);
        progress.Report(5);
        progress.Report(5);  // the same percentage is not drawn again
        progress.Report(kProgressRange | 4);
        progress.Finish();
        err << "next\n";
        progress.Report(4);
    }
    EXPECT_EQ(err.str(),
              "\rReading [####################....................] 50%"
              "\rReading [########################################] 100%\n"
              "next\n"
              "\rReading [########################################] 100%\n");
}

TEST(TerminalProgressTest, DrawsNothingWhenDisabled) {
    std::ostringstream err;
    {
        TerminalProgress progress(err, false, "Writing", 10);
        progress.Report(3);
    }
    EXPECT_EQ(err.str(), "");
}

struct PatternCase {
    const char* key;
    const char* pattern;
    bool matches;
};

class KeyPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(KeyPatternTest, Matches) {
    const PatternCase& c = GetParam();
    const std::string key = c.key;
    const std::string pattern = c.pattern;
    EXPECT_EQ(MatchesKeyPattern(std::u16string(key.begin(), key.end()),
                                std::u16string(pattern.begin(), pattern.end())),
              c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPatternTest,
    ::testing::Values(PatternCase{"tac_01", "", true},
                      // Without a wildcard: any key that contains the text, in any case.
                      PatternCase{"emer_mic_gain_01", "mic_gain", true},
                      PatternCase{"emer_mic_gain_01", "MIC_GAIN", true},
                      PatternCase{"tac_01", "tac_02", false},
                      // A glob covers the whole key.
                      PatternCase{"tac_01", "tac*", true}, PatternCase{"tac_01", "ac*", false},
                      PatternCase{"name_01_07", "name_01_0?", true},
                      PatternCase{"name_01_107", "name_01_0?", false},
                      PatternCase{"name_01_107", "*_1*7", true},
                      PatternCase{"name_01_107", "*_1*8", false},
                      PatternCase{"a_b_a_b", "*a_b", true}, PatternCase{"tac_01", "tac_01*", true},
                      PatternCase{"tac_01", "**", true}, PatternCase{"", "?", false}));

}  // namespace
}  // namespace pelion::cli
