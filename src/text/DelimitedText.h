#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Comma- or tab-separated text as spreadsheets and scripts write it: records end at CR LF, LF or
// CR; a field in double quotes may hold separators, line breaks and "" for one quote character.
namespace pelion {

struct DelimitedRecord {
    size_t line = 0;  // 1-based line on which the record starts
    std::vector<std::u16string> fields;
    bool operator==(const DelimitedRecord&) const = default;
};

enum class DelimitedError : uint8_t {
    None,
    UnterminatedQuote,  // a quoted field runs to the end of the text
    TextAfterQuote,     // something other than a separator or line end follows a closing quote
};

struct DelimitedText {
    std::vector<DelimitedRecord> records;
    DelimitedError error = DelimitedError::None;
    size_t errorLine = 0;  // 1-based line of the error
    bool Ok() const { return error == DelimitedError::None; }
};

// Splits `text` into records of fields. A line break at the very end adds no record; an empty
// line gives a record of one empty field (the caller decides whether to skip it). Fields are
// taken as written: no trimming. On error the records before the faulty one are kept.
DelimitedText ParseDelimitedText(std::u16string_view text, char16_t separator);

// One record as spreadsheets read it back: fields joined by `separator`; a field holding the
// separator, a double quote, CR or LF is put in double quotes with each quote doubled. No line
// end is added.
std::u16string FormatDelimitedRecord(const std::vector<std::u16string>& fields, char16_t separator);

// Whether a record holds nothing: one field, empty.
inline bool IsBlankRecord(const DelimitedRecord& record) {
    return record.fields.size() == 1 && record.fields.front().empty();
}

}  // namespace pelion
