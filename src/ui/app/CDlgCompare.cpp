/*
 * Builds a modeless table of setting differences from its own copy of a SettingsDiff, one row per
 * difference in the diff's order, and turns user actions into results: Go To emits goToKey with
 * the current row's key, and Export CSV writes CsvText() through SaveFileAtomically. A table row
 * number and an index into diff_.differences stand for the same difference, because rows are
 * filled in order and the table is never sorted; GoToCurrentRow relies on that.
 */
#include "ui/app/CDlgCompare.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "lang/LangText.h"
#include "text/DelimitedText.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgClose = 5363;
constexpr uint32_t kMsgSettingColumn = 5369;
constexpr uint32_t kMsgThisDocumentColumn = 5370;
constexpr uint32_t kMsgKeyColumn = 5373;
constexpr uint32_t kMsgGoTo = 5374;
constexpr uint32_t kMsgExportCsv = 5375;
constexpr uint32_t kMsgDifferenceCount = 5378;
constexpr uint32_t kMsgCsvFilter = 2110;
constexpr uint32_t kMsgCannotSave = 5041;  // file, reason

// The column order of the header labels, of each row's texts and of the CSV fields; kColumnCount
// ends the enum, so it equals the number of columns.
enum Column { kLabelColumn, kValueAColumn, kValueBColumn, kKeyColumn, kColumnCount };

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

CDlgCompare::CDlgCompare(const SettingsDiff& diff, const QString& title,
                         const QString& otherCaption, QWidget* parent)
    : QDialog(parent), diff_(diff) {
    setObjectName(QStringLiteral("compareDialog"));
    setWindowTitle(title);
    setModal(false);
    resize(760, 460);

    auto* summary = new QLabel(
        Q(FormatLangText(kMsgDifferenceCount, static_cast<unsigned>(diff_.differences.size()))),
        this);
    summary->setObjectName(QStringLiteral("compareSummary"));

    // All rows are created up front, so that setItem below can fill each cell by row and column.
    table_ = new QTableWidget(static_cast<int>(diff_.differences.size()), kColumnCount, this);
    table_->setObjectName(QStringLiteral("differences"));
    table_->setHorizontalHeaderLabels(
        {Lang(kMsgSettingColumn), Lang(kMsgThisDocumentColumn), otherCaption, Lang(kMsgKeyColumn)});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const SettingDifference& d = diff_.differences[static_cast<size_t>(row)];
        const QString texts[kColumnCount] = {Q(d.label), Q(d.valueA), Q(d.valueB), Q(d.key)};
        for (int col = 0; col < kColumnCount; ++col) {
            table_->setItem(row, col, new QTableWidgetItem(texts[col]));
        }
    }
    table_->resizeColumnsToContents();
    // Row 0 becomes current, so Go To works before any click; with no differences no row is
    // current and GoToCurrentRow does nothing.
    if (table_->rowCount() > 0) table_->selectRow(0);

    goTo_ = new QPushButton(Lang(kMsgGoTo), this);
    goTo_->setObjectName(QStringLiteral("goTo"));
    // The default button, pressed by Enter when the focused widget leaves that key to the dialog,
    // is Go To rather than Close.
    goTo_->setDefault(true);
    auto* exportCsv = new QPushButton(Lang(kMsgExportCsv), this);
    exportCsv->setObjectName(QStringLiteral("exportCsv"));
    auto* close = new QPushButton(Lang(kMsgClose), this);
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(goTo_);
    buttons->addWidget(exportCsv);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(goTo_, &QPushButton::clicked, this, &CDlgCompare::GoToCurrentRow);
    // The double-clicked cell's row and column are dropped; the slot reads the table's current row
    // instead.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &CDlgCompare::GoToCurrentRow);
    connect(exportCsv, &QPushButton::clicked, this, &CDlgCompare::ExportCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCompare::GoToCurrentRow() {
    const int row = table_->currentRow();
    // currentRow() is -1 when no row is current, as in an empty table.
    if (row < 0 || row >= table_->rowCount()) return;
    emit goToKey(Q(diff_.differences[static_cast<size_t>(row)].key));
}

QString CDlgCompare::CsvText() const {
    std::u16string text;
    std::vector<std::u16string> fields(kColumnCount);
    for (int col = 0; col < kColumnCount; ++col) {
        // Headings come from the table header, so the CSV heads the other value's column with the
        // same otherCaption the user sees.
        fields[static_cast<size_t>(col)] =
            table_->horizontalHeaderItem(col)->text().toStdU16String();
    }
    text += FormatDelimitedRecord(fields, u',') + u"\r\n";
    // Data rows come from diff_, not from the cells, in the same column order as the heading.
    for (const SettingDifference& d : diff_.differences) {
        text += FormatDelimitedRecord({d.label, d.valueA, d.valueB, d.key}, u',') + u"\r\n";
    }
    return Q(text);
}

void CDlgCompare::ExportCsv() {
    const QString path = AskSaveFileName(this, {}, QtFilterFromLangFilter(Lang(kMsgCsvFilter)),
                                         QStringLiteral("csv"));
    // An empty name ends the export with nothing written.
    if (path.isEmpty()) return;
    // The byte order mark tells spreadsheets that the text is UTF-8.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + CsvText().toUtf8();
    QString error;
    if (!SaveFileAtomically(path, bytes, error)) {
        ShowMessage(
            this,
            Q(FormatLangText(kMsgCannotSave, QDir::toNativeSeparators(path).toStdU16String(),
                             error.toStdU16String())),
            MessageIcon::Error);
    }
}

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    // A short write counts as a failure too; whenever commit() is not reached or fails, the
    // temporary file is dropped when `file` goes out of scope, so `path` keeps its old contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace pelion::ui
