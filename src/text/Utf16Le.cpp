/*
 * Converts between UTF-16 text and UTF-16LE bytes, writing each code unit as its low byte then its
 * high byte and reading pairs back the same way; both encoders share AppendUtf16Le, and only
 * EncodeUtf16LeWithBom puts the byte order mark in front.
 */
#include "text/Utf16Le.h"

namespace pelion {

void AppendUtf16Le(std::string& bytes, std::u16string_view text) {
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
}

std::string EncodeUtf16Le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    AppendUtf16Le(bytes, text);
    return bytes;
}

std::string EncodeUtf16LeWithBom(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(kUtf16LeBom.size() + text.size() * 2);
    bytes.append(kUtf16LeBom);
    AppendUtf16Le(bytes, text);
    return bytes;
}

std::u16string DecodeUtf16Le(std::string_view bytes, bool stopAtNul) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // The i + 1 bound leaves out a last odd byte; bytes 41 00 give u'A'.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (stopAtNul && unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

}  // namespace pelion
