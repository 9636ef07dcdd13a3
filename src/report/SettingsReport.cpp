/*
 * Builds the printable report as a rich-text document from the report content: a title block and
 * legend, then a level-2 heading for each folder and a level-3 heading for each screen, followed
 * by its setting lines and its list entries. Everything goes through one cursor, which moves back
 * to the end after each table so the next piece follows it. The build is one edit block, and every
 * text comes from the language file by number.
 */
#include "report/SettingsReport.h"

#include <QColor>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/app/PelionVersion.h"

namespace pelion::report {
namespace {

// Texts of the report (the language file's 5340..5349).
constexpr uint32_t kMsgReportTitle = 5340;
constexpr uint32_t kMsgFileLabel = 5341;
constexpr uint32_t kMsgDateLabel = 5342;
constexpr uint32_t kMsgProgramLabel = 5343;
constexpr uint32_t kMsgLegend = 5344;
constexpr uint32_t kMsgUntitled = 5345;
constexpr uint32_t kMsgEmptyEntries = 5349;

// Point sizes: body, screen heading, folder heading, title.
constexpr qreal kBodySize = 9;
constexpr qreal kScreenHeadingSize = 11;
constexpr qreal kFolderHeadingSize = 13;
constexpr qreal kTitleSize = 16;

const QColor kRuleColor(0xA0, 0xA0, 0xA0);
const QColor kShadeColor(0xE8, 0xE8, 0xE8);

QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

// Ligatures off: text copied from the PDF reads "Off", not "O" + the "ff" ligature.
constexpr QFont::StyleStrategy kNoLigatures = QFont::PreferNoShaping;

// Every text run gets this format, so ligature shaping is off in the inserted runs themselves and
// not only in the default font.
QTextCharFormat TextFormat(qreal pointSize, bool bold) {
    QTextCharFormat format;
    format.setFontStyleStrategy(kNoLigatures);
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// A heading paragraph of `level` (1 title, 2 folder, 3 screen), kept with what follows it.
void InsertHeading(QTextCursor& cursor, int level, const QString& text, qreal pointSize,
                   qreal topMargin) {
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    block.setTopMargin(topMargin);
    block.setBottomMargin(pointSize / 2);
    const QTextCharFormat format = TextFormat(pointSize, true);
    // The document is empty only for the first heading, the title; inserting a block there would
    // leave an empty paragraph above it.
    if (cursor.document()->isEmpty()) {
        // The document's first, empty paragraph takes the heading.
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(format);
        // setBlockCharFormat formats the empty block itself, and setCharFormat makes the text
        // inserted next take the heading format.
        cursor.setCharFormat(format);
    } else {
        cursor.insertBlock(block, format);
    }
    cursor.insertText(text);
}

// Always starts a new block after the cursor, 4 points below the one before; italic for the legend
// and the empty-entries note.
void InsertParagraph(QTextCursor& cursor, const QString& text, bool italic = false) {
    QTextCharFormat format = TextFormat(kBodySize, false);
    format.setFontItalic(italic);
    QTextBlockFormat block;
    block.setTopMargin(4);
    cursor.insertBlock(block, format);
    cursor.insertText(text);
}

// Widths are percentages in column order, and an empty list leaves the widths to the layout, as
// for list tables whose column count varies. Ruled tables get a grey border of 1; unruled tables
// get none.
QTextTableFormat TableFormat(std::initializer_list<qreal> percentWidths, bool ruled) {
    QTextTableFormat format;
    format.setBorderStyle(ruled ? QTextFrameFormat::BorderStyle_Solid
                                : QTextFrameFormat::BorderStyle_None);
    format.setBorder(ruled ? 1 : 0);
    format.setBorderBrush(kRuleColor);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (qreal width : percentWidths)
        widths.append(QTextLength(QTextLength::PercentageLength, width));
    format.setColumnWidthConstraints(widths);
    return format;
}

// Text goes in at the cell's first position, and each cell is written only once. The shade marks
// captions and section titles.
void SetCellText(QTextTable& table, int row, int column, const QString& text, bool bold,
                 bool shaded = false) {
    QTextTableCell cell = table.cellAt(row, column);
    if (shaded) {
        QTextCharFormat cellFormat = cell.format();
        cellFormat.setBackground(kShadeColor);
        cell.setFormat(cellFormat);
    }
    cell.firstCursorPosition().insertText(text, TextFormat(kBodySize, bold));
}

void InsertHeaderBlock(QTextCursor& cursor, const ReportHeader& header) {
    InsertHeading(cursor, 1, Lang(kMsgReportTitle), kTitleSize, 0);
    const QString rows[][2] = {
        {Lang(kMsgFileLabel), header.documentName},
        {Lang(kMsgDateLabel), header.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {Lang(kMsgProgramLabel), header.program},
    };
    // A borderless table of 20% labels and 80% values for the file, the date and the program.
    QTextTable* table = cursor.insertTable(3, 2, TableFormat({20, 80}, false));
    for (int row = 0; row < 3; ++row) {
        SetCellText(*table, row, 0, rows[row][0], true);
        SetCellText(*table, row, 1, rows[row][1], false);
    }
    // insertTable leaves the cursor in the table's first cell; moving to End puts the legend after
    // the table, not inside it.
    cursor.movePosition(QTextCursor::End);
    InsertParagraph(cursor, Lang(kMsgLegend), true);
}

// The setting rows of a screen: label and value, under the titles of their sections.
void InsertLines(QTextCursor& cursor, const std::vector<ReportLine>& lines) {
    // A screen that has only list entries gets no lines table.
    if (lines.empty()) return;
    // A section's title comes before its first row, across both columns.
    struct Row {
        const ReportLine* line;
        bool title;
    };
    // Sections A, A, none and B give six rows: title A, A, A, none, title B, B. A section that
    // returns after another one gets its title again.
    std::vector<Row> rows;
    for (const ReportLine& line : lines) {
        if (!line.section.isEmpty() &&
            (rows.empty() || rows.back().line->section != line.section)) {
            rows.push_back({&line, true});
        }
        rows.push_back({&line, false});
    }
    QTextTable* table =
        cursor.insertTable(static_cast<int>(rows.size()), 2, TableFormat({45, 55}, true));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const Row& row = rows[static_cast<size_t>(at)];
        if (row.title) {
            // A title row spans both columns, and its text goes in the merged cell.
            table->mergeCells(at, 0, 1, 2);
            SetCellText(*table, at, 0, row.line->section, true, true);
        } else {
            SetCellText(*table, at, 0, row.line->label, false);
            SetCellText(*table, at, 1, row.line->value.text, row.line->value.changed);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

// The entries of a list screen: the entry numbers in the first column when the rows have
// them, the captions (when the list has any) repeated at the top of every page.
void InsertTable(QTextCursor& cursor, const ReportTable& entries) {
    // With entry numbers and three captions there are 4 columns: the numbers in column 0 and the
    // values in 1 to 3.
    const int labelColumns = entries.rowLabels ? 1 : 0;
    const int columns = labelColumns + static_cast<int>(entries.captions.size());
    const bool captioned = std::any_of(entries.captions.begin(), entries.captions.end(),
                                       [](const QString& caption) { return !caption.isEmpty(); });
    // When every caption is empty there is no header row; otherwise row 0 holds the captions, and
    // setHeaderRowCount repeats it on each page.
    const int firstRow = captioned ? 1 : 0;
    // With no value columns or no remaining rows, no table is made, but the note on empty rows
    // below can still appear on its own.
    if (!entries.captions.isEmpty() && !entries.rows.empty()) {
        QTextTableFormat format = TableFormat({}, true);
        format.setHeaderRowCount(firstRow);
        QTextTable* table =
            cursor.insertTable(firstRow + static_cast<int>(entries.rows.size()), columns, format);
        for (int column = labelColumns; captioned && column < columns; ++column) {
            SetCellText(*table, 0, column, entries.captions[column - labelColumns], true, true);
        }
        // The corner cell above the entry numbers stays blank but is shaded like the captions.
        if (captioned && labelColumns > 0) SetCellText(*table, 0, 0, QString(), true, true);
        for (int row = 0; row < static_cast<int>(entries.rows.size()); ++row) {
            const ReportTable::Row& entry = entries.rows[static_cast<size_t>(row)];
            if (labelColumns > 0) SetCellText(*table, firstRow + row, 0, entry.label, false);
            // TableOf sizes each row's values to the caption count, so this loop fills every
            // column after the label column.
            for (size_t at = 0; at < entry.values.size(); ++at) {
                SetCellText(*table, firstRow + row, labelColumns + static_cast<int>(at),
                            entry.values[at].text, entry.values[at].changed);
            }
        }
        cursor.movePosition(QTextCursor::End);
    }
    // Rows left out as empty appear only as this count, formatted into the language file's text.
    if (entries.emptyRows > 0) {
        InsertParagraph(cursor,
                        QString::fromStdU16String(FormatLangText(
                            kMsgEmptyEntries, static_cast<unsigned>(entries.emptyRows))),
                        true);
    }
}

}  // namespace

ReportHeader MakeReportHeader(const CloneSoftDoc& doc) {
    ReportHeader header;
    // A document without a path has never been saved, so the untitled text stands in for its name.
    header.documentName =
        doc.GetPathName().empty() ? Lang(kMsgUntitled) : QString::fromStdU16String(doc.GetTitle());
    // Local time, which the header prints as yyyy-MM-dd HH:mm.
    header.made = QDateTime::currentDateTime();
    header.program = QStringLiteral(PELION_PRODUCT " " PELION_VERSION);
    return header;
}

std::unique_ptr<QTextDocument> BuildReportDocument(const SettingsReportContent& content) {
    auto report = std::make_unique<QTextDocument>();
    // ReportOutput reads this title for the PDF's title and the printer's document name.
    report->setMetaInformation(
        QTextDocument::DocumentTitle,
        Lang(kMsgReportTitle) + QStringLiteral(" - ") + content.header.documentName);
    // Gives the body size and no ligatures to any text inserted without a format of its own.
    QFont font = report->defaultFont();
    font.setPointSizeF(kBodySize);
    font.setStyleStrategy(kNoLigatures);
    report->setDefaultFont(font);

    QTextCursor cursor(report.get());
    // Groups the whole build into a single undo step.
    cursor.beginEditBlock();
    InsertHeaderBlock(cursor, content.header);
    for (const ReportFolder& folder : content.folders) {
        InsertHeading(cursor, 2, folder.title, kFolderHeadingSize, 14);
        for (const ReportScreen& screen : folder.screens) {
            // A screen of its own under the root is its folder's only content: no second
            // heading with the same title.
            if (folder.screens.size() != 1 || screen.title != folder.title) {
                InsertHeading(cursor, 3, screen.title, kScreenHeadingSize, 8);
            }
            InsertLines(cursor, screen.lines);
            InsertTable(cursor, screen.table);
        }
    }
    cursor.endEditBlock();
    return report;
}

}  // namespace pelion::report
