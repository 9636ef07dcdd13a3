#pragma once

#include <cstdint>
#include <string>

#include "document/SettingRule.h"

// What a setting accepts, in the user's words: the reason given when a value is refused (reading
// a settings file, `pelion-cli set`) and the rule column of `pelion-cli keys`.
namespace pelion {

// Language-file texts of the description, one per rule kind and one per option of a number.
inline constexpr uint32_t kMsgRuleOneOf = 5000;  // %s: the keywords, comma separated
inline constexpr uint32_t kMsgRuleAnyText = 5001;
inline constexpr uint32_t kMsgRuleMaxChars = 5002;  // %u: the limit
inline constexpr uint32_t kMsgRuleMaxBytes = 5003;  // %u: the limit
inline constexpr uint32_t kMsgRuleNumber = 5004;    // %u %u: the range
inline constexpr uint32_t kMsgRuleOrZero = 5005;
inline constexpr uint32_t kMsgRuleEven = 5006;
inline constexpr uint32_t kMsgRuleStep = 5007;  // %u: the step
inline constexpr uint32_t kMsgRuleOrEmpty = 5008;
inline constexpr uint32_t kMsgRuleOrTexts = 5009;  // %s: the texts, comma separated
inline constexpr uint32_t kMsgRuleHex = 5010;      // %X: the largest value
inline constexpr uint32_t kMsgRuleAddress = 5011;
inline constexpr uint32_t kMsgRuleMask = 5012;
inline constexpr uint32_t kMsgRuleDialNumber = 5013;  // %u: the limit
inline constexpr uint32_t kMsgRuleReading = 5014;     // %u: the limit
inline constexpr uint32_t kMsgRuleFixed = 5015;
inline constexpr uint32_t kMsgRuleNotEmpty = 5016;

// One line: "one of: off, on", "a number from 0 to 30, or 0", "an IPv4 address", …
std::u16string DescribeSettingRule(const SettingRule& rule);

}  // namespace pelion
