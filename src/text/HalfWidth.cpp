#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/CodePage.h"
#include "text/TextHelpers.h"

namespace pelion {

namespace {

// The double-byte codes of code page 932 that can have a half-width form: from the full-width
// space to the last katakana.
constexpr uint16_t kFirstCode = 0x8140;
constexpr uint16_t kLastCode = 0x8394;

// Hiragana share the katakana layout, shifted by 161 (162 past 0x82DD, because the katakana
// rows skip the trail byte 0x7F).
constexpr uint16_t kFirstHiragana = 0x829F;
constexpr uint16_t kLastHiragana = 0x82F1;
constexpr uint16_t kHiraganaShiftBreak = 0x82DD;

// The full-width characters of the half-width katakana block, in the order of the single bytes
// 0xA1..0xDF.
constexpr std::u16string_view kHalfWidthKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛゜";
constexpr unsigned char kFirstHalfWidthByte = 0xA1;
constexpr char kVoicedMark = '\xDE';      // ﾞ
constexpr char kSemiVoicedMark = '\xDF';  // ﾟ

// Katakana written with a sound mark in half-width, each beside its unmarked base.
constexpr std::u16string_view kVoiced = u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr std::u16string_view kVoicedBase = u"カキクケコサシスセソタチツテトハヒフヘホウ";
constexpr std::u16string_view kSemiVoiced = u"パピプペポ";
constexpr std::u16string_view kSemiVoicedBase = u"ハヒフヘホ";

constexpr bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Half-width bytes (one or two) of one double-byte code; length 0 when there is none.
struct HalfWidthForm {
    uint8_t length = 0;
    std::array<char, 2> bytes{};
};

class HalfWidthTable {
  public:
    HalfWidthTable() {
        for (size_t i = 0; i < kHalfWidthKana.size(); ++i) {
            Set(kHalfWidthKana[i], static_cast<char>(kFirstHalfWidthByte + i));
        }
        for (size_t i = 0; i < kVoiced.size(); ++i) {
            SetMarked(kVoiced[i], kVoicedBase[i], kVoicedMark);
        }
        for (size_t i = 0; i < kSemiVoiced.size(); ++i) {
            SetMarked(kSemiVoiced[i], kSemiVoicedBase[i], kSemiVoicedMark);
        }
        for (char16_t i = 0; i < 26; ++i) {
            Set(static_cast<char16_t>(u'Ａ' + i), static_cast<char>('A' + i));
            Set(static_cast<char16_t>(u'ａ' + i), static_cast<char>('a' + i));
        }
        for (char16_t i = 0; i < 10; ++i) {
            Set(static_cast<char16_t>(u'０' + i), static_cast<char>('0' + i));
        }
        Set(u'　', ' ');
    }

    bool ready() const { return ready_; }

    const HalfWidthForm* Find(uint16_t code) const {
        if (code < kFirstCode || code > kLastCode) return nullptr;
        const HalfWidthForm& form = forms_[code - kFirstCode];
        return form.length ? &form : nullptr;
    }

  private:
    // The code page 932 code of one character, or 0 when it is not a double-byte character.
    static uint16_t CodeOf(char16_t c) {
        std::string bytes;
        if (!EncodeCodePage(kCodePageJapanese, std::u16string_view(&c, 1), bytes)) return 0;
        if (bytes.size() != 2) return 0;
        return static_cast<uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                     static_cast<unsigned char>(bytes[1]));
    }

    HalfWidthForm* Slot(char16_t c) {
        const uint16_t code = CodeOf(c);
        if (code < kFirstCode || code > kLastCode) {
            ready_ = false;
            return nullptr;
        }
        return &forms_[code - kFirstCode];
    }

    void Set(char16_t c, char byte) {
        if (HalfWidthForm* form = Slot(c)) *form = {1, {byte, 0}};
    }

    void SetMarked(char16_t c, char16_t base, char mark) {
        HalfWidthForm* form = Slot(c);
        const HalfWidthForm* baseForm = Find(CodeOf(base));
        if (!form || !baseForm) {
            ready_ = false;
            return;
        }
        *form = {2, {baseForm->bytes[0], mark}};
    }

    std::array<HalfWidthForm, kLastCode - kFirstCode + 1> forms_{};
    bool ready_ = true;
};

const HalfWidthTable& Table() {
    static const HalfWidthTable table;
    return table;
}

}  // namespace

int ToHalfWidth(std::u16string_view text, std::u16string& converted) {
    const HalfWidthTable& table = Table();
    std::string bytes;
    if (!table.ready() || !EncodeCodePage(kCodePageJapanese, text, bytes)) {
        // Without the 932 converter there is nothing to convert with.
        converted.assign(text);
        return 0;
    }

    std::string out;
    out.reserve(bytes.size());
    bool changed = false;
    bool lost = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (!IsLeadByte(lead)) {
            out.push_back(bytes[i]);
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) break;  // lead byte without its trail byte
        auto code = static_cast<uint16_t>((lead << 8) | static_cast<unsigned char>(bytes[i + 1]));
        i += 2;
        if (code >= kFirstHiragana && code <= kLastHiragana) {
            code = static_cast<uint16_t>(code + (code <= kHiraganaShiftBreak ? 161 : 162));
        }
        if (const HalfWidthForm* form = table.Find(code)) {
            out.append(form->bytes.data(), form->length);
            changed = true;
        } else {
            lost = true;
        }
    }

    DecodeCodePage(kCodePageJapanese, out, converted);
    if (lost) return 2;
    return changed ? 1 : 0;
}

}  // namespace pelion
