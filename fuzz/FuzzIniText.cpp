// Configuration text as the file gives it (ParseText) and as the radio sends it (ParseHexText),
// and ReadConfiguration over the resulting key=value map: no crash, and a map written back as
// hexadecimal text parses to the same map.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::u16string text = fuzz::Utf16(data + 1, size - 1);

    CIniData map;
    if (mode & 1) {
        map.ParseHexText(text);
    } else {
        map.ParseText(text);
    }

    CloneSoftDoc doc;
    doc.ReadConfiguration(map, (mode & 2) != 0);
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, (mode & 4) != 0);

    // What the document writes goes to the radio as hexadecimal text and must come back whole.
    CIniData back;
    back.ParseHexText(CIniData::BuildHexText(lines));
    for (const std::u16string& line : lines) {
        const size_t equals = line.find(u'=');
        if (equals == std::u16string::npos) fuzz::Fail("written line without '='");
        if (back.GetValue(line.substr(0, equals), u"\x1F(absent)") != line.substr(equals + 1))
            fuzz::Fail("hexadecimal text did not give the line back");
    }
    return 0;
}
