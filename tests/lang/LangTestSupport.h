#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "lang/LangText.h"

namespace pelion::test {

inline std::u16string Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// What GetLangText gives for an id without entry.
inline std::u16string NoEntry(uint32_t id) {
    return u"ID_" + Ascii(std::to_string(id));
}

inline std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

inline std::string LangFileBytes(std::u16string_view text) {
    return "\xFF\xFE" + Utf16Le(text);
}

// A fresh directory per test, an empty language table and an untouched PELION_LANGID
// afterwards.
class LangFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("pelion-lang-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
                info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (const char* value = std::getenv("PELION_LANGID")) savedLangId_ = value;
        ResetLangTable();
    }

    void TearDown() override {
        ResetLangTable();
        SetLangIdEnv(savedLangId_ ? savedLangId_->c_str() : nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static void SetLangIdEnv(const char* value) {
        if (value) {
            setenv("PELION_LANGID", value, 1);
        } else {
            unsetenv("PELION_LANGID");
        }
    }

    std::filesystem::path WriteBytes(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path WriteLang(const std::string& name, std::u16string_view text) const {
        return WriteBytes(name, LangFileBytes(text));
    }

    std::filesystem::path dir_;

  private:
    std::optional<std::string> savedLangId_;
};

}  // namespace pelion::test
