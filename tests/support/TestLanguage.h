#pragma once

#include <string_view>

namespace pelion::test {

// Holds the language table for its life: empty at the start and again at the end, with the
// entries of Load in between.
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
