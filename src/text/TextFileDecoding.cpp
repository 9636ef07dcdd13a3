#include "text/TextFileDecoding.h"

#include <unicode/ucsdet.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "text/CodePage.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// How far ICU's confidence (0..100) in UTF-8 must lie above its confidence in the ANSI code
// page. UTF-8 with one or two multi-byte sequences rates 80, with more 100; Western text in
// code page 1252 rates 30 to 50, Japanese text in code page 932 about 10.
constexpr int32_t kClearMargin = 20;
// The detector looks at no more than this many bytes.
constexpr size_t kDetectionBytes = 64 * 1024;

struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

// ICU's confidence in the charset names that stand for `codePage` and in UTF-8.
struct Confidences {
    int32_t utf8 = 0;
    int32_t codePage = 0;
};

bool NamesCodePage(std::string_view name, int codePage) {
    if (codePage == kCodePageJapanese) return name == "Shift_JIS";
    if (codePage == kCodePageWestern) return name == "windows-1252" || name == "ISO-8859-1";
    return false;
}

Confidences DetectConfidences(std::string_view bytes, int codePage) {
    Confidences result;
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&error));
    if (U_FAILURE(error)) return result;
    const std::string_view sample = bytes.substr(0, kDetectionBytes);
    ucsdet_setText(detector.get(), sample.data(), static_cast<int32_t>(sample.size()), &error);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &error);
    if (U_FAILURE(error)) return result;
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode matchError = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[i], &matchError);
        const int32_t confidence = ucsdet_getConfidence(matches[i], &matchError);
        if (U_FAILURE(matchError) || name == nullptr) continue;
        if (std::string_view(name) == "UTF-8") {
            result.utf8 = std::max(result.utf8, confidence);
        } else if (NamesCodePage(name, codePage)) {
            result.codePage = std::max(result.codePage, confidence);
        }
    }
    return result;
}

// Counts the multi-byte sequences of valid UTF-8 and whether each is two half-width katakana of
// code page 932 (lead C2..DF and trail A1..BF are both katakana there).
struct Sequences {
    size_t multiByte = 0;
    size_t kanaPairs = 0;
};

Sequences CountSequences(std::string_view utf8) {
    Sequences result;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        ++result.multiByte;
        if (length == 2 && static_cast<uint8_t>(utf8[i + 1]) >= 0xA1) ++result.kanaPairs;
        i += length;
    }
    return result;
}

bool DetectionOverridden() {
    const char* value = std::getenv("PELION_ANSI_CODEPAGE");
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DetectsAsUtf8(std::string_view bytes, int codePage) {
    if (DetectionOverridden() || !IsValidUtf8(bytes)) return false;
    const Sequences sequences = CountSequences(bytes);
    if (sequences.multiByte == 0) return false;
    if (codePage == kCodePageJapanese && sequences.kanaPairs == sequences.multiByte) return false;
    const Confidences confidences = DetectConfidences(bytes, codePage);
    return confidences.utf8 >= confidences.codePage + kClearMargin;
}

bool DecodeTextFile(std::string_view bytes, DecodedTextFile& decoded) {
    decoded = {};
    // In every encoding read here a NUL byte is a NUL character only in UTF-8 and the code
    // pages; UTF-16 is cut after decoding.
    if (bytes.starts_with(kUtf16LeBom)) {
        decoded.encoding = TextFileEncoding::Utf16Le;
        decoded.text = DecodeUtf16Le(bytes.substr(kUtf16LeBom.size()), true);
        return true;
    }
    bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.starts_with(kUtf8Bom)) {
        decoded.encoding = TextFileEncoding::Utf8WithMark;
        decoded.text = FromUtf8(bytes.substr(kUtf8Bom.size()));
        return true;
    }
    const int codePage = AnsiCodePage();
    if (DetectsAsUtf8(bytes, codePage)) {
        decoded.encoding = TextFileEncoding::Utf8;
        decoded.text = FromUtf8(bytes);
        return true;
    }
    decoded.encoding = TextFileEncoding::AnsiCodePage;
    decoded.codePage = codePage;
    return DecodeCodePage(codePage, bytes, decoded.text);
}

std::u16string TextFileEncodingName(const DecodedTextFile& decoded) {
    switch (decoded.encoding) {
        case TextFileEncoding::Utf16Le:
            return u"UTF-16LE";
        case TextFileEncoding::Utf8WithMark:
            return u"UTF-8 with byte order mark";
        case TextFileEncoding::Utf8:
            return u"UTF-8";
        case TextFileEncoding::AnsiCodePage:
            break;
    }
    return u"code page " + FromUtf8(std::to_string(decoded.codePage));
}

}  // namespace pelion
