#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Export and import of the ID list as a comma-separated text file: one line per entry, no
// header, lines ended by CR LF, columns
//   entry number 1..500, type word, id (number for "tel"), name, yomi.
// The type column holds the language file's word for the entry type (2535 Individual, 2533
// Group, 2537 Talk group, 2539 Telephone); the import takes the words of every shipped language.
namespace pelion {

class CloneSoftDoc;

// Import reads no more of a file than this.
inline constexpr uintmax_t kCsvFileMaxBytes = 104857600;  // 100 MiB

// Result of ReadCsvFile for a file that delivers fewer bytes than its size, or for ANSI text
// when the ANSI code page is unknown (the value of the usual "invalid data" system code).
inline constexpr int kCsvInvalidData = 13;

// Cuts one line into fields. A field may be quoted: inside quotes "" stands for one quote and
// commas are kept; a missing closing quote runs the field to the end of the line; text between
// the closing quote and the next comma is dropped. Unquoted fields are trimmed at both ends;
// quoted ones only when `trimQuoted` is set. Trimming removes ASCII white space only (space,
// tab, LF, VT, FF, CR): a no-break or full-width space is part of the text.
// Every line gives at least one field (the empty line gives one empty field).
void SplitCsvLine(std::u16string_view line, std::vector<std::u16string>& fields, bool trimQuoted);

// One line of a CSV file with its fields.
struct CsvRecord {
    size_t line = 0;  // 1-based line number in the file
    std::vector<std::u16string> fields;
    bool operator==(const CsvRecord&) const = default;
};

// Reads a CSV file and appends one record per line to `records`. The text is decoded by
// DecodeTextFile (UTF-16LE or UTF-8 after their marks, UTF-8 beyond doubt, else the ANSI code
// page) and ends at its first zero character; `encoding` receives the name of the encoding.
// CR LF, LF and CR each end a line and the last line needs no end. Lines starting with ";" and
// lines of white space only are skipped. Quoted fields are not trimmed.
// Returns 0, the system error of a failed open or size query, or kCsvInvalidData; `records` is
// untouched on error.
int ReadCsvFile(const std::filesystem::path& path, std::vector<CsvRecord>& records,
                std::u16string* encoding = nullptr);

struct CsvExportResult {
    bool ok = true;
    std::error_code code;  // the system error when !ok
    std::u16string error;  // "<file>: <system reason>", for the caller to show
};

// How an export is encoded: UTF-16LE is what the program has always written; UTF-8 with its
// byte order mark is what spreadsheets open without asking.
enum class CsvExportEncoding : uint8_t { Utf16Le, Utf8WithMark };

// Writes the 500 entries in `encoding`, with its byte order mark. The text goes to a new file
// beside the target, which replaces the target only once it is complete: a failed export leaves
// an existing file as it was and no partial file behind.
CsvExportResult ExportIdList(const CloneSoftDoc& doc, const std::filesystem::path& path,
                             CsvExportEncoding encoding = CsvExportEncoding::Utf16Le);

// The ID types that have a word in the type column, with the language-file message of the word;
// any other id_type is a free entry.
struct IdTypeWord {
    std::u16string_view type;
    uint32_t messageId;
};
inline constexpr IdTypeWord kIdTypeWords[] = {
    {u"indi", 2535},
    {u"group", 2533},
    {u"user_group", 2537},
    {u"tel", 2539},
};

// ImportIdList's error when the file could be read but held no entry to take.
inline constexpr int kCsvNoEntries = -1;

struct CsvImportResult {
    int error = 0;             // 0, ReadCsvFile's error, or kCsvNoEntries
    std::u16string errorText;  // message 2111 or, for kCsvNoEntries, 5037, when error != 0
    // One line per record not taken as written: shortened names (2155), records skipped and
    // entries left free with the line, the field and the reason (5030..5036).
    std::vector<std::u16string> warnings;
    std::u16string encoding;  // how the file was read
};

// Replaces the ID list with the records of a CSV file. A first line whose first field is not a
// number is a header. A record applies when it has at least 4 fields, an entry number 1..500
// and a type word of the English or Japanese language file (or the stored type: "indi", …);
// a record with an empty type and empty values makes its entry free. A name over 32 bytes is
// shortened. An entry whose name is empty or whose name, id or number is refused is left free;
// a refused yomi stays empty. A later record for the same entry applies over the earlier one.
// Every record not taken as written gives a warning line. Entries that no record names are
// free afterwards. The document changes through its setters (so it is marked modified only when
// the list changes), then the views are notified with HintConfigurationRead and the warnings.
// When the file cannot be read, or no record could be taken, the document is unchanged and no
// view is notified.
CsvImportResult ImportIdList(CloneSoftDoc& doc, const std::filesystem::path& path);

}  // namespace pelion
