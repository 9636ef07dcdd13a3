#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class QWidget;

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

struct IndexedScreen;

// File > Print... and File > Export Report as PDF...: the settings report (report/
// SettingsReport.h) of the document, with the labels and values the screens show, on a printer
// chosen in the print dialog or in a PDF file chosen in a save dialog.
class ReportCommands : public QObject {
    Q_OBJECT
  public:
    // The screen cell index of the document, in tree order (the main window's screens).
    using IndexSource = std::function<std::vector<IndexedScreen>()>;

    // `window` parents the dialogs and message boxes.
    ReportCommands(CloneSoftDoc& doc, IndexSource index, QWidget* window);

    // Runs `commandId` when it is one of these commands; false otherwise.
    bool Run(uint32_t commandId);

    void Print();
    void ExportPdf();

    // The print dialog as Print opens it ("print") and the report's first page ("report"), each
    // handed to `save` while it is shown.
    void ShowForScreenshots(const std::function<void(QWidget&, const QString&)>& save);

  private:
    std::unique_ptr<QTextDocument> MakeReport() const;

    CloneSoftDoc& doc_;
    IndexSource index_;
    QWidget* window_;
};

}  // namespace pelion::ui
