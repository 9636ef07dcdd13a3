// Open and save of a full settings file (all 500 ID-list entries in use, every message and status
// text set) beside the floor of only reading the file and decoding its UTF-16 text; ID-list CSV
// export and import of 500 entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

// Widens each character of std::to_string to one UTF-16 unit, so 12 gives u"12".
std::u16string Number(int value) {
    std::u16string text;
    for (char c : std::to_string(value))
        text += static_cast<char16_t>(c);
    return text;
}

// Fills every ID-list entry and cycles the type by entry % 4; for example, entry 5 gets type
// "group", ID "6", number "01235" and name "Vehicle 6" followed by the two katakana.
void FillDocument(CloneSoftDoc& doc) {
    static const char16_t* const kTypes[] = {u"indi", u"group", u"user_group", u"tel"};
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        const char16_t* type = kTypes[entry % 4];
        doc.SetIdType(0, entry, type);
        doc.SetId(0, entry, Number(entry + 1));
        doc.SetNumber(0, entry, u"0123" + Number(entry));
        doc.SetName(0, entry, u"Vehicle " + Number(entry + 1) + u" \u30a2\u30a4");
        doc.SetYomi(0, entry, u"\u30ab\u30bf\u30ab\u30ca");
    }
    for (int i = 0; i < kMessages; ++i)
        doc.SetMsg(0, i, u"Message number " + Number(i + 1));
    for (int i = 0; i < kStatusTexts; ++i)
        doc.SetStat(0, i, u"Status " + Number(i + 1));
}

// The constructor writes the full settings file and the ID-list CSV once, so the open and import
// benchmarks read what the save and export code produced.
struct Files {
    fs::path dir = fs::temp_directory_path() / "pelion-bench-configuration";
    fs::path ini = dir / "full.ini";
    fs::path saved = dir / "saved.ini";
    fs::path csv = dir / "ids.csv";
    Files() {
        fs::create_directories(dir);
        CloneSoftDoc doc;
        FillDocument(doc);
        SaveConfigurationFile(doc, ini);
        ExportIdList(doc, csv);
    }
};

// The function-local static builds the files on the first call, and every benchmark then shares
// them.
const Files& TheFiles() {
    static const Files files;
    return files;
}

void ReadAndDecodeFloor(benchmark::State& state) {
    const fs::path& path = TheFiles().ini;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Drops the first two bytes of the file and joins each following pair low byte first: the
        // bytes 0x41 0x00 become u'A'. Because of the integer division, an odd trailing byte is
        // ignored.
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                            static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
        }
        benchmark::DoNotOptimize(text.data());
    }
    // The rate uses the whole file size, including the two skipped bytes, so it matches
    // OpenFullFile's figure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(ReadAndDecodeFloor);

void OpenFullFile(benchmark::State& state) {
    const fs::path& path = TheFiles().ini;
    for (auto _ : state) {
        CloneSoftDoc doc;
        benchmark::DoNotOptimize(OpenConfigurationFile(doc, path).status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(OpenFullFile);

void SaveFullFile(benchmark::State& state) {
    CloneSoftDoc doc;
    FillDocument(doc);
    // Every iteration overwrites the same saved.ini with the same document.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveConfigurationFile(doc, TheFiles().saved));
}
BENCHMARK(SaveFullFile);

void ExportIdListCsv(benchmark::State& state) {
    CloneSoftDoc doc;
    FillDocument(doc);
    const fs::path out = TheFiles().dir / "export.csv";
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportIdList(doc, out).ok);
}
BENCHMARK(ExportIdListCsv);

void ImportIdListCsv(benchmark::State& state) {
    // The single document is imported into again on every iteration from the CSV that Files wrote.
    CloneSoftDoc doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportIdList(doc, TheFiles().csv).error);
}
BENCHMARK(ImportIdListCsv);

}  // namespace
}  // namespace pelion
