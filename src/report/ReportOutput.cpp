/*
 * Turns a finished report document into a PDF file, a page image or a printout. All three use the
 * page layout from ReportPageLayout, so a saved PDF, a rendered page and a printed copy break
 * pages at the same places. PrepareReportPrinter must run before the print dialog so that the
 * dialog starts from this layout, and PrintReport runs after it.
 */
#include "report/ReportOutput.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <memory>

namespace pelion::report {
namespace {

QPageLayout ReportPageLayout() {
    const QPageSize size(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                             ? QPageSize::Letter
                             : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

}  // namespace

QString SaveReportPdf(const QTextDocument& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The writer finishes the file when it is destroyed, before the file is committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(report.metaInformation(QTextDocument::DocumentTitle));
        report.print(&writer);
    }
    // An error the writer met while writing stays on the file, so the half-written temporary file
    // is dropped instead of committed.
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // The rename over the target happens only here, and its own failure is reported too.
    if (!file.commit()) return file.errorString();
    return {};
}

QImage ReportPageImage(const QTextDocument& report, int page, int dotsPerInch) {
    const QPageLayout layout = ReportPageLayout();
    // fullRectPixels is the whole sheet and paintRectPixels the part inside the margins; at 96 dpi
    // an A4 sheet is about 794 × 1123 pixels.
    const QRect paper = layout.fullRectPixels(dotsPerInch);
    const QRect body = layout.paintRectPixels(dotsPerInch);
    QImage image(paper.size(), QImage::Format_RGB32);
    // Dots per meter come from dots per inch: 96 / 0.0254 ≈ 3779.5, which rounds to 3780.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    // Laid out on the image itself, so that the points of the fonts match its resolution.
    const std::unique_ptr<QTextDocument> copy(report.clone());
    copy->documentLayout()->setPaintDevice(&image);
    copy->setPageSize(body.size());
    QPainter painter(&image);
    // Page n of the continuous layout starts at y = n × body height. Shifting by the margin minus
    // that offset puts the page's top at the top margin, and the clip rectangle draws only that
    // page; with a body 1000 pixels high, page 1 draws y 1000 to 2000.
    painter.translate(body.topLeft() - QPoint(0, page * body.height()));
    copy->drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
    return image;
}

void PrepareReportPrinter(QPrinter& printer) {
    printer.setPageLayout(ReportPageLayout());
}

bool PrintReport(const QTextDocument& report, QPrinter& printer) {
    printer.setDocName(report.metaInformation(QTextDocument::DocumentTitle));
    report.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

}  // namespace pelion::report
