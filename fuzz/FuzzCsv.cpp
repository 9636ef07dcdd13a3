// ID-list CSV files: the line splitter on any text, and the file reader and import on any
// bytes. A failed read must leave the document alone.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "document/CloneSoftDoc.h"
#include "document/IdListCsv.h"
#include "lang/LangText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The type words of the import, as a language file gives them.
    const std::u16string entries =
        u"\xFEFF"
        u"2533\tGroup\n2535\tIndividual\n2537\tTalk group\n2539\tTelephone\n"
        u"2155\t%u: %s -> %s\n";
    std::string bytes;
    for (const char16_t unit : entries) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    const std::filesystem::path path = pelion::fuzz::ScratchFile("csv-lang", bytes);
    pelion::LoadLangFile(path);
    std::filesystem::remove(path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelion;
    std::vector<std::u16string> fields;
    const std::u16string text = fuzz::Utf16(data, size);
    SplitCsvLine(text, fields, size % 2 == 1);
    if (fields.empty()) fuzz::Fail("a line gave no field");

    CloneSoftDoc doc;
    const CsvImportResult result =
        ImportIdList(doc, fuzz::ScratchFile("csv", fuzz::Bytes(data, size)));
    if (result.error != 0) fuzz::Fail("a written file could not be read");
    for (int entry = 0; entry < 500; ++entry) {
        if (doc.GetName(0, entry).size() > 32) fuzz::Fail("imported name longer than 32");
    }
    return 0;
}
