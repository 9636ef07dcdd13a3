#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/TextHelpers.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

struct HalfWidthCase {
    std::u16string text;
    std::u16string expected;
    int result;
};

void CheckHalfWidth(const std::vector<HalfWidthCase>& cases) {
    for (const HalfWidthCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        std::u16string converted = u"junk";
        EXPECT_EQ(ToHalfWidth(c.text, converted), c.result);
        EXPECT_EQ(converted, c.expected) << ToUtf8(converted);
    }
}

TEST(ToHalfWidth, Katakana) {
    CheckHalfWidth({
        {u"カタカナ", u"ｶﾀｶﾅ", 1},
        {u"ア", u"ｱ", 1},
        {u"ヲァィゥェォャュョッ", u"ｦｧｨｩｪｫｬｭｮｯ", 1},
        {u"ワン", u"ﾜﾝ", 1},
        {u"ー", u"ｰ", 1},
        {u"ガド", u"ｶﾞﾄﾞ", 1},
        {u"ヅ", u"ﾂﾞ", 1},
        {u"バボ", u"ﾊﾞﾎﾞ", 1},
        {u"ヴ", u"ｳﾞ", 1},
        {u"パピプペポ", u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", 1},
        {u"゛゜", u"ﾞﾟ", 1},
    });
}

TEST(ToHalfWidth, HiraganaBecomesKatakana) {
    CheckHalfWidth({
        {u"がぎ", u"ｶﾞｷﾞ", 1},
        {u"ひらがな", u"ﾋﾗｶﾞﾅ", 1},
        {u"ぁ", u"ｧ", 1},
        {u"み", u"ﾐ", 1},  // last code before the katakana rows skip a trail byte
        {u"む", u"ﾑ", 1},  // first code after it
        {u"ん", u"ﾝ", 1},
        {u"ぱ", u"ﾊﾟ", 1},
        {u"を", u"ｦ", 1},
        {u"ゎ", u"", 2},  // small wa has no half-width form
    });
}

TEST(ToHalfWidth, PunctuationLettersAndDigits) {
    CheckHalfWidth({
        {u"、", u"､", 1},
        {u"「テスト」。・", u"｢ﾃｽﾄ｣｡･", 1},
        {u"Ａｚ９　", u"Az9 ", 1},
        {u"ＡＺａｚ０９", u"AZaz09", 1},
    });
}

TEST(ToHalfWidth, CopiesSingleBytesAndDropsTheRest) {
    CheckHalfWidth({
        {u"", u"", 0},
        {u"ABC", u"ABC", 0},
        {u"ｱ", u"ｱ", 0},
        {u"ｶﾞ ~\\", u"ｶﾞ ~\\", 0},
        {u"a€b", u"a?b", 0},  // no form in the code page: "?" like any other single byte
        {u"漢字", u"", 2},
        {u"ア漢", u"ｱ", 2},
        {u"漢ア", u"ｱ", 2},
        {u"ヮヰヱヵヶ", u"", 2},
        {u"！", u"", 2},  // full-width punctuation outside the kana block
        {u"①", u"", 2},
        {u"Ωα", u"", 2},
    });
}

}  // namespace
}  // namespace pelion
