#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "lang/LangText.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestLanguage.h"
#include "text/Utf16Le.h"

namespace pelion::test {

inline std::u16string Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// What GetLangText gives for an id without entry.
inline std::u16string NoEntry(uint32_t id) {
    return u"ID_" + Ascii(std::to_string(id));
}

// A fresh directory per test, an empty language table and an untouched PELION_LANGID
// afterwards.
class LangFileTest : public ::testing::Test {
  protected:
    void SetLangIdEnv(const char* value) const { langId_.Set(value); }

    std::filesystem::path WriteBytes(const std::string& name, std::string_view bytes) const {
        return folder_.Write(name, bytes);
    }

    std::filesystem::path WriteLang(const std::string& name, std::u16string_view text) const {
        return WriteBytes(name, EncodeUtf16LeWithBom(text));
    }

    const TempFolder folder_{"pelion-lang"};
    const std::filesystem::path dir_ = folder_.Path();

  private:
    const ScopedEnv langId_{"PELION_LANGID"};
    const TestLanguage language_;
};

}  // namespace pelion::test
