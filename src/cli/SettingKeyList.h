#pragma once

#include <string>
#include <string_view>
#include <vector>

// The configuration keys `pelion-cli keys` lists, from the setting catalogue.
namespace pelion::cli {

// One output line: a key, or a range "name_01_01..name_01_500" of a numbered table, with what
// the setting accepts and its default.
struct SettingKeyLine {
    std::u16string key;
    std::u16string rule;
    std::u16string defaultValue;
    bool operator==(const SettingKeyLine&) const = default;
};

// Whether `key` matches `pattern`, ignoring ASCII case: with "*" (any text) or "?" (one
// character) the pattern is a glob that must cover the whole key; without them it matches any
// key that contains it. The empty pattern matches every key.
bool MatchesKeyPattern(std::u16string_view key, std::u16string_view pattern);

// Every element key that matches `pattern`, in catalogue order. Unless `everyElement` is set,
// the matching elements of a numbered table (key_01_01, key_01_02, ...) that follow one another
// with the same rule and default are one line with the range of their keys.
std::vector<SettingKeyLine> ListSettingKeys(std::u16string_view pattern, bool everyElement);

}  // namespace pelion::cli
