/*
 * Builds a one-line description, in the user's language, of what a SettingRule accepts.
 * DescribeSettingRule takes the kind's text from DescribeKind, which for numbers defers to
 * DescribeNumber to add each number option. It then appends the suffixes for empty input. Every
 * piece comes from the language file through GetLangText or FormatLangText, keyed by the kMsgRule
 * constants.
 */
#include "document/RuleDescription.h"

#include <span>
#include <string_view>

#include "lang/LangText.h"

namespace pelion {
namespace {

// Keywords as the user types them; the empty keyword shows as "" so that it can be seen.
std::u16string JoinTexts(std::span<const std::u16string_view> texts) {
    // The separator goes only between items, so {"off", "on"} gives "off, on". An empty keyword
    // still appends its two quote marks, so {"", "x"} gives "\"\", x", and an empty span gives the
    // empty string.
    std::u16string joined;
    for (const std::u16string_view text : texts) {
        if (!joined.empty()) joined += u", ";
        joined += text.empty() ? std::u16string_view(u"\"\"") : text;
    }
    return joined;
}

// Options follow the range in a fixed order: or zero, even, step, then keyword alternatives; a
// step of 0 means no step is shown.
std::u16string DescribeNumber(const SettingRule& rule) {
    std::u16string text = FormatLangText(kMsgRuleNumber, rule.min, rule.max);
    if (rule.orZero) text += GetLangText(kMsgRuleOrZero);
    if (rule.evenOnly) text += GetLangText(kMsgRuleEven);
    if (rule.step != 0) text += FormatLangText(kMsgRuleStep, rule.step);
    if (!rule.keywords.empty()) text += FormatLangText(kMsgRuleOrTexts, JoinTexts(rule.keywords));
    return text;
}

std::u16string DescribeKind(const SettingRule& rule) {
    switch (rule.kind) {
        case RuleKind::Keyword:
            return FormatLangText(kMsgRuleOneOf, JoinTexts(rule.keywords));
        case RuleKind::FreeText:
            return GetLangText(kMsgRuleAnyText);
        case RuleKind::MaxChars:
            return FormatLangText(kMsgRuleMaxChars, rule.max);
        case RuleKind::MaxBytes:
            return FormatLangText(kMsgRuleMaxBytes, rule.max);
        case RuleKind::Number:
            return DescribeNumber(rule);
        case RuleKind::Hex:
            return FormatLangText(kMsgRuleHex, rule.max);
        case RuleKind::IPv4:
            // The IpMaskRule bit alone chooses between the mask text and the address text.
            return GetLangText((rule.ipFlags & IpMaskRule) != 0 ? kMsgRuleMask : kMsgRuleAddress);
        case RuleKind::DialNumber:
            return FormatLangText(kMsgRuleDialNumber, rule.max);
        case RuleKind::HalfWidthReading:
            return FormatLangText(kMsgRuleReading, rule.max);
        case RuleKind::Fixed:
            return GetLangText(kMsgRuleFixed);
    }
    // Reached only when kind holds a value outside the listed enumerators; the description then
    // starts empty.
    return {};
}

}  // namespace

std::u16string DescribeSettingRule(const SettingRule& rule) {
    std::u16string text = DescribeKind(rule);
    // The empty-value suffix comes after the kind's text, and so after any number options.
    if (rule.orEmpty) text += GetLangText(kMsgRuleOrEmpty);
    // Only where the empty text would otherwise read as an accepted 0.
    if (rule.nonEmpty && rule.kind == RuleKind::Number && (rule.min == 0 || rule.orZero)) {
        text += GetLangText(kMsgRuleNotEmpty);
    }
    return text;
}

}  // namespace pelion
