#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelion {

// The key/value map of one configuration text (a file's "[Config]" section or the radio's
// answer). One entry per key; a later line with the same key replaces the earlier one.
class CIniData {
  public:
    // Empties the map, then stores every CR LF-terminated segment that holds "=", split at the
    // first "=". Segments without "=" (empty lines, comments, section headers) are ignored.
    void ParseText(std::u16string_view text);
    // As ParseText, but each segment is first decoded from the hexadecimal wire form.
    void ParseHexText(std::u16string_view text);

    // The stored value (also when it is empty), or `defaultValue` when the key is absent.
    // The view is valid until the map or the default changes.
    std::u16string_view GetValue(std::u16string_view key, std::u16string_view defaultValue) const;
    void SetValue(std::u16string_view key, std::u16string_view value);
    size_t Size() const { return map_.size(); }

    // Every line in its hexadecimal wire form followed by CR LF, in list order.
    static std::u16string BuildHexText(const std::vector<std::u16string>& lines);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const {
            return std::hash<std::u16string_view>{}(key);
        }
    };
    std::unordered_map<std::u16string, std::u16string, KeyHash, std::equal_to<>> map_;
};

// A value never splits its line of the configuration text: appends `value` to `line` without
// its CR and LF characters. The writer writes every value this way, and the reader takes a
// value read with line breaks as a save would give it back.
void AppendWithoutLineBreaks(std::u16string& line, std::u16string_view value);

}  // namespace pelion
