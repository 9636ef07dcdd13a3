#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// printf-style formatting for formats that come from outside the program (language files).
// Whatever the format holds, the formatter never reads beyond its arguments, never stores
// anything and never builds a field wider than kFormatFieldLimit.
namespace pelion {

// Largest width and largest precision a format can ask for; larger values are cut to this.
inline constexpr int kFormatFieldLimit = 1024;

// One argument of SafeFormat: a signed or unsigned integer, or a text.
// An integer remembers whether it came from a 32-bit type, so that %u and %x print a negative
// int the way printf prints it (-1 → 4294967295) and %d prints a large unsigned int as negative.
class FormatArg {
  public:
    enum class Kind : uint8_t { Signed, Unsigned, Text };

    FormatArg(int value) noexcept : FormatArg(static_cast<long long>(value), true) {}
    FormatArg(long value) noexcept
        : FormatArg(static_cast<long long>(value), sizeof(long) == sizeof(int32_t)) {}
    FormatArg(long long value) noexcept : FormatArg(value, false) {}
    FormatArg(unsigned value) noexcept : FormatArg(static_cast<unsigned long long>(value), true) {}
    FormatArg(unsigned long value) noexcept
        : FormatArg(static_cast<unsigned long long>(value),
                    sizeof(unsigned long) == sizeof(uint32_t)) {}
    FormatArg(unsigned long long value) noexcept : FormatArg(value, false) {}
    // A null pointer is an empty text.
    FormatArg(const char16_t* text) : kind_(Kind::Text), text_(text ? text : u"") {}
    FormatArg(std::u16string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(std::u16string text) noexcept : kind_(Kind::Text), text_(std::move(text)) {}

    Kind kind() const noexcept { return kind_; }
    // The integer read as the signed type of its width (0 for a text).
    int64_t SignedValue() const noexcept;
    // The integer read as the unsigned type of its width (0 for a text).
    uint64_t UnsignedValue() const noexcept;
    // The text (empty for an integer).
    const std::u16string& text() const noexcept { return text_; }

  private:
    FormatArg(long long value, bool narrow) noexcept
        : kind_(Kind::Signed), narrow_(narrow), bits_(static_cast<uint64_t>(value)) {}
    FormatArg(unsigned long long value, bool narrow) noexcept
        : kind_(Kind::Unsigned), narrow_(narrow), bits_(value) {}

    Kind kind_;
    bool narrow_ = false;  // came from a 32-bit type
    uint64_t bits_ = 0;    // signed values sign-extended, unsigned values zero-extended
    std::u16string text_;
};

// Formats `args` by `format`. Supported: "%%" and the conversions d i u x X c s (also S, C, n)
// with the flags - + space 0 #, a width (digits or *), a precision (.digits or .*) and the
// length modifiers h hh l ll L q j z t w I I32 I64, which are consumed and have no effect.
// Rules for any format:
// - an unknown conversion, or a directive cut off by the end of the format, is copied to the
//   output as written, and arguments taken by its * are given back;
// - arguments are taken in order; a missing one is an empty text or the number 0, extra
//   ones are ignored;
// - d i u x X c with a text argument use the number 0; s with an integer prints it in decimal;
// - c prints the low 16 bits of the value as one UTF-16 code unit; the value 0 prints nothing;
// - s with a precision keeps at most that many code units and never splits a surrogate pair;
// - n takes its argument like printf does but stores and prints nothing;
// - a negative * width means left-aligned; a negative * precision means no precision;
// - widths and precisions above kFormatFieldLimit are cut to it;
// - the 0 flag pads integers only; s and c are padded with spaces.
std::u16string SafeFormat(std::u16string_view format, std::span<const FormatArg> args);

// SafeFormat with the arguments written out: SafeFormat(u"%u: %s", 3, name).
template <typename... Args>
requires(std::is_constructible_v<FormatArg, const Args&>&&...) std::u16string
    SafeFormat(std::u16string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return SafeFormat(format, std::span<const FormatArg>(list));
}

}  // namespace pelion
