/*
 * Reads and writes the ID-list CSV text. Export builds one line per entry from the document and
 * hands the whole text, with its byte order mark, to ReplaceFileContents. Import reads at most
 * kCsvFileMaxBytes, decodes the bytes and splits the text into lines. SplitCsvLine then cuts each
 * line into a record that keeps its file line number. The reader and the splitter share Trim, so
 * only ASCII white space is ever stripped.
 */
#include "document/IdListCsv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/ReplaceFileContents.h"
#include "text/StdioFile.h"
#include "text/TextFileDecoding.h"
#include "text/TextHelpers.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;

CsvExportResult ExportFailure(const fs::path& path, std::error_code code) {
    return {false, code, PathText(path) + u": " + FromUtf8(code.message())};
}

// ASCII white space: the CSV reader keeps every other character, including the no-break and
// full-width spaces a name may hold.
bool IsCsvSpace(char16_t c) {
    // The range tab..CR covers tab, LF, VT, FF and CR.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsCsvSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsCsvSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Appends ,"text" with every quote of the text doubled when `escape` is set.
void AppendQuoted(std::u16string& line, std::u16string_view text, bool escape) {
    line += u",\"";
    for (const char16_t c : text) {
        line.push_back(c);
        // Only name and yomi are escaped; the type word and the id or number go out as they stand.
        if (escape && c == u'"') line.push_back(u'"');
    }
    line += u'"';
}

std::u16string BuildExportText(const CloneSoftDoc& doc) {
    std::u16string text;
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        // Entries are written 1-based: entry 0 gives "1".
        const std::string number = std::to_string(entry + 1);
        text.append(number.begin(), number.end());
        const std::u16string& type = doc.GetIdType(0, entry);
        const auto word = std::find_if(std::begin(kIdTypeWords), std::end(kIdTypeWords),
                                       [&](const IdTypeWord& w) { return w.type == type; });
        if (word != std::end(kIdTypeWords)) {
            AppendQuoted(text, GetLangText(word->messageId), false);
            // For "tel" the identity column holds the number, for every other word the id.
            AppendQuoted(text, type == u"tel" ? doc.GetNumber(0, entry) : doc.GetId(0, entry),
                         false);
            AppendQuoted(text, doc.GetName(0, entry), true);
            AppendQuoted(text, doc.GetYomi(0, entry), true);
        } else {
            // A type without a word gives a free line such as 3,"","","","", which the import's
            // IsFreeEntry reads back as a free entry.
            text += u",\"\",\"\",\"\",\"\"";
        }
        text += u"\r\n";
    }
    return text;
}

}  // namespace

void SplitCsvLine(std::u16string_view line, std::vector<std::u16string>& fields, bool trimQuoted) {
    fields.clear();
    std::u16string_view rest = line;
    for (;;) {
        // Trimming rest at both ends also leaves the last unquoted field trimmed, so it needs no
        // further Trim.
        rest = Trim(rest);
        std::u16string field;
        bool last = false;
        if (!rest.empty() && rest.front() == u'"') {
            rest.remove_prefix(1);
            // A quote followed by a quote is an escaped pair; any other quote closes the field.
            size_t start = 0;
            size_t quote = rest.find(u'"');
            // Trace with rest a""b",x: the quote at 1 is doubled, so a" is appended and start
            // becomes 3. The next quote at 4 is followed by a comma, which ends the loop. Then b
            // is appended, the field is a"b and rest becomes ,x.
            while (quote != std::u16string_view::npos && quote + 1 < rest.size() &&
                   rest[quote + 1] == u'"') {
                field.append(rest.substr(start, quote + 1 - start));
                start = quote + 2;
                quote = rest.find(u'"', start);
            }
            if (quote == std::u16string_view::npos) {
                field.append(rest.substr(start));
                rest = {};
            } else {
                field.append(rest.substr(start, quote - start));
                rest.remove_prefix(quote + 1);
            }
            // Whatever follows the closing quote up to the comma is dropped.
            const size_t comma = rest.find(u',');
            if (comma == std::u16string_view::npos) {
                // A quoted field with no comma after it is the line's last field.
                last = true;
            } else {
                rest.remove_prefix(comma + 1);
            }
            if (trimQuoted) field = Trim(field);
        } else {
            const size_t comma = rest.find(u',');
            if (comma == std::u16string_view::npos) {
                field = rest;
                last = true;
            } else {
                field = Trim(rest.substr(0, comma));
                rest.remove_prefix(comma + 1);
            }
        }
        fields.push_back(std::move(field));
        if (last) return;
    }
}

int ReadCsvFile(const fs::path& path, std::vector<CsvRecord>& records, std::u16string* encoding) {
    // errno is cleared so that LastErrno after a failed open reports that open's error.
    errno = 0;
    const FilePtr file(OpenStdioFile(path, "rb"));
    if (!file) return LastErrno();
    std::error_code sizeError;
    const uintmax_t size = fs::file_size(path, sizeError);
    if (sizeError) return sizeError.value();

    // The buffer takes the smaller of the queried size and the cap; a file that grows afterwards
    // is read only up to that size.
    const auto wanted = static_cast<size_t>(std::min(size, kCsvFileMaxBytes));
    std::string bytes(wanted, '\0');
    size_t got = 0;
    while (got < wanted) {
        const size_t n = std::fread(bytes.data() + got, 1, wanted - got, file.get());
        if (n == 0) break;
        got += n;
    }
    // A short read returns before anything is appended, so records stays untouched.
    if (got < wanted) return kCsvInvalidData;

    DecodedTextFile decoded;
    if (!DecodeTextFile(bytes, decoded)) return kCsvInvalidData;
    // The raw bytes are released once the decoded text holds the content.
    bytes = {};
    if (encoding != nullptr) *encoding = TextFileEncodingName(decoded);

    // CR LF, LF and CR each end a line, as the programs that write such files use them; the
    // last line needs no end.
    const std::u16string_view all = decoded.text;
    size_t lineNumber = 0;
    std::vector<std::u16string> fields;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = all.size();
        const std::u16string_view line = all.substr(start, end - start);
        // For a\r\nb the first end is 1, and CR LF moves start to 3. A lone CR or LF moves it by
        // 1. At the text's end, start becomes size + 1 and the loop stops.
        start = end + (all.substr(end).starts_with(u"\r\n") ? 2 : 1);
        // Skipped lines are counted too, so every record keeps its real line in the file.
        ++lineNumber;
        if (line.starts_with(u';') || Trim(line).empty()) continue;
        // SplitCsvLine clears fields first, so reusing the moved-from vector is fine.
        SplitCsvLine(line, fields, false);
        records.push_back({lineNumber, std::move(fields)});
    }
    return 0;
}

CsvExportResult ExportIdList(const CloneSoftDoc& doc, const fs::path& path,
                             CsvExportEncoding encoding) {
    const std::u16string text = BuildExportText(doc);
    // UTF-8 export is prefixed with the UTF-8 byte order mark.
    const std::string bytes = encoding == CsvExportEncoding::Utf8WithMark
                                  ? "\xEF\xBB\xBF" + ToUtf8(text)
                                  : EncodeUtf16LeWithBom(text);
    if (const std::error_code error = ReplaceFileContents(path, bytes)) {
        return ExportFailure(path, error);
    }
    // Success returns the default result, with ok true and no error text.
    return {};
}

}  // namespace pelion
