// A whole configuration file: open, save, open again must give the same values; bytes the
// parser refuses must fail to open with the same error and leave the document alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "document/AccessPass.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"

namespace {

using namespace pelion;

// The document's file lines with the scrambled password replaced by its clear text: the
// scrambling changes at every save.
std::vector<std::u16string> Values(const CloneSoftDoc& doc) {
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, true);
    constexpr std::u16string_view kPass = u"access_pass=";
    for (std::u16string& line : lines) {
        if (line.starts_with(kPass))
            line = std::u16string(kPass) + UnscrambleAccessPass(line.substr(kPass.size()));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    CIniData map;
    const OpenError parsed = ParseConfigurationFile(bytes, map);

    CloneSoftDoc doc;
    const OpenResult first = OpenConfigurationFile(doc, fuzz::ScratchFile("configuration", bytes));
    if (parsed != OpenError::None) {
        if (first.status != OpenStatus::Failed || first.error != parsed)
            fuzz::Fail("open and parse disagree");
        if (first.message.empty()) fuzz::Fail("failed open without a message");
        static const std::vector<std::u16string> defaults = Values(CloneSoftDoc{});
        if (Values(doc) != defaults) fuzz::Fail("failed open changed the document");
        return 0;
    }
    if (first.status == OpenStatus::Failed) fuzz::Fail("parsed file did not open");

    CloneSoftDoc again;
    const OpenResult second = OpenConfigurationFile(
        again, fuzz::ScratchFile("configuration", ConfigurationFileBytes(doc)));
    if (!second.Opened()) fuzz::Fail("saved file did not open");
    if (Values(again) != Values(doc)) fuzz::Fail("saved file opened with other values");
    return 0;
}
