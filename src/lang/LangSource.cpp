/*
 * Turns a UTF-8 translation source into language-file bytes line by line. Each line is checked for
 * NUL characters and invalid UTF-8, then converted to UTF-16 and appended with CR LF after the
 * UTF-16LE byte order mark. The first error stops compilation with ok left false, while warnings
 * only accumulate.
 */
#include "lang/LangSource.h"

#include <algorithm>

#include "lang/LangText.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD

size_t CountOccurrences(std::string_view text, std::string_view what) {
    size_t count = 0;
    // Counts non-overlapping matches, resuming the search just past each one.
    for (size_t pos = text.find(what); pos != std::string_view::npos;
         pos = text.find(what, pos + what.size())) {
        ++count;
    }
    return count;
}

// FromUtf8 turns every invalid sequence into U+FFFD, so a line is valid UTF-8 exactly when
// the conversion holds no more U+FFFD than the line spelled out itself.
bool IsValidUtf8(std::string_view line, const std::u16string& converted) {
    const auto produced =
        static_cast<size_t>(std::count(converted.begin(), converted.end(), u'\uFFFD'));
    // Example: a line that spells U+FFFD once but converts to two U+FFFD held one invalid
    // sequence, so it is rejected.
    return produced == CountOccurrences(line, kUtf8Replacement);
}

}  // namespace

LangCompileResult CompileLangSource(std::string_view source) {
    LangCompileResult result;
    if (source.starts_with(kUtf8Bom)) source.remove_prefix(kUtf8Bom.size());

    std::string file(kUtf16LeBom);
    size_t lineNumber = 0;
    while (!source.empty()) {
        ++lineNumber;
        // A last line without a line feed runs to the end of the source; it still gets CR LF
        // appended below.
        const size_t end = std::min(source.find('\n'), source.size());
        std::string_view line = source.substr(0, end);
        // The min keeps remove_prefix within the source when no line feed was found; a source
        // ending in a line feed therefore adds no extra empty line.
        source.remove_prefix(std::min(end + 1, source.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.find('\0') != std::string_view::npos) {
            result.error = where + "NUL character";
            return result;
        }
        const std::u16string text = FromUtf8(line);
        if (!IsValidUtf8(line, text)) {
            result.error = where + "invalid UTF-8";
            return result;
        }
        // Only a warning: the line is still written as it is.
        if (!line.empty() && !line.starts_with(';') && line.find('\t') == std::string_view::npos) {
            result.warnings.push_back(where + "no tab between id and text; the line is ignored");
        }
        AppendUtf16Le(file, text);
        AppendUtf16Le(file, u"\r\n");
        // Checked after each line, so the error is returned as soon as the bytes so far exceed the
        // limit.
        if (file.size() > kLangFileMaxBytes) {
            result.error =
                "the language file would exceed " + std::to_string(kLangFileMaxBytes) + " bytes";
            return result;
        }
    }
    result.ok = true;
    result.file = std::move(file);
    return result;
}

}  // namespace pelion
