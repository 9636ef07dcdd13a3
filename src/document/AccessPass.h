#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The security password (access_pass) is kept out of plain sight in configuration files: it is
// stored as 70 hexadecimal characters that change at every save. To the radio it travels as is.
namespace pelion {

// Length of a scrambled password: "%02X" of the rotation key, then 17 words of "%04X".
inline constexpr size_t kScrambledAccessPassLength = 2 + 17 * 4;

// Scrambles the first 16 characters of `value` (the password is never longer) into 70
// upper-case hexadecimal characters. The rotation key and the padding come from a
// pseudo-random generator, so two calls give different texts for the same value.
std::u16string ScrambleAccessPass(std::u16string_view value);

// As above with the pseudo-random numbers taken from `random` (one call for the rotation key,
// then one for each of the 17 words), so that the output can be predicted.
std::u16string ScrambleAccessPass(std::u16string_view value,
                                  const std::function<uint32_t()>& random);

// The password held by a scrambled text, up to its first 0 word. The empty text gives the empty
// text, and so does any text that cannot be a scrambled password: a length other than 2 plus a
// positive multiple of 4, or a character that is not a hexadecimal digit.
std::u16string UnscrambleAccessPass(std::u16string_view text);

// As above, but nothing for a text that cannot be a scrambled password (so that an empty
// password, which scrambles to 70 characters too, can be told from a damaged text).
std::optional<std::u16string> TryUnscrambleAccessPass(std::u16string_view text);

}  // namespace pelion
