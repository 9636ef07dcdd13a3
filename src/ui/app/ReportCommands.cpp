/*
 * Prints a report of every screen's settings or exports it as a PDF. MakeReport asks the index
 * source for the screen cell index, builds a header from the document and turns both into a text
 * document. Print and ExportPdf build the report only after the user has chosen a printer or a
 * file, and show an error message when the output fails. ShowForScreenshots saves the print dialog
 * and a picture of the report's first page.
 */
#include "ui/app/ReportCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextDocument>

#include "document/CloneSoftDoc.h"
#include "report/ReportOutput.h"
#include "report/SettingsReport.h"
#include "ui/app/CommandIds.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgPdfFilter = 5346;
constexpr uint32_t kMsgPdfNotSaved = 5347;
constexpr uint32_t kMsgNotPrinted = 5348;

}  // namespace

ReportCommands::ReportCommands(CloneSoftDoc& doc, IndexSource index, QWidget* window)
    : QObject(window), doc_(doc), index_(std::move(index)), window_(window) {}

bool ReportCommands::Run(uint32_t commandId) {
    switch (commandId) {
        case cmd::kFilePrint:
            Print();
            return true;
        case cmd::kFileExportPdf:
            ExportPdf();
            return true;
        default:
            return false;
    }
}

std::unique_ptr<QTextDocument> ReportCommands::MakeReport() const {
    // Every screen is read: a moment's work, shown by the cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor however MakeReport leaves, so the wait cursor is always
    // undone.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // index_ is called for each report, and its result is not kept between reports.
    const std::vector<IndexedScreen> index = index_();
    return report::BuildReportDocument(
        report::ReportContentFromIndex(index, report::MakeReportHeader(doc_)));
}

void ReportCommands::Print() {
    QPrinter printer(QPrinter::HighResolution);
    report::PrepareReportPrinter(printer);
    QPrintDialog dialog(&printer, window_);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // Any result other than Accepted ends the command without building the report.
    if (RunDialog(dialog) != QDialog::Accepted) return;
    if (!report::PrintReport(*MakeReport(), printer)) {
        ShowMessage(window_, Lang(kMsgNotPrinted), MessageIcon::Error);
    }
}

void ReportCommands::ExportPdf() {
    const QString name = AskSaveFileName(window_, {}, QtFilterFromLangFilter(Lang(kMsgPdfFilter)),
                                         QStringLiteral("pdf"));
    if (name.isEmpty()) return;
    // An empty result means the PDF was saved. Otherwise that text goes into the error message
    // together with the file name in native separators.
    const QString failure = report::SaveReportPdf(*MakeReport(), name);
    if (failure.isEmpty()) return;
    ShowMessage(window_,
                QString::fromStdU16String(
                    FormatLangText(kMsgPdfNotSaved, QDir::toNativeSeparators(name).toStdU16String(),
                                   failure.toStdU16String())),
                MessageIcon::Error);
}

void ReportCommands::ShowForScreenshots(const std::function<void(QWidget&, const QString&)>& save) {
    QPrinter printer(QPrinter::HighResolution);
    report::PrepareReportPrinter(printer);
    QPrintDialog dialog(&printer, window_);
    // The dialog is saved without being run, so no printer choice is made.
    save(dialog, QStringLiteral("print"));
    dialog.close();
    QLabel page;
    page.setPixmap(QPixmap::fromImage(report::ReportPageImage(*MakeReport(), 0, 96)));
    // The label is sized to the rendered first page so that the whole page is in the picture.
    page.resize(page.pixmap().size());
    save(page, QStringLiteral("report"));
}

}  // namespace pelion::ui
