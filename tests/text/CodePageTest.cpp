/*
 * Checks conversions between UTF-16 text and single- or double-byte code pages, and how the ANSI
 * code page is chosen. Encode and decode cases share one shape and start from non-empty output, so
 * each pass proves the output is replaced rather than appended to. Unknown code pages must fail
 * with empty output, a long Japanese text must round-trip, and four threads convert at once.
 * AnsiSetting changes the variable and ICU's default locale for one case and restores both.
 */
#include "text/CodePage.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "text/Utf8.h"

namespace pelion {
namespace {

using namespace std::string_literals;

struct EncodeCase {
    int codePage;
    std::u16string text;
    std::string bytes;
};

TEST(CodePage, Encodes) {
    // Unmappable characters cost one '?' per code point: the emoji, a surrogate pair, yields a
    // single '?', and so does each lone surrogate.
    const std::vector<EncodeCase> cases = {
        {kCodePageJapanese, u"", ""},
        {kCodePageJapanese, u"ABC\\~", "ABC\\~"},
        {kCodePageJapanese, u"カナ", "\x83\x4A\x83\x69"},
        {kCodePageJapanese, u"ｱ", "\xB1"},
        {kCodePageJapanese, u"漢", "\x8A\xBF"},
        // Rows that only the Microsoft table has, or maps differently from plain Shift-JIS.
        {kCodePageJapanese, u"～", "\x81\x60"},
        {kCodePageJapanese, u"－", "\x81\x7C"},
        {kCodePageJapanese, u"①", "\x87\x40"},
        // No form in the code page: one "?" per character, never ICU's own substitute bytes.
        {kCodePageJapanese, u"a€b", "a?b"},
        {kCodePageJapanese, u"\U0001F600", "?"},
        {kCodePageJapanese, u"x\xD800y", "x?y"},  // lone surrogate
        {kCodePageJapanese, u"x\xDC00", "x?"},
        {kCodePageWestern, u"Aé€", "A\xE9\x80"},
        {kCodePageWestern, u"漢字", "??"},
        {1251, u"Жж", "\xC6\xE6"},
        {37, u"A1", "\xC1\xF1"},  // only known to ICU as "cp37"
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + ToUtf8(c.text));
        // Starting from "junk" shows EncodeCodePage replaces the output; the empty case must end
        // with "", not "junk".
        std::string bytes = "junk";
        EXPECT_TRUE(EncodeCodePage(c.codePage, c.text, bytes));
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(CodePage, Decodes) {
    // The u"a\0b"s cases use the string-literal suffix so the NUL stays inside both strings and
    // must survive decoding.
    const std::vector<EncodeCase> cases = {
        {kCodePageJapanese, u"", ""},
        {kCodePageJapanese, u"ABC\\~", "ABC\\~"},
        {kCodePageJapanese, u"カナ", "\x83\x4A\x83\x69"},
        {kCodePageJapanese, u"ｱｶﾞ", "\xB1\xB6\xDE"},
        {kCodePageJapanese, u"～①", "\x81\x60\x87\x40"},
        // Bytes without a mapping become U+FFFD, not dropped and not U+001A.
        {kCodePageJapanese, u"\uFFFDa",
         "\x80"
         "a"},
        {kCodePageJapanese, u"a\uFFFD", "a\xFD"},
        {kCodePageJapanese, u"\uFFFD", "\x85\x40"},  // unassigned double-byte code
        {kCodePageJapanese, u"a\uFFFD", "a\x81"},    // lead byte cut off at the end
        {kCodePageWestern, u"Aé€", "A\xE9\x80"},
        {kCodePageWestern, u"a\0b"s, "a\0b"s},
        {1251, u"Жж", "\xC6\xE6"},
        {37, u"A1", "\xC1\xF1"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + ToUtf8(c.text));
        std::u16string text = u"junk";
        EXPECT_TRUE(DecodeCodePage(c.codePage, c.bytes, text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(CodePage, UnknownCodePageFailsAndClearsOutput) {
    // Zero, negative and unlisted numbers all fail, and the failing call still empties the output
    // rather than leaving "junk".
    for (int codePage : {0, -1, 12345, 99999}) {
        SCOPED_TRACE(codePage);
        std::string bytes = "junk";
        EXPECT_FALSE(EncodeCodePage(codePage, u"abc", bytes));
        EXPECT_EQ(bytes, "");
        std::u16string text = u"junk";
        EXPECT_FALSE(DecodeCodePage(codePage, "abc", text));
        EXPECT_EQ(text, u"");
    }
}

TEST(CodePage, LongTextRoundTrips) {
    // Longer than any single output buffer, with a double-byte character across every boundary.
    std::u16string text;
    std::string expected;
    // Every third character is 'a' (one byte), the rest カ (two bytes): 1667 'a' and 3333 カ give
    // 5000 UTF-16 units and 1667 + 6666 = 8333 bytes.
    for (int i = 0; i < 5000; ++i) {
        text += (i % 3 == 0) ? u"a" : u"カ";
        expected += (i % 3 == 0) ? "a" : "\x83\x4A";
    }
    std::string bytes;
    ASSERT_TRUE(EncodeCodePage(kCodePageJapanese, text, bytes));
    EXPECT_EQ(bytes, expected);
    std::u16string back;
    ASSERT_TRUE(DecodeCodePage(kCodePageJapanese, bytes, back));
    EXPECT_EQ(back, text);
}

TEST(CodePage, ConvertsOnSeveralThreads) {
    // Each thread counts failures in its own slot, so the threads share no written counter and the
    // final comparison shows which thread failed.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 200; ++i) {
                std::string bytes;
                std::u16string text;
                // (i + t) % 2 alternates the code page on every iteration, and neighbouring
                // threads start on different ones: thread 0 begins with 1251, thread 1 with
                // Japanese.
                const int codePage = (i + static_cast<int>(t)) % 2 ? kCodePageJapanese : 1251;
                const std::u16string original = codePage == kCodePageJapanese ? u"カナ漢" : u"Жж";
                if (!EncodeCodePage(codePage, original, bytes) ||
                    !DecodeCodePage(codePage, bytes, text) || text != original) {
                    ++failures[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Sets (or, with nullopt, removes) the code page variable and the ICU default locale for one
// test, and puts both back afterwards.
class AnsiSetting {
  public:
    // Saves the variable and ICU's current default locale before changing them, so the destructor
    // can put back exactly what the test found.
    AnsiSetting(const std::optional<std::string>& variable, const char* locale) {
        if (const char* old = std::getenv(kVariable)) oldVariable_ = old;
        oldLocale_ = uloc_getDefault();
        Apply(variable, locale);
    }
    ~AnsiSetting() { Apply(oldVariable_, oldLocale_.c_str()); }

  private:
    static constexpr const char* kVariable = "PELION_ANSI_CODEPAGE";

    static void Apply(const std::optional<std::string>& variable, const char* locale) {
        if (variable) {
            setenv(kVariable, variable->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
        // The error starts at U_ZERO_ERROR because ICU calls do nothing when handed an error code
        // that already shows a failure.
        UErrorCode error = U_ZERO_ERROR;
        uloc_setDefault(locale, &error);
        ASSERT_TRUE(U_SUCCESS(error));
    }

    std::optional<std::string> oldVariable_;
    std::string oldLocale_;
};

TEST(CodePage, AnsiCodePageFromVariableOrLocale) {
    struct Case {
        std::optional<std::string> variable;
        const char* locale;
        int expected;
    };
    // A positive number in the variable wins over the locale ("1251" with ja_JP gives 1251); an
    // empty or non-numeric value falls back to the locale, as "abc" with ja_JP gives 932. Zero,
    // negative, trailing-text and overlong values are paired with en_US and end at 1252.
    const std::vector<Case> cases = {
        {std::nullopt, "ja_JP", 932},
        {std::nullopt, "ja", 932},
        {std::nullopt, "en_US", 1252},
        {std::nullopt, "de_DE", 1252},
        {"1251", "ja_JP", 1251},
        {"932", "en_US", 932},
        {"", "ja_JP", 932},
        {"0", "en_US", 1252},
        {"-5", "en_US", 1252},
        {"abc", "ja_JP", 932},
        {"1251x", "en_US", 1252},
        {"99999999999", "en_US", 1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)") + " " + c.locale);
        const AnsiSetting setting(c.variable, c.locale);
        EXPECT_EQ(AnsiCodePage(), c.expected);
    }
}

}  // namespace
}  // namespace pelion
