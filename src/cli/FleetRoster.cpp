/*
 * Reads the radio list CSV into a FleetRoster. The file's bytes are decoded to UTF-16 and split on
 * commas, the first non-blank record is taken as the header, and ReadColumns maps its columns and
 * fills `overrideKeys`. Each later non-blank record becomes a FleetRadio. Faults in the whole file
 * end the read with a reason. Faults in a single row go into that radio's `problem`, and the row
 * is still kept so the numbering does not shift. IsSerialAddress and ShardOf split the list by
 * device and by shard.
 */
#include "cli/FleetRoster.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "cli/CliMessages.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "text/DelimitedText.h"
#include "text/TextFileDecoding.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kAddressColumn = u"address";
constexpr std::u16string_view kPasswordColumn = u"password";

// A header cell as people type it: surrounding spaces do not count.
std::u16string HeaderName(std::u16string_view cell) {
    // Only spaces and tabs are trimmed: "  address\t" gives "address", and an all-blank cell gives
    // the empty name.
    const size_t first = cell.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return {};
    const size_t last = cell.find_last_not_of(u" \t");
    return std::u16string(cell.substr(first, last - first + 1));
}

// What each column of the header stands for.
struct Columns {
    // SIZE_MAX marks an absent column. Every later `column < cells.size()` check then fails, so
    // with no password column no row gets a password.
    size_t address = SIZE_MAX;
    size_t password = SIZE_MAX;
    std::vector<std::pair<size_t, std::u16string>> keys;  // column, setting key
};

// Returns the empty text on success. The first problem found ends the scan, and `columns` and
// `keys` may then be partly filled.
std::u16string ReadColumns(const DelimitedRecord& header, Columns& columns,
                           std::vector<std::u16string>& keys) {
    // Without an address column nothing else matters: say that first.
    if (std::none_of(header.fields.begin(), header.fields.end(), [](const std::u16string& cell) {
            return HeaderName(cell) == kAddressColumn;
        })) {
        // This is checked before the loop, so a missing address column is reported even when
        // another header cell is also wrong.
        return GetLangText(kMsgFleetNoAddressColumn);
    }
    std::vector<std::u16string> seen;
    for (size_t column = 0; column < header.fields.size(); ++column) {
        const std::u16string name = HeaderName(header.fields[column]);
        // Names are compared after trimming, so "address" and " address" count as one name used
        // twice, and so do two blank header cells.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return FormatLangText(kMsgFleetColumnTwice, name);
        }
        seen.push_back(name);
        if (name == kAddressColumn) {
            columns.address = column;
        } else if (name == kPasswordColumn) {
            columns.password = column;
        } else if (const std::optional<SettingElement> element = FindSettingByKey(name)) {
            // A value the radio is never sent would be taken here and then quietly lost.
            const SettingDef& def = GetSettingDef(element->id);
            // A column must be a setting that is sent to the radio (written or network) and is
            // neither read-only nor composed in the file.
            if (!(def.Has(kWritten) || def.Has(kNetwork)) || def.Has(kReadOnly) ||
                def.Has(kComposedInFile)) {
                return FormatLangText(kMsgFleetNotWritable, name);
            }
            columns.keys.emplace_back(column, name);
            keys.push_back(name);
        } else {
            // The column is reported 1-based: the first column is 1.
            return FormatLangText(kMsgFleetUnknownColumn, static_cast<unsigned>(column + 1), name);
        }
    }
    return {};
}

}  // namespace

std::u16string ReadFleetRoster(const fs::path& path, FleetRoster& roster) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::error_code error(errno != 0 ? errno : ENOENT, std::generic_category());
        return FromUtf8(error.message());
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Reading stops at end of file either way. `bad()` tells a real read error apart from that
    // normal end.
    if (file.bad()) return FromUtf8(std::make_error_code(std::errc::io_error).message());
    DecodedTextFile decoded;
    if (!DecodeTextFile(bytes, decoded)) return GetLangText(kMsgFleetUnknownEncoding);

    const DelimitedText parsed = ParseDelimitedText(decoded.text, u',');
    if (!parsed.Ok()) {
        return FormatLangText(parsed.error == DelimitedError::UnterminatedQuote
                                  ? kMsgFleetQuoteNotClosed
                                  : kMsgFleetTextAfterQuote,
                              static_cast<unsigned>(parsed.errorLine));
    }
    // Leading blank lines are skipped. A file with nothing but blanks is reported as lacking the
    // address column.
    auto record = std::find_if_not(parsed.records.begin(), parsed.records.end(), IsBlankRecord);
    if (record == parsed.records.end()) return GetLangText(kMsgFleetNoAddressColumn);
    Columns columns;
    if (std::u16string why = ReadColumns(*record, columns, roster.overrideKeys); !why.empty()) {
        return why;
    }
    // The header's cell count is the width every row must have. Rows of another width are flagged
    // but still kept.
    const size_t width = record->fields.size();
    for (++record; record != parsed.records.end(); ++record) {
        if (IsBlankRecord(*record)) continue;
        FleetRadio radio;
        radio.row = roster.radios.size() + 1;
        radio.line = record->line;
        const std::vector<std::u16string>& cells = record->fields;
        if (cells.size() != width) {
            radio.problem = FormatLangText(kMsgFleetCellCount, static_cast<unsigned>(cells.size()),
                                           static_cast<unsigned>(width));
        }
        // The address is trimmed like a header cell. A wrong cell count takes precedence over a
        // missing address, since `problem` is set only once.
        if (columns.address < cells.size())
            radio.address = ToUtf8(HeaderName(cells[columns.address]));
        if (radio.address.empty() && radio.problem.empty()) {
            radio.problem = GetLangText(kMsgFleetNoAddress);
        }
        // An empty password cell leaves `password` unset, the same as having no password column.
        if (columns.password < cells.size() && !cells[columns.password].empty()) {
            radio.password = cells[columns.password];
        }
        for (const auto& [column, key] : columns.keys) {
            // An empty cell leaves the template's value for that key in place.
            if (column < cells.size() && !cells[column].empty()) {
                radio.overrides.emplace_back(key, cells[column]);
            }
        }
        roster.radios.push_back(std::move(radio));
    }
    return {};
}

bool IsSerialAddress(const std::string& address, std::string& device) {
    if (!address.starts_with(kSerialPrefix)) return false;
    // "serial:/dev/ttyUSB0" gives "/dev/ttyUSB0". A bare "serial:" also returns true, with an
    // empty device.
    device = address.substr(std::char_traits<char>::length(kSerialPrefix));
    return true;
}

std::vector<const FleetRadio*> ShardOf(const FleetRoster& roster, size_t k, size_t n) {
    std::vector<const FleetRadio*> radios;
    for (const FleetRadio& radio : roster.radios) {
        // `k` is 1-based and `n` must be at least 1. With k=2 and n=3, `(row-1)%3 == 1` picks rows
        // 2, 5, 8, …
        if ((radio.row - 1) % n == k - 1) radios.push_back(&radio);
    }
    return radios;
}

}  // namespace pelion::cli
