#include "document/CIniData.h"

#include "text/TextHelpers.h"

namespace pelion {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// A character of the wire form as a nibble; anything that is not a hexadecimal digit counts as
// 0, so a damaged line still decodes to something of the right length.
unsigned HexNibble(char16_t c) {
    const int digit = HexDigitValue(c);
    return digit < 0 ? 0u : static_cast<unsigned>(digit);
}

// Four characters per UTF-16 code unit. A trailing group of fewer than four characters cannot
// stand for a whole code unit and is dropped.
std::u16string DecodeHexLine(std::u16string_view hex) {
    std::u16string text;
    text.reserve(hex.size() / 4);
    for (size_t group = 0; group + 4 <= hex.size(); group += 4) {
        unsigned unit = 0;
        for (size_t digit = 0; digit < 4; ++digit)
            unit = (unit << 4) | HexNibble(hex[group + digit]);
        text.push_back(static_cast<char16_t>(unit));
    }
    return text;
}

// Calls `segment` for every piece of `text` that ends with CR LF; the text is treated as if a
// final CR LF followed it. A lone CR or LF belongs to its segment.
template <typename Fn>
void ForEachSegment(std::u16string_view text, Fn&& segment) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(kLineEnd, start);
        if (end == std::u16string_view::npos) {
            segment(text.substr(start));
            return;
        }
        segment(text.substr(start, end - start));
        start = end + kLineEnd.size();
    }
}

}  // namespace

CIniData::CIniData(const CIniData& other) : map_(other.map_), repeats_(other.repeats_) {
    // The copy's views must point into its own nodes.
    keyOrder_.reserve(other.keyOrder_.size());
    for (const std::u16string_view key : other.keyOrder_)
        keyOrder_.emplace_back(map_.find(key)->first);
}

CIniData& CIniData::operator=(const CIniData& other) {
    if (this != &other) *this = CIniData(other);
    return *this;
}

void CIniData::Clear() {
    map_.clear();
    keyOrder_.clear();
    repeats_.clear();
}

void CIniData::ParseText(std::u16string_view text) {
    Clear();
    // A settings file has one key per 20 to 40 characters; growing the table once up front
    // saves the rehashes of a full file.
    map_.reserve(text.size() / 32);
    ForEachSegment(text, [this](std::u16string_view line) {
        const size_t equals = line.find(u'=');
        if (equals != std::u16string_view::npos) {
            SetValue(line.substr(0, equals), line.substr(equals + 1));
        }
    });
}

void CIniData::ParseHexText(std::u16string_view text) {
    Clear();
    ForEachSegment(text, [this](std::u16string_view hexLine) {
        const std::u16string line = DecodeHexLine(hexLine);
        const size_t equals = line.find(u'=');
        if (equals != std::u16string::npos) {
            SetValue(std::u16string_view(line).substr(0, equals),
                     std::u16string_view(line).substr(equals + 1));
        }
    });
}

std::u16string_view CIniData::GetValue(std::u16string_view key,
                                       std::u16string_view defaultValue) const {
    const auto found = map_.find(key);
    return found == map_.end() ? defaultValue : std::u16string_view(found->second);
}

const std::u16string* CIniData::Find(std::u16string_view key) const {
    const auto found = map_.find(key);
    return found == map_.end() ? nullptr : &found->second;
}

void CIniData::SetValue(std::u16string_view key, std::u16string_view value) {
    const auto [entry, inserted] = map_.try_emplace(std::u16string(key));
    entry->second.assign(value);
    // The map's nodes never move, so a view of a stored key stays valid until it is erased.
    if (inserted) {
        keyOrder_.emplace_back(entry->first);
    } else {
        ++repeats_[std::u16string(key)];
    }
}

unsigned CIniData::TimesSet(std::u16string_view key) const {
    if (!map_.contains(key)) return 0;
    const auto found = repeats_.find(key);
    return found == repeats_.end() ? 1 : found->second + 1;
}

std::u16string CIniData::BuildHexText(const std::vector<std::u16string>& lines) {
    size_t length = 0;
    for (const std::u16string& line : lines)
        length += line.size() * 4 + kLineEnd.size();
    std::u16string hex;
    hex.reserve(length);
    for (const std::u16string& line : lines) {
        for (const char16_t unit : line) {
            for (int shift = 12; shift >= 0; shift -= 4)
                hex.push_back(kHexDigits[(unit >> shift) & 0xF]);
        }
        hex.append(kLineEnd);
    }
    return hex;
}

void AppendWithoutLineBreaks(std::u16string& line, std::u16string_view value) {
    for (const char16_t c : value) {
        if (c != u'\r' && c != u'\n') line.push_back(c);
    }
}

}  // namespace pelion
