/*
 * Scrambles and unscrambles the access password text. ScrambleAccessPass draws a one-byte key and
 * 17 random words, overwrites the first words with the password's UTF-16 units and a 0 end word,
 * and rotates each word left. The rotation is picked from kRotation by key and word index. The
 * output is the key as two hex digits followed by each word as four. TryUnscrambleAccessPass
 * checks the shape, reads the key, rotates each group right by the same amount, and stops at the
 * first 0 word. NextRandom keeps one seeded generator per thread.
 */
#include "document/AccessPass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "text/TextHelpers.h"

namespace pelion {
namespace {

// Sixteen password units plus the end mark, so even a 16-character password leaves room for the 0
// word.
constexpr size_t kWordCount = 17;
constexpr size_t kMaxPasswordChars = kWordCount - 1;  // the last word is always the 0 end mark

// Bits by which word i is rotated: kRotation[(key + i) % 32].
constexpr std::array<uint8_t, 32> kRotation = {
    0x07, 0x02, 0x0b, 0x0e, 0x03, 0x09, 0x0c, 0x01, 0x0a, 0x06, 0x0f, 0x04, 0x08, 0x0d, 0x05, 0x02,
    0x0b, 0x07, 0x0e, 0x03, 0x09, 0x01, 0x0c, 0x06, 0x0a, 0x0f, 0x04, 0x0d, 0x08, 0x05, 0x03, 0x0e};

// The word is promoted to int before shifting; the cast keeps the low 16 bits, and the right shift
// brings the bits pushed past bit 15 back in at the low end.
uint16_t RotateLeft(uint16_t word, unsigned bits) {
    return static_cast<uint16_t>((word << bits) | (word >> (16 - bits)));
}

uint16_t RotateRight(uint16_t word, unsigned bits) {
    return static_cast<uint16_t>((word >> bits) | (word << (16 - bits)));
}

// Key 0x05 with word 2 uses kRotation[7]. The index wraps at 32, so key 0xFF with word 1 uses
// kRotation[0].
unsigned RotationOf(unsigned key, size_t word) {
    return kRotation[(key + word) % kRotation.size()];
}

// Writes the low `digits` nibbles of value, most significant first, in upper case; for example,
// value 0x2A with 2 digits appends "2A".
void AppendHex(std::u16string& out, unsigned value, int digits) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kDigits[(value >> shift) & 0xF]);
}

// Reads `text`, made only of hexadecimal digits, as a number.
void ReadHex(std::u16string_view text, unsigned& value) {
    // Four bits per digit; every caller passes at most four digits, so the value fits.
    value = 0;
    for (const char16_t c : text)
        value = (value << 4) | static_cast<unsigned>(HexDigitValue(c));
}

// One generator per thread, seeded once: seeding at every call from the clock would give the
// same text for two saves within the same clock tick.
uint32_t NextRandom() {
    thread_local std::mt19937 generator([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seed{device(), device(), static_cast<unsigned>(now),
                           static_cast<unsigned>(static_cast<unsigned long long>(now) >> 32)};
        return std::mt19937(seed);
    }());
    return static_cast<uint32_t>(generator());
}

}  // namespace

std::u16string ScrambleAccessPass(std::u16string_view value) {
    return ScrambleAccessPass(value, NextRandom);
}

std::u16string ScrambleAccessPass(std::u16string_view value,
                                  const std::function<uint32_t()>& random) {
    // Only the low byte of the first random number becomes the key, so key lies in 0..255 and
    // always takes exactly two hex digits.
    const unsigned key = random() & 0xFF;
    std::array<uint16_t, kWordCount> words{};
    for (uint16_t& word : words)
        word = static_cast<uint16_t>(random());
    // Longer input is cut to 16 units, which leaves at least words[16] for the end mark. For
    // "abc", words 0 to 2 hold the letters and word 3 is 0.
    const size_t length = std::min(value.size(), kMaxPasswordChars);
    for (size_t i = 0; i < length; ++i)
        words[i] = value[i];
    words[length] = 0;

    std::u16string text;
    text.reserve(kScrambledAccessPassLength);
    AppendHex(text, key, 2);
    for (size_t i = 0; i < kWordCount; ++i)
        AppendHex(text, RotateLeft(words[i], RotationOf(key, i)), 4);
    return text;
}

std::u16string UnscrambleAccessPass(std::u16string_view text) {
    return TryUnscrambleAccessPass(text).value_or(std::u16string());
}

std::optional<std::u16string> TryUnscrambleAccessPass(std::u16string_view text) {
    // The empty text is accepted as the empty password before any shape check.
    if (text.empty()) return std::u16string();
    if (text.size() < 2) return std::nullopt;
    const std::u16string_view groups = text.substr(2);
    // At least one four-digit group must follow the key, and only whole groups are allowed; any
    // number of them is accepted, not only 17.
    if (groups.empty() || groups.size() % 4 != 0) return std::nullopt;
    // Checks every character, the key digits included, so ReadHex below only sees hexadecimal
    // digits.
    if (!std::all_of(text.begin(), text.end(), [](char16_t c) { return HexDigitValue(c) >= 0; })) {
        return std::nullopt;
    }
    unsigned key = 0;
    ReadHex(text.substr(0, 2), key);

    std::u16string value;
    for (size_t i = 0; i * 4 < groups.size(); ++i) {
        unsigned group = 0;
        ReadHex(groups.substr(i * 4, 4), group);
        const uint16_t word = RotateRight(static_cast<uint16_t>(group), RotationOf(key, i));
        // The first word that rotates back to 0 ends the password, and the padding groups after it
        // are never read. If no word is 0, every group becomes part of the value.
        if (word == 0) break;
        value.push_back(static_cast<char16_t>(word));
    }
    return value;
}

}  // namespace pelion
