// Text helpers on any UTF-16 text: the half-width conversion, and the IPv4 check, whose
// normalised form must pass the same check and normalise to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "text/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    if (size == 0) return 0;
    const unsigned flags = data[0] & 0x7F;
    const std::u16string text = fuzz::Utf16(data + 1, size - 1);

    std::u16string converted;
    const int halfWidth = ToHalfWidth(text, converted);
    if (halfWidth < 0 || halfWidth > 2) fuzz::Fail("half-width result");

    std::u16string normalised;
    if (ValidateIPv4(text, flags, &normalised)) {
        std::u16string again;
        if (!ValidateIPv4(normalised, flags, &again) || again != normalised)
            fuzz::Fail("normalised address does not check to itself");
    }
    return 0;
}
