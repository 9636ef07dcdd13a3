#include "report/ReportOutput.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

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
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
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
