// ID-list CSV files: the line splitter on any text, and the file reader and import on any
// bytes. A file that can be read imports without error; a read that fails must leave the
// document alone and tell no view. Text without a byte-order mark is read in the ANSI code page,
// so each input is imported a second time under a code page no converter exists for: that read
// fails for every input without the mark.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "document/CloneSoftDoc.h"
#include "document/DocumentObserver.h"
#include "document/IdListCsv.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"

namespace {

using namespace pelion;

constexpr const char* kCodePageVariable = "PELION_ANSI_CODEPAGE";
// No converter has this number ("windows-1", "cp1").
constexpr const char* kUnknownCodePage = "1";

// PELION_ANSI_CODEPAGE as the fuzzer was started with it.
std::optional<std::string> startCodePage;

class CountingView : public DocumentObserver {
  public:
    void OnDocumentUpdate(int, const DocumentHintObject*) override { ++updates; }
    int updates = 0;
};

// Every value of the ID list, entry by entry.
std::vector<std::u16string> IdListValues(const CloneSoftDoc& doc) {
    std::vector<std::u16string> values;
    values.reserve(5 * kIdListEntries);
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        values.push_back(doc.GetIdType(0, entry));
        values.push_back(doc.GetId(0, entry));
        values.push_back(doc.GetNumber(0, entry));
        values.push_back(doc.GetName(0, entry));
        values.push_back(doc.GetYomi(0, entry));
    }
    return values;
}

// A list that differs from the defaults at its first, a middle and its last entry, so that a
// reset or a partial import shows.
void FillIdList(CloneSoftDoc& doc) {
    const bool accepted =
        doc.SetIdType(0, 0, u"indi") == 1 && doc.SetId(0, 0, u"100") == 1 &&
        doc.SetName(0, 0, u"Depot") == 1 && doc.SetYomi(0, 0, u"d") == 1 &&
        doc.SetIdType(0, 250, u"tel") == 1 && doc.SetNumber(0, 250, u"0123#*") == 1 &&
        doc.SetName(0, 250, u"Office") == 1 && doc.SetIdType(0, 499, u"group") == 1 &&
        doc.SetId(0, 499, u"7") == 1 && doc.SetName(0, 499, u"North") == 1;
    if (!accepted) fuzz::Fail("the prepared ID list was refused");
}

void RestoreCodePage() {
    if (startCodePage) {
        setenv(kCodePageVariable, startCodePage->c_str(), 1);
    } else {
        unsetenv(kCodePageVariable);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* value = std::getenv(kCodePageVariable)) startCodePage = value;
    // The type words of the import and its messages, as a language file gives them.
    const std::u16string entries =
        u"\xFEFF"
        u"2533\tGroup\n2535\tIndividual\n2537\tTalk group\n2539\tTelephone\n"
        u"2155\t%u: %s -> %s\n2111\tThe ID list could not be read from the file.\n";
    std::string bytes;
    for (const char16_t unit : entries) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    const std::filesystem::path path = fuzz::ScratchFile("csv-lang", bytes);
    LoadLangFile(path);
    std::filesystem::remove(path);

    CloneSoftDoc filled;
    FillIdList(filled);
    if (IdListValues(filled) == IdListValues(CloneSoftDoc{}))
        fuzz::Fail("the prepared ID list is the default one");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::u16string> fields;
    const std::u16string text = fuzz::Utf16(data, size);
    SplitCsvLine(text, fields, size % 2 == 1);
    if (fields.empty()) fuzz::Fail("a line gave no field");

    const std::filesystem::path file = fuzz::ScratchFile("csv", fuzz::Bytes(data, size));
    {
        CloneSoftDoc doc;
        const CsvImportResult result = ImportIdList(doc, file);
        // A file without a usable record is refused as a whole; any other error is a fault.
        if (result.error != 0 && result.error != kCsvNoEntries) {
            fuzz::Fail("a written file could not be read");
        }
        if (result.error == kCsvNoEntries && IdListValues(doc) != IdListValues(CloneSoftDoc{})) {
            fuzz::Fail("a refused file changed the ID list");
        }
        for (int entry = 0; entry < kIdListEntries; ++entry) {
            if (doc.GetName(0, entry).size() > 32) fuzz::Fail("imported name longer than 32");
        }
    }

    CloneSoftDoc doc;
    FillIdList(doc);
    doc.SetModifiedFlag(false);
    const std::vector<std::u16string> before = IdListValues(doc);
    CountingView view;
    doc.AddObserver(&view);
    setenv(kCodePageVariable, kUnknownCodePage, 1);
    const CsvImportResult result = ImportIdList(doc, file);
    RestoreCodePage();
    doc.RemoveObserver(&view);
    if (result.error != 0) {
        if (result.errorText.empty()) fuzz::Fail("failed read without a message");
        if (IdListValues(doc) != before) fuzz::Fail("failed read changed the ID list");
        if (doc.IsModified()) fuzz::Fail("failed read set the modified flag");
        if (view.updates != 0) fuzz::Fail("failed read notified a view");
    } else if (view.updates != 1) {
        fuzz::Fail("import notified the views other than once");
    }
    return 0;
}
