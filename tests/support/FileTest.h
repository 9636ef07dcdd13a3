#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestLanguage.h"

namespace pelion::test {

// The start of a test that reads or writes the program's files: a fresh folder, a language
// table that is empty until language_.Load, and PELION_ANSI_CODEPAGE given back afterwards.
class FileTest : public ::testing::Test {
  protected:
    const TempFolder folder_;
    const ScopedEnv codePage_{"PELION_ANSI_CODEPAGE"};
    const TestLanguage language_;
    const std::filesystem::path dir_ = folder_.Path();
};

}  // namespace pelion::test
