// Language files of any bytes, then FormatLangText with the loaded texts as formats and
// arguments taken from the same input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "lang/LangText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    ResetLangTable();
    const int result = LoadLangFile(fuzz::ScratchFile("lang", fuzz::Bytes(data, size)));
    if (result != 0 && result != kLangInvalidData) fuzz::Fail("unexpected load result");
    if (result != 0 && LangLoadErrorText(result).empty()) fuzz::Fail("error without text");
    const std::u16string text = fuzz::Utf16(data, size);
    for (uint32_t id = 0; id < 4; ++id) {
        (void)FormatLangText(id, 7, -3, text, 4294967295U, u"", -1LL);
        (void)FormatLangText(id);
    }
    ResetLangTable();
    return 0;
}
