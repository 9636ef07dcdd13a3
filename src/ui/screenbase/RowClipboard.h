#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "text/DelimitedText.h"

// Rows of a list screen as spreadsheets exchange them on the clipboard: tab-separated fields,
// records ended by CR LF.
namespace pelion {

// One record per row. A field holding a double quote, a tab or a line break is put in double
// quotes with each quote doubled, so that a spreadsheet reads it back as written.
QString RowsToTsv(const std::vector<QStringList>& rows);

// The records of a tab-separated text (quoted fields may hold "" and line breaks); a line break
// at the very end adds no record.
DelimitedText ReadTsv(const QString& text);

}  // namespace pelion
