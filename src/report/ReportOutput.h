#pragma once

#include <QImage>
#include <QString>

class QPrinter;
class QTextDocument;

// Where a report goes: a PDF file or a printer. Both lay the report out on the page size of the
// user's region (Letter in the United States, A4 elsewhere) with the same margins.
namespace pelion::report {

// Writes `report` as a PDF file at `path`. Atomic: the file is written beside the target under
// another name and renamed over it only once it is complete, so a failure leaves an existing
// file as it was and no partial file behind. Returns the empty text on success, otherwise why
// the file could not be written.
QString SaveReportPdf(const QTextDocument& report, const QString& path);

// Page `page` (0 for the first) of `report` as it is printed, drawn on a white image of
// `dotsPerInch` resolution: what the screenshots show of the report.
QImage ReportPageImage(const QTextDocument& report, int page, int dotsPerInch);

// Gives `printer` the report's page size and margins (before the print dialog shows them).
void PrepareReportPrinter(QPrinter& printer);
// Prints `report` on `printer` as the print dialog has set it up; false when the printer reported
// an error.
bool PrintReport(const QTextDocument& report, QPrinter& printer);

}  // namespace pelion::report
