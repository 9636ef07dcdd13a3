#pragma once

#include <string_view>

namespace pelion::test {

// Holds the language table for its life: empty at the start and again at the end, with the
// entries of Load in between.
// The open and save errors of configuration files, worded so that their arguments show.
inline constexpr std::u16string_view kFileErrorTexts =
    u"5040\tCannot open \"%s\": %s.\n5041\tCannot save \"%s\": %s.\n"
    u"5042\tthe file is larger than 64 MiB\n5043\tthe file is empty\n"
    u"5044\tthe file could not be read completely\n5045\tit is not a configuration file\n"
    u"5046\tline feed only\n";

class TestLanguage {
  public:
    TestLanguage();
    ~TestLanguage();
    TestLanguage(const TestLanguage&) = delete;
    TestLanguage& operator=(const TestLanguage&) = delete;

    // Adds `entries`, the text of a language file ("<id>\t<text>\n" lines), to the table by
    // loading them from a temporary file. Returns the result of LoadLangFile.
    int Load(std::u16string_view entries) const;
};

}  // namespace pelion::test
