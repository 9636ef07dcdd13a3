// ReportContentFromIndex (report/SettingsReport.h): the screen cell index made into the
// report's folders, screens, lines and tables.
#include <algorithm>
#include <map>

#include "report/SettingsReport.h"
#include "ui/app/ScreenCellIndex.h"

namespace pelion::report {
namespace {

// Between the folders of a nested folder's path.
constexpr char16_t kPathSeparator[] = u" / ";

ReportValue ValueOf(const ScreenCellInfo& cell) {
    return {cell.value, cell.available && !cell.isDefault};
}

// The grid's list cells as a table: rows and columns in grid order.
ReportTable TableOf(const std::vector<const ScreenCellInfo*>& cells) {
    ReportTable table;
    std::map<int, QString> captions;  // by grid column
    for (const ScreenCellInfo* cell : cells)
        captions.emplace(cell->column, cell->caption);
    std::map<int, size_t> place;  // grid column -> index into a row's values
    for (const auto& [column, caption] : captions) {
        const size_t at = place.size();
        place[column] = at;
        table.captions.append(caption);
    }
    std::map<int, ReportTable::Row> rows;  // by grid row
    for (const ScreenCellInfo* cell : cells) {
        ReportTable::Row& row = rows[cell->row];
        if (row.values.empty()) {
            row.label = cell->rowLabel;
            row.values.resize(place.size());
            table.rowLabels = table.rowLabels || !row.label.isEmpty();
        }
        row.values[place[cell->column]] = ValueOf(*cell);
    }
    for (auto& [gridRow, row] : rows) {
        const bool empty =
            std::all_of(row.values.begin(), row.values.end(),
                        [](const ReportValue& value) { return value.text.isEmpty(); });
        if (empty) {
            ++table.emptyRows;
        } else {
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

ReportScreen ScreenOf(const ui::IndexedScreen& indexed) {
    ReportScreen screen;
    screen.nodeId = indexed.nodeId;
    screen.title = indexed.title;
    std::vector<const ScreenCellInfo*> listCells;
    for (const ScreenCellInfo& cell : indexed.cells) {
        if (cell.listCell) {
            listCells.push_back(&cell);
        } else {
            screen.lines.push_back({cell.section, cell.label, ValueOf(cell)});
        }
    }
    if (!listCells.empty()) screen.table = TableOf(listCells);
    return screen;
}

}  // namespace

SettingsReportContent ReportContentFromIndex(std::span<const ui::IndexedScreen> index,
                                             ReportHeader header) {
    SettingsReportContent content;
    content.header = std::move(header);
    QStringList lastPath;
    for (const ui::IndexedScreen& indexed : index) {
        // A screen directly under the root is a section of its own.
        const bool newFolder =
            content.folders.empty() || indexed.folders.isEmpty() || indexed.folders != lastPath;
        if (newFolder) {
            const QString title = indexed.folders.isEmpty()
                                      ? indexed.title
                                      : indexed.folders.join(QString::fromUtf16(kPathSeparator));
            content.folders.push_back({title, {}});
        }
        lastPath = indexed.folders;
        content.folders.back().screens.push_back(ScreenOf(indexed));
    }
    return content;
}

}  // namespace pelion::report
