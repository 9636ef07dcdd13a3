/*
 * Turns list-screen rows into tab-separated clipboard text and back. Fields are joined with tabs,
 * each row ends with CR LF, and reading goes through the shared delimited-text parser with a tab
 * separator.
 */
#include "ui/screenbase/RowClipboard.h"

namespace pelion {
namespace {

QString QuotedIfNeeded(const QString& field) {
    if (!field.contains(u'"') && !field.contains(u'\t') && !field.contains(u'\r') &&
        !field.contains(u'\n')) {
        return field;
    }
    QString quoted = field;
    // Quotes are doubled before the field is wrapped, so a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString RowsToTsv(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) text += u'\t';
            text += QuotedIfNeeded(row[i]);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

DelimitedText ReadTsv(const QString& text) {
    return ParseDelimitedText(text.toStdU16String(), u'\t');
}

}  // namespace pelion
