#include "text/CodePage.h"

#include <unicode/ucnv.h>
#include <unicode/uloc.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelion {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names to try for a code page number, best first. 932 must be the Microsoft variant of
// Shift-JIS (with its extension rows); ICU's other Shift-JIS tables differ from it.
std::vector<std::string> ConverterNames(int codePage) {
    if (codePage == kCodePageJapanese) return {"windows-31j"};
    if (codePage == kCodePageWestern) return {"windows-1252"};
    const std::string number = std::to_string(codePage);
    return {"windows-" + number, "cp" + number};
}

ConverterPtr OpenConverter(int codePage) {
    if (codePage <= 0) return nullptr;
    for (const std::string& name : ConverterNames(codePage)) {
        UErrorCode error = U_ZERO_ERROR;
        ConverterPtr converter(ucnv_open(name.c_str(), &error));
        if (U_FAILURE(error) || !converter) continue;
        // ICU substitutes 0xFCFC / 0x1A by default; the radio and the files expect "?". Setting
        // the substitution also stops ICU from decoding single bad bytes as U+001A.
        ucnv_setSubstChars(converter.get(), "?", 1, &error);
        if (U_FAILURE(error)) continue;
        return converter;
    }
    return nullptr;
}

// One converter per code page and thread: opening is slow, and a UConverter keeps conversion
// state, so it must not be shared between threads. Unknown code pages are remembered as null.
UConverter* CachedConverter(int codePage) {
    thread_local std::unordered_map<int, ConverterPtr> cache;
    auto found = cache.find(codePage);
    if (found == cache.end()) found = cache.emplace(codePage, OpenConverter(codePage)).first;
    UConverter* converter = found->second.get();
    if (converter) ucnv_reset(converter);
    return converter;
}

// Output goes through a fixed buffer: when it is full ICU stops with U_BUFFER_OVERFLOW_ERROR and
// the next call goes on where it stopped.
constexpr size_t kChunk = 1024;

}  // namespace

int AnsiCodePage() {
    if (const char* value = std::getenv("PELION_ANSI_CODEPAGE")) {
        const char* end = value + std::strlen(value);
        int codePage = 0;
        const auto [last, error] = std::from_chars(value, end, codePage);
        if (error == std::errc() && last == end && codePage > 0) return codePage;
    }
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode error = U_ZERO_ERROR;
    uloc_getLanguage(uloc_getDefault(), language, sizeof language, &error);
    if (U_SUCCESS(error) && std::strcmp(language, "ja") == 0) return kCodePageJapanese;
    return kCodePageWestern;
}

bool EncodeCodePage(int codePage, std::u16string_view text, std::string& bytes) {
    bytes.clear();
    UConverter* converter = CachedConverter(codePage);
    if (!converter) return false;

    const UChar* source = text.data();
    const UChar* const sourceLimit = text.data() + text.size();
    char buffer[kChunk];
    for (;;) {
        char* target = buffer;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, buffer + kChunk, &source, sourceLimit, nullptr, true,
                         &error);
        bytes.append(buffer, static_cast<size_t>(target - buffer));
        // With the substitute callback only a full buffer stops the conversion early.
        if (error != U_BUFFER_OVERFLOW_ERROR) break;
    }
    return true;
}

bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& text) {
    text.clear();
    UConverter* converter = CachedConverter(codePage);
    if (!converter) return false;

    const char* source = bytes.data();
    const char* const sourceLimit = bytes.data() + bytes.size();
    UChar buffer[kChunk];
    for (;;) {
        UChar* target = buffer;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, buffer + kChunk, &source, sourceLimit, nullptr, true,
                       &error);
        text.append(buffer, static_cast<size_t>(target - buffer));
        if (error != U_BUFFER_OVERFLOW_ERROR) break;
    }
    return true;
}

}  // namespace pelion
