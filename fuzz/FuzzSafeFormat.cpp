// SafeFormat with any format and any argument list: no crash, and the output stays within the
// field limits the format allows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "text/SafeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    // Layout: argument count (low 3 bits), the arguments, then the format.
    if (size == 0) return 0;
    const size_t count = data[0] & 7;
    size_t at = 1;
    std::vector<FormatArg> args;
    for (size_t i = 0; i < count && at < size; ++i) {
        const uint8_t kind = data[at++];
        uint64_t bits = 0;
        const size_t take = std::min<size_t>(8, size - at);
        std::memcpy(&bits, data + at, take);
        at += take;
        switch (kind % 6) {
            case 0:
                args.emplace_back(static_cast<int>(bits));
                break;
            case 1:
                args.emplace_back(static_cast<unsigned>(bits));
                break;
            case 2:
                args.emplace_back(static_cast<long long>(bits));
                break;
            case 3:
                args.emplace_back(static_cast<unsigned long long>(bits));
                break;
            case 4:
                args.emplace_back(std::u16string(static_cast<size_t>(bits % 64), u'\xD83D'));
                break;
            default:
                args.emplace_back(fuzz::Utf16(data + at - take, take));
                break;
        }
    }
    const std::u16string format = fuzz::Utf16(data + at, size - at);
    const std::u16string out = SafeFormat(format, std::span<const FormatArg>(args));
    // Every directive prints at most the field limit plus its argument's own text.
    size_t bound = format.size();
    for (const FormatArg& arg : args)
        bound += arg.text().size() + 32;
    bound += (format.size() + 1) * (kFormatFieldLimit + 32);
    if (out.size() > bound) fuzz::Fail("output longer than the format allows");
    return 0;
}
