#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/TextHelpers.h"

// The validation rule of one setting, as data. A setter checks a new text against its rule and
// either rejects it or produces the form to store (the text itself or a normalised form).
namespace pelion {

enum class RuleKind : uint8_t {
    Keyword,           // one of a fixed, case-sensitive keyword list
    FreeText,          // any text
    MaxChars,          // at most `max` UTF-16 code units
    MaxBytes,          // ByteLength at most `max`
    Number,            // decimal value (ReadDecimal) in min..max, see the options below
    Hex,               // ParseHexNumber value at most `max`, stored verbatim
    IPv4,              // ValidateIPv4 with `ipFlags`, stored normalised
    DialNumber,        // at most 31 characters from "0123456789#*"
    HalfWidthReading,  // at most `max` code units, then ToHalfWidth; stored converted
    Fixed,             // no setter: the value never changes
};

// How an accepted number is stored.
enum class NumberForm : uint8_t {
    Verbatim,    // the text as given ("05", "7 " stay as they are)
    Plain,       // "%u" of the value
    FiveDigits,  // "%05u" of the value (IDs)
};

struct SettingRule {
    RuleKind kind = RuleKind::FreeText;
    std::span<const std::u16string_view> keywords{};  // Keyword; for Number: texts also accepted
    uint32_t min = 0;
    uint32_t max = 0;  // Number/Hex bound, or the limit of MaxChars/MaxBytes/HalfWidthReading
    NumberForm form = NumberForm::Verbatim;
    uint32_t step = 0;      // Number: the value must be a multiple of it (0 = any)
    unsigned ipFlags = 0;   // IPv4: IpRule flags
    bool evenOnly = false;  // Number: even values only
    bool orZero = false;    // Number: 0 is accepted besides min..max
    bool nonEmpty = false;  // the empty text is rejected even when its value (0) would pass
    bool orEmpty = false;   // the empty text is accepted and stored empty (IPv4, optional IDs)

    constexpr SettingRule NonEmpty() const {
        SettingRule r = *this;
        r.nonEmpty = true;
        return r;
    }
    constexpr SettingRule OrEmpty() const {
        SettingRule r = *this;
        r.orEmpty = true;
        return r;
    }
    constexpr SettingRule OrZero() const {
        SettingRule r = *this;
        r.orZero = true;
        return r;
    }
    constexpr SettingRule EvenOnly() const {
        SettingRule r = *this;
        r.evenOnly = true;
        return r;
    }
    constexpr SettingRule Step(uint32_t multiple) const {
        SettingRule r = *this;
        r.step = multiple;
        return r;
    }
    // Number settings that also take some exact texts ("Null", "0") stored verbatim.
    constexpr SettingRule OrKeywords(std::span<const std::u16string_view> texts) const {
        SettingRule r = *this;
        r.keywords = texts;
        return r;
    }
};

constexpr SettingRule Keywords(std::span<const std::u16string_view> list) {
    SettingRule r;
    r.kind = RuleKind::Keyword;
    r.keywords = list;
    return r;
}
constexpr SettingRule FreeText() {
    return SettingRule{};
}
constexpr SettingRule MaxChars(uint32_t limit) {
    SettingRule r;
    r.kind = RuleKind::MaxChars;
    r.max = limit;
    return r;
}
constexpr SettingRule MaxBytes(uint32_t limit) {
    SettingRule r;
    r.kind = RuleKind::MaxBytes;
    r.max = limit;
    return r;
}
constexpr SettingRule Number(uint32_t min, uint32_t max, NumberForm form) {
    SettingRule r;
    r.kind = RuleKind::Number;
    r.min = min;
    r.max = max;
    r.form = form;
    return r;
}
constexpr SettingRule Hex(uint32_t max) {
    SettingRule r;
    r.kind = RuleKind::Hex;
    r.max = max;
    return r;
}
constexpr SettingRule IPv4(unsigned flags) {
    SettingRule r;
    r.kind = RuleKind::IPv4;
    r.ipFlags = flags;
    return r;
}
constexpr SettingRule DialNumber() {
    SettingRule r;
    r.kind = RuleKind::DialNumber;
    r.max = 31;
    return r;
}
constexpr SettingRule HalfWidthReading(uint32_t maxChars) {
    SettingRule r;
    r.kind = RuleKind::HalfWidthReading;
    r.max = maxChars;
    return r;
}
constexpr SettingRule Fixed() {
    SettingRule r;
    r.kind = RuleKind::Fixed;
    return r;
}

// "%u" of a value, zero-padded to `minDigits` ("%05u" with 5).
std::u16string FormatUnsigned(uint32_t value, size_t minDigits = 1);

// Checks `text` against `rule`. On acceptance returns true and puts the form to store in
// `stored`; on rejection returns false and leaves `stored` alone.
bool ValidateSettingText(const SettingRule& rule, std::u16string_view text, std::u16string& stored);

}  // namespace pelion
