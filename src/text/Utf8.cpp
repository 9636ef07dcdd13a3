/*
 * Converts UTF-16 text to UTF-8 and back, and checks UTF-8 without converting it. ToUtf8 joins
 * surrogate pairs into one code point and emits it with AppendUtf8. FromUtf8 and IsValidUtf8 both
 * walk lead bytes through Classify, which gives the number of continuation bytes and the allowed
 * range of the first one. FromUtf8 emits each code point with AppendUtf16, and PathText runs a
 * path's UTF-8 form through FromUtf8.
 */
#include "text/Utf8.h"

#include <cstdint>

namespace pelion {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600, giving the pair D83D DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

// How a lead byte goes on: the number of continuation bytes and the allowed range of the first
// one (narrower than 80..BF where it excludes overlong forms, surrogates and values past
// U+10FFFF). `more` is 0 for bytes that cannot start a sequence.
struct LeadByte {
    int more;
    uint8_t low;
    uint8_t high;
};

constexpr LeadByte Classify(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600; the ++i below
            // then skips the low unit.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                               (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            AppendUtf8(out, c);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// An ill-formed sequence is replaced by one U+FFFD per maximal subpart (the longest prefix of a
// well-formed sequence), and decoding goes on at the first byte that did not fit.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        ++i;
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        const LeadByte kind = Classify(lead);
        if (kind.more == 0) {
            out.push_back(static_cast<char16_t>(kReplacement));
            continue;
        }
        // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = U+00E9.
        char32_t c = lead & (0x3F >> kind.more);
        int got = 0;
        for (; got < kind.more && i < text.size(); ++got, ++i) {
            const auto next = static_cast<uint8_t>(text[i]);
            const uint8_t low = got == 0 ? kind.low : 0x80;
            const uint8_t high = got == 0 ? kind.high : 0xBF;
            // Leaving before ++i keeps the byte that did not fit for the next round: E2 82 41
            // gives U+FFFD then 'A'.
            if (next < low || next > high) break;
            c = (c << 6) | (next & 0x3F);
        }
        AppendUtf16(out, got == kind.more ? c : kReplacement);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        if (lead < 0x80) continue;
        const LeadByte kind = Classify(lead);
        // i is already past the lead, so the remaining count cannot underflow; a sequence cut at
        // the end fails here.
        if (kind.more == 0 || text.size() - i < static_cast<size_t>(kind.more)) return false;
        for (int got = 0; got < kind.more; ++got, ++i) {
            const auto next = static_cast<uint8_t>(text[i]);
            if (next < (got == 0 ? kind.low : 0x80) || next > (got == 0 ? kind.high : 0xBF)) {
                return false;
            }
        }
    }
    return true;
}

std::u16string PathText(const std::filesystem::path& path) {
    // Ill-formed bytes in the path's UTF-8 form show as U+FFFD in the message.
    const std::u8string utf8 = path.u8string();
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace pelion
