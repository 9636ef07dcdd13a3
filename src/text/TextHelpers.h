#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Pure text functions shared by the validating setters, the configuration reader, the
// ID-list import and some screens. Every text is UTF-16.
namespace pelion {

// Rule flags of ValidateIPv4 (combinable bit values).
enum IpRule : unsigned {
    IpMaskRule = 1,      // check a subnet mask instead of an address
    IpNoBroadcast = 2,   // rejects 255.255.255.255
    IpNoZero = 4,        // rejects 0.0.0.0
    IpNoHostZero = 8,    // rejects a last octet of 0
    IpNoHost255 = 16,    // rejects a last octet of 255
    IpNoMulticast = 32,  // rejects a first octet of 224..239
    IpNoReserved = 64,   // rejects a first octet of 240..255
    IpHostRules = IpNoBroadcast | IpNoZero | IpNoMulticast | IpNoReserved,  // 102
};

// Code units plus one for every code unit above U+007F: the size of the text in the radio's
// single-byte/double-byte encoding.
int ByteLength(std::u16string_view text);

// Returns 1 and stores in `result` the text cut (code unit by code unit from the end) until its
// ByteLength is at most `limit`; returns 0 and leaves `result` untouched when it already fits.
int TruncateToBytes(std::u16string_view text, int limit, std::u16string& result);

// Dotted IPv4 check with the IpRule flags; on success `normalised` (when given) receives the
// four octets printed without leading zeros.
bool ValidateIPv4(std::u16string_view text, unsigned flags, std::u16string* normalised = nullptr);

// Full-width Japanese text (code page 932) to half-width. Returns 0 when nothing was converted,
// 1 when something was, 2 when a double-byte character had no half-width form (it is dropped).
int ToHalfWidth(std::u16string_view text, std::u16string& converted);

// The value 0..15 of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char16_t c);

// The first (at most) 16 characters as hexadecimal digits; any other character counts as 0.
uint64_t ParseHexNumber(std::u16string_view text);

// A text of the same length made only of '*'.
std::u16string MaskText(std::u16string_view text);

// The decimal value of a setting text, read like the 32-bit C library wide string-to-integer
// conversion in base 10: leading white space, optional sign, digits up to the first other
// character; no digits gives 0; values beyond the 32-bit range saturate to INT32_MIN/INT32_MAX.
int32_t ReadDecimal(std::u16string_view text);

}  // namespace pelion
