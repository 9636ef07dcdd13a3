// The language files the program ships say the same things: every id of the English source has
// a text in every other language, no file has ids the English one lacks, and each text takes
// the same printf arguments in the same order, so that no format reads an argument of another
// kind. Both built files load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lang/LangText.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

// id -> text of a language source file (UTF-8, "<id><TAB><text>" lines, ";" comments).
std::map<std::string, std::string> ReadSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::map<std::string, std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line.front() == ';' || tab == std::string::npos) continue;
        entries[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return entries;
}

// The printf conversions of a text in order ("%%" included, as it changes what follows).
std::vector<std::string> Conversions(const std::string& text) {
    static const std::regex conversion(
        R"(%(%|[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z|j|t|L)?[diouxXeEfgGcsSpn]))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const fs::path kSourceDir = PELION_TEST_LANG_SOURCE_DIR;

TEST(ShippedLanguages, JapaneseSaysWhatEnglishSays) {
    const auto english = ReadSource(kSourceDir / "pelion.0409.txt");
    const auto japanese = ReadSource(kSourceDir / "pelion.0411.txt");
    ASSERT_GT(english.size(), 500u);
    for (const auto& [id, text] : english) {
        SCOPED_TRACE("id " + id);
        const auto found = japanese.find(id);
        ASSERT_NE(found, japanese.end()) << "no Japanese text for \"" << text << "\"";
        EXPECT_EQ(Conversions(found->second), Conversions(text));
        // Status prompts ("prompt\ntool tip") and menu shortcuts ("text\tCtrl+N") keep their
        // structure.
        EXPECT_EQ(Count(found->second, "\\n"), Count(text, "\\n"));
        EXPECT_EQ(Count(found->second, "\\t"), Count(text, "\\t"));
        if (!text.empty()) {
            EXPECT_FALSE(found->second.empty());
        }
    }
    for (const auto& [id, text] : japanese) {
        EXPECT_TRUE(english.contains(id)) << "id " << id << " is only in the Japanese file";
    }
}

TEST(ShippedLanguages, BuiltFilesLoad) {
    for (const uint16_t language : kShippedLanguages) {
        SCOPED_TRACE(language);
        ResetLangTable();
        const fs::path file = LangFilePath(fs::path(PELION_TEST_LANG_DIR) / "pelion", language);
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(LoadLangFile(file), 0);
        EXPECT_NE(GetLangText(2400), u"ID_2400");
    }
    ResetLangTable();
}

}  // namespace
}  // namespace pelion
