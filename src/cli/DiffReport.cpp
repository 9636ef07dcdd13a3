/*
 * Prints a SettingsDiff in one of three formats chosen by name. Text and CSV print only the
 * differences; JSON also writes both names, the equal flag and, on request, the keys not compared,
 * keeping its keys in the order given through ordered_json. All text is converted from UTF-16 to
 * UTF-8 before output.
 */
#include "cli/DiffReport.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "document/SettingsDiff.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

// One RFC 4180 field: quoted where it holds a comma, a quote or a line break.
std::string CsvField(const std::u16string& text) {
    // Quoting is decided on the UTF-8 text; each quote inside is doubled, so Yard, north becomes
    // "Yard, north" and a"b becomes "a""b". Text with none of the four characters stays bare.
    const std::string utf8 = ToUtf8(text);
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (const char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

DiffFormat DiffFormatNamed(const std::string& name) {
    // Any other name, including the empty one, gives Text.
    if (name == "csv") return DiffFormat::Csv;
    if (name == "json") return DiffFormat::Json;
    return DiffFormat::Text;
}

void PrintDiff(std::ostream& out, const SettingsDiff& diff, DiffFormat format,
               const std::string& nameA, const std::string& nameB, bool withSkipped) {
    switch (format) {
        case DiffFormat::Text:
            // One line per difference; with no differences nothing at all is printed.
            for (const SettingDifference& d : diff.differences) {
                out << ToUtf8(d.key);
                if (d.label != d.key) out << " (" << ToUtf8(d.label) << ")";
                out << ": \"" << ToUtf8(d.valueA) << "\" -> \"" << ToUtf8(d.valueB) << "\"\n";
            }
            break;
        case DiffFormat::Csv:
            // The header is written even when there are no differences; records end with CR LF as
            // RFC 4180 asks.
            out << "key,label,a,b\r\n";
            for (const SettingDifference& d : diff.differences) {
                out << CsvField(d.key) << ',' << CsvField(d.label) << ',' << CsvField(d.valueA)
                    << ',' << CsvField(d.valueB) << "\r\n";
            }
            break;
        case DiffFormat::Json: {
            // ordered_json keeps keys in the order given, so every record reads key, label, a, b.
            nlohmann::ordered_json differences = nlohmann::ordered_json::array();
            for (const SettingDifference& d : diff.differences) {
                differences.push_back({{"key", ToUtf8(d.key)},
                                       {"label", ToUtf8(d.label)},
                                       {"a", ToUtf8(d.valueA)},
                                       {"b", ToUtf8(d.valueB)}});
            }
            nlohmann::ordered_json report = {{"a", nameA},
                                             {"b", nameB},
                                             {"equal", diff.Equal()},
                                             {"differences", std::move(differences)}};
            if (withSkipped) {
                nlohmann::ordered_json skipped = nlohmann::ordered_json::array();
                for (const std::u16string& key : diff.skipped)
                    skipped.push_back(ToUtf8(key));
                report["skipped"] = std::move(skipped);
            }
            // dump(2) indents by two spaces; one newline follows the whole document.
            out << report.dump(2) << '\n';
            break;
        }
    }
}

}  // namespace pelion::cli
