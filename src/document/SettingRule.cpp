/*
 * Checks a setting's new text against its SettingRule and produces the text to store.
 * ValidateSettingText dispatches on the rule's kind, sends numbers through ValidateNumber and dial
 * numbers through IsDialNumber, and FormatUnsigned builds the zero-padded forms of accepted
 * numbers. Each branch writes `stored` only after all its checks have passed, so a rejected text
 * leaves the caller's previous value in place.
 */
#include "document/SettingRule.h"

#include <algorithm>

namespace pelion {
namespace {

bool IsKeyword(std::span<const std::u16string_view> list, std::u16string_view text) {
    // Exact, case-sensitive comparison against each entry; an empty list matches nothing.
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool ValidateNumber(const SettingRule& rule, std::u16string_view text, std::u16string& stored) {
    // The empty text is settled here only when orEmpty or nonEmpty is set; otherwise it goes on to
    // the keyword and range checks like any other text.
    if (text.empty()) {
        if (rule.orEmpty) {
            stored.clear();
            return true;
        }
        if (rule.nonEmpty) return false;
    }
    // Keywords are checked before the range, so a listed text such as "Null" is accepted and
    // stored verbatim even though its value would fail the bounds.
    if (IsKeyword(rule.keywords, text)) {
        stored.assign(text);
        return true;
    }
    // Ranges are tested on the value seen as unsigned, so negative values fall outside them.
    const auto value = static_cast<uint32_t>(ReadDecimal(text));
    // orZero lets 0 through outside min..max; the step and evenOnly checks below still run, and 0
    // passes both.
    const bool inRange = (value >= rule.min && value <= rule.max) || (rule.orZero && value == 0);
    if (!inRange) return false;
    if (rule.step != 0 && value % rule.step != 0) return false;
    if (rule.evenOnly && value % 2 != 0) return false;
    // Example: Number(1, 99999, FiveDigits) with "42" gives value 42, in range, stored as "00042";
    // Plain would store "42", Verbatim the text exactly as given.
    switch (rule.form) {
        case NumberForm::Verbatim:
            stored.assign(text);
            break;
        case NumberForm::Plain:
            stored = FormatUnsigned(value, 1);
            break;
        case NumberForm::FiveDigits:
            stored = FormatUnsigned(value, 5);
            break;
    }
    return true;
}

bool IsDialNumber(std::u16string_view text, uint32_t maxChars) {
    // The limit counts UTF-16 code units; the empty text passes, since all_of holds on an empty
    // range.
    if (text.size() > maxChars) return false;
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
    });
}

}  // namespace

std::u16string FormatUnsigned(uint32_t value, size_t minDigits) {
    std::u16string digits;
    // A do-while, so that value 0 still yields the single digit "0"; digits are produced least
    // significant first and prepended.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    // Example: value 7 with minDigits 5 gives "7", then four zeros in front: "00007". A value with
    // more digits than minDigits is never cut.
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), u'0');
    return digits;
}

bool ValidateSettingText(const SettingRule& rule, std::u16string_view text,
                         std::u16string& stored) {
    switch (rule.kind) {
        case RuleKind::Keyword:
            if (!IsKeyword(rule.keywords, text)) return false;
            stored.assign(text);
            return true;
        case RuleKind::FreeText:
            stored.assign(text);
            return true;
        case RuleKind::MaxChars:
            if (text.size() > rule.max) return false;
            stored.assign(text);
            return true;
        case RuleKind::MaxBytes:
            if (static_cast<uint32_t>(ByteLength(text)) > rule.max) return false;
            stored.assign(text);
            return true;
        case RuleKind::Number:
            return ValidateNumber(rule, text, stored);
        case RuleKind::Hex:
            if (ParseHexNumber(text) > rule.max) return false;
            stored.assign(text);
            return true;
        case RuleKind::IPv4: {
            if (text.empty() && rule.orEmpty) {
                stored.clear();
                return true;
            }
            std::u16string normalised;
            // Validation writes into a local string, so a failing address leaves `stored`
            // untouched.
            if (!ValidateIPv4(text, rule.ipFlags, &normalised)) return false;
            stored = std::move(normalised);
            return true;
        }
        case RuleKind::DialNumber:
            if (!IsDialNumber(text, rule.max)) return false;
            stored.assign(text);
            return true;
        case RuleKind::HalfWidthReading: {
            if (text.size() > rule.max) return false;
            std::u16string converted;
            // The length limit applies to the text before conversion; a ToHalfWidth result of 2
            // rejects it, any other result stores the converted form.
            if (ToHalfWidth(text, converted) == 2) return false;
            stored = std::move(converted);
            return true;
        }
        case RuleKind::Fixed:
            return false;
    }
    // Reached only for a kind value outside the enumerators, which is rejected.
    return false;
}

}  // namespace pelion
