/*
 * Parses delimited text in one pass, with a position `at` and a line counter shared by the
 * line-break helper. Each outer pass makes one record, and the inner loop reads one field after
 * another until a line break or the end. A quoted field is read up to its closing quote and may
 * span lines. FormatDelimitedRecord writes the reverse, quoting only the fields that need it.
 */
#include "text/DelimitedText.h"

namespace pelion {

DelimitedText ParseDelimitedText(std::u16string_view text, char16_t separator) {
    DelimitedText result;
    size_t line = 1;
    size_t at = 0;
    const size_t size = text.size();
    // Skips one line break at `at` (CR LF counts once); true when there was one.
    const auto skipLineBreak = [&]() {
        if (at >= size) return false;
        if (text[at] == u'\r') {
            ++at;
            if (at < size && text[at] == u'\n') ++at;
        } else if (text[at] == u'\n') {
            ++at;
        } else {
            return false;
        }
        ++line;
        return true;
    };
    while (at < size) {
        DelimitedRecord record;
        // A record keeps the line it starts on, even when a quoted field carries it over later
        // lines.
        record.line = line;
        while (true) {
            std::u16string field;
            if (at < size && text[at] == u'"') {
                // An unterminated quote is reported at the line where the quote opened, not at the
                // end of the text.
                const size_t quoteLine = line;
                ++at;
                bool closed = false;
                while (at < size) {
                    const char16_t c = text[at];
                    if (c == u'"') {
                        // Inside quotes "" stands for one quote: "a""b" gives a"b.
                        if (at + 1 < size && text[at + 1] == u'"') {
                            field += u'"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        closed = true;
                        break;
                    }
                    // Only LF or a lone CR counts a line here; the CR of a CR LF pair is skipped,
                    // so the pair counts once.
                    if (c == u'\n' || (c == u'\r' && !(at + 1 < size && text[at + 1] == u'\n'))) {
                        ++line;
                    }
                    field += c;
                    ++at;
                }
                if (!closed) {
                    result.error = DelimitedError::UnterminatedQuote;
                    result.errorLine = quoteLine;
                    return result;
                }
                // After a closing quote only a separator, a line break or the end may follow;
                // "ab"c is an error.
                if (at < size && text[at] != separator && text[at] != u'\r' && text[at] != u'\n') {
                    result.error = DelimitedError::TextAfterQuote;
                    result.errorLine = line;
                    return result;
                }
            } else {
                while (at < size && text[at] != separator && text[at] != u'\r' &&
                       text[at] != u'\n') {
                    field += text[at++];
                }
            }
            record.fields.push_back(std::move(field));
            // A trailing separator yields one more empty field: "a," gives "a" and "".
            if (at < size && text[at] == separator) {
                ++at;
                continue;
            }
            // At the end of the text nothing is skipped. A final line break is consumed, so the
            // outer loop ends without an extra record.
            skipLineBreak();
            break;
        }
        result.records.push_back(std::move(record));
    }
    return result;
}

std::u16string FormatDelimitedRecord(const std::vector<std::u16string>& fields,
                                     char16_t separator) {
    std::u16string record;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += separator;
        const std::u16string& field = fields[i];
        // For example, with a comma separator the field a,b is written as "a,b" and say "hi" as
        // "say ""hi""".
        const bool quoted = field.find_first_of(std::u16string{separator, u'"', u'\r', u'\n'}) !=
                            std::u16string::npos;
        if (!quoted) {
            record += field;
            continue;
        }
        record += u'"';
        for (const char16_t c : field) {
            if (c == u'"') record += u'"';
            record += c;
        }
        record += u'"';
    }
    return record;
}

}  // namespace pelion
