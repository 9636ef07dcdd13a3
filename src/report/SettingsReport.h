#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class QTextDocument;

namespace pelion {
class CloneSoftDoc;
namespace ui {
struct IndexedScreen;
}
}  // namespace pelion

// The printable settings report: every screen's settings, grouped by the navigation tree's
// folders, with the labels and values the screens show and the values that differ from their
// defaults marked. The File > Print and File > Export Report as PDF commands and
// `pelion-cli report` make it the same way: the screen cell index (ui/app/ScreenCellIndex.h) of
// the document, ReportContentFromIndex, then BuildReportDocument.
namespace pelion::report {

// A value as a cell shows it; `changed` when the stored value is not the default.
struct ReportValue {
    QString text;
    bool changed = false;
};

// One setting row of a screen.
struct ReportLine {
    QString section;  // the title of the screen's section the row is in; empty for none
    QString label;
    ReportValue value;
};

// The entries of a list screen: one row per grid row, one column per value column.
struct ReportTable {
    QStringList captions;    // of the value columns; all empty on a list without captions
    bool rowLabels = false;  // the rows have labels (entry numbers): a first column shows them
    struct Row {
        QString label;
        std::vector<ReportValue> values;
    };
    std::vector<Row> rows;
    // Rows that show no value at all (free entries) are left out and counted here.
    int emptyRows = 0;
};

struct ReportScreen {
    int nodeId = 0;
    QString title;
    std::vector<ReportLine> lines;
    ReportTable table;
};

// A folder of the tree and its screens; a screen directly under the tree's root has a heading
// of its own (the screen's title) and is its only screen.
struct ReportFolder {
    QString title;
    std::vector<ReportScreen> screens;
};

struct ReportHeader {
    QString documentName;  // the file name, or the text for a document never saved
    QDateTime made;
    QString program;  // product name and version
};

struct SettingsReportContent {
    ReportHeader header;
    std::vector<ReportFolder> folders;
};

// The header of a report of `doc` made now: its file name (or "Untitled" in the user's
// language) and this program's name and version.
ReportHeader MakeReportHeader(const CloneSoftDoc& doc);

// The report of the screens of `index` (in tree order): consecutive screens with the same folder
// path make one folder (nested folders are named by their path); on list screens the cells of
// the list block become the table, every other cell a line. The values of unavailable cells are
// never marked as changed: the screen shows them empty.
SettingsReportContent ReportContentFromIndex(std::span<const ui::IndexedScreen> index,
                                             ReportHeader header);

// The report as a document for printing: a title block (file, date and time, program), a legend,
// then a heading per folder and a sub-heading per screen with its settings in a table; changed
// values in bold.
std::unique_ptr<QTextDocument> BuildReportDocument(const SettingsReportContent& content);

}  // namespace pelion::report
