#include "text/TextHelpers.h"

#include <array>
#include <climits>
#include <cstddef>
#include <string>

namespace pelion {

namespace {

// Bytes of one UTF-16 code unit in the radio's encoding: ASCII is one byte, the rest two.
constexpr int UnitBytes(char16_t unit) {
    return unit > 0x7F ? 2 : 1;
}

constexpr bool IsDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

constexpr bool IsAsciiSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

void AppendAscii(std::u16string& out, const std::string& ascii) {
    for (char c : ascii)
        out.push_back(static_cast<char16_t>(c));
}

}  // namespace

int ByteLength(std::u16string_view text) {
    long long total = 0;
    for (char16_t unit : text)
        total += UnitBytes(unit);
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int TruncateToBytes(std::u16string_view text, int limit, std::u16string& result) {
    long long total = 0;
    for (char16_t unit : text)
        total += UnitBytes(unit);
    if (total <= limit) return 0;

    size_t keep = text.size();
    while (keep > 0 && total > limit) {
        --keep;
        total -= UnitBytes(text[keep]);
    }
    result.assign(text.substr(0, keep));
    return 1;
}

bool ValidateIPv4(std::u16string_view text, unsigned flags, std::u16string* normalised) {
    constexpr size_t kMaxLength = 15;
    if (text.size() > kMaxLength) return false;
    for (char16_t c : text) {
        if (c != u'.' && !IsDecimalDigit(c)) return false;
    }

    // Every octet ends with a '.', the last one with the appended one. At most 15 digits fit in
    // the text, so the 64-bit value cannot overflow before the range check.
    std::u16string work(text);
    work.push_back(u'.');
    std::array<unsigned, 4> octets{};
    size_t count = 0;
    std::u16string printed;
    std::u16string_view rest(work);
    while (rest.find(u'.') != std::u16string_view::npos) {
        if (rest.front() == u'.') return false;  // empty octet
        unsigned long long value = 0;
        for (size_t i = 0; i < rest.size() && IsDecimalDigit(rest[i]); ++i) {
            value = value * 10 + static_cast<unsigned>(rest[i] - u'0');
        }
        if (value > 255) return false;
        if (count < octets.size()) octets[count] = static_cast<unsigned>(value);
        ++count;
        if (!printed.empty()) printed.push_back(u'.');
        AppendAscii(printed, std::to_string(value));
        rest.remove_prefix(rest.find(u'.') + 1);
    }
    if (count != octets.size()) return false;

    const uint32_t address = (octets[0] << 24) | (octets[1] << 16) | (octets[2] << 8) | octets[3];
    if (flags & IpMaskRule) {
        if (address == 0) return false;
        // A mask is ones then zeros, so its complement is zeros then ones: adding one to that
        // carries through all the ones and leaves no bit in common.
        const uint32_t hostBits = ~address;
        if ((hostBits & (hostBits + 1)) != 0) return false;
    } else {
        if ((flags & IpNoBroadcast) && address == 0xFFFFFFFFu) return false;
        if ((flags & IpNoZero) && address == 0) return false;
        if ((flags & IpNoHostZero) && octets[3] == 0) return false;
        if ((flags & IpNoHost255) && octets[3] == 255) return false;
        if ((flags & IpNoMulticast) && octets[0] >= 224 && octets[0] <= 239) return false;
        if ((flags & IpNoReserved) && octets[0] >= 240) return false;
    }

    if (normalised) *normalised = std::move(printed);
    return true;
}

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

uint64_t ParseHexNumber(std::u16string_view text) {
    constexpr size_t kMaxDigits = 16;
    uint64_t value = 0;
    for (char16_t c : text.substr(0, kMaxDigits)) {
        const int digit = HexDigitValue(c);
        value = (value << 4) | static_cast<uint64_t>(digit < 0 ? 0 : digit);
    }
    return value;
}

std::u16string MaskText(std::u16string_view text) {
    return std::u16string(text.size(), u'*');
}

int32_t ReadDecimal(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Magnitude is accumulated as a 64-bit value and capped one past INT32_MAX, which is enough
    // to tell both saturations apart from the exact INT32_MIN.
    constexpr int64_t kCap = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        if (magnitude > kCap) magnitude = kCap;
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

}  // namespace pelion
