// Scrambled passwords: any text unscrambles without fault, and any
// password of up to 16 characters without NUL comes back from its scrambled form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "document/AccessPass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    const std::u16string text = fuzz::Utf16(data, size);
    (void)UnscrambleAccessPass(text);

    std::u16string password = text.substr(0, std::min<size_t>(text.size(), 16));
    password = password.substr(0, password.find(u'\0'));
    uint32_t state = size > 0 ? data[0] : 0;
    const std::u16string scrambled = ScrambleAccessPass(password, [&state] {
        state = state * 1103515245U + 12345U;
        return state >> 8;
    });
    if (scrambled.size() != kScrambledAccessPassLength) fuzz::Fail("scrambled length");
    if (UnscrambleAccessPass(scrambled) != password) fuzz::Fail("password did not come back");
    return 0;
}
