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
// Group, 2537 Talk group, 2539 Telephone), so a file only imports under the language it was
// written with.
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

// Reads a CSV file and appends one field array per line to `records`. The file is UTF-16LE when
// it starts with FF FE (and is longer than that mark), otherwise text in the ANSI code page; the
// text ends at its first zero character. Only lines ended by CR LF count (a last line without
// it is dropped) and lines starting with ";" are skipped. Quoted fields are not trimmed.
// Returns 0, the system error of a failed open or size query, or kCsvInvalidData; `records` is
// untouched on error.
int ReadCsvFile(const std::filesystem::path& path,
                std::vector<std::vector<std::u16string>>& records);

struct CsvExportResult {
    bool ok = true;
    std::error_code code;  // the system error when !ok
    std::u16string error;  // "<file>: <system reason>", for the caller to show
};

// Writes the 500 entries as UTF-16LE with byte order mark. The text goes to a new file beside
// the target, which replaces the target only once it is complete: a failed export leaves an
// existing file as it was and no partial file behind.
CsvExportResult ExportIdList(const CloneSoftDoc& doc, const std::filesystem::path& path);

struct CsvImportResult {
    int error = 0;                         // 0, or ReadCsvFile's error
    std::u16string errorText;              // message 2111 when error != 0
    std::vector<std::u16string> warnings;  // message 2155 lines, one per shortened name
};

// Replaces the ID list with the records of a CSV file. A record applies when it has at least 4
// fields, an entry number 1..500 and a type word of the current language; it goes through the
// setters, with a name over 32 bytes shortened (and a warning). An entry whose name is empty or
// whose name, id or number is rejected is reset; a rejected yomi is left at its default. A
// later record for the same entry applies over the earlier one. The views are then notified
// with HintConfigurationRead and the warning list. When the file cannot be read, the document is
// unchanged and no view is notified.
CsvImportResult ImportIdList(CloneSoftDoc& doc, const std::filesystem::path& path);

}  // namespace pelion
