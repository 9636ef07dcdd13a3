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
    CIniData() = default;
    CIniData(const CIniData& other);
    CIniData& operator=(const CIniData& other);
    // A moved map keeps its nodes, so the key views move along with them.
    CIniData(CIniData&&) noexcept = default;
    CIniData& operator=(CIniData&&) noexcept = default;
    ~CIniData() = default;

    // Empties the map, then stores every CR LF-terminated segment that holds "=", split at the
    // first "=". Segments without "=" (empty lines, comments, section headers) are ignored.
    void ParseText(std::u16string_view text);
    // As ParseText, but each segment is first decoded from the hexadecimal wire form.
    void ParseHexText(std::u16string_view text);

    // The stored value (also when it is empty), or `defaultValue` when the key is absent.
    // The view is valid until the map or the default changes.
    std::u16string_view GetValue(std::u16string_view key, std::u16string_view defaultValue) const;
    // The stored value, or nullptr when the key is absent.
    const std::u16string* Find(std::u16string_view key) const;
    void SetValue(std::u16string_view key, std::u16string_view value);
    size_t Size() const { return map_.size(); }

    // The keys in the order they were first set (the order of their first line).
    const std::vector<std::u16string_view>& KeysInOrder() const { return keyOrder_; }
    // How many times a key was set since the last parse: lines of the same key in a text; 0 for
    // an absent key.
    unsigned TimesSet(std::u16string_view key) const;

    // Every line in its hexadecimal wire form followed by CR LF, in list order.
    static std::u16string BuildHexText(const std::vector<std::u16string>& lines);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const {
            return std::hash<std::u16string_view>{}(key);
        }
    };
    void Clear();

    std::unordered_map<std::u16string, std::u16string, KeyHash, std::equal_to<>> map_;
    std::vector<std::u16string_view> keyOrder_;
    // Further times a key was set after its first, only for keys set more than once.
    std::unordered_map<std::u16string, unsigned, KeyHash, std::equal_to<>> repeats_;
};

// A value never splits its line of the configuration text: appends `value` to `line` without
// its CR and LF characters. The writer writes every value this way, and the reader takes a
// value read with line breaks as a save would give it back.
void AppendWithoutLineBreaks(std::u16string& line, std::u16string_view value);

}  // namespace pelion
