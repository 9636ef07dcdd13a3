/*
 * Shows the setmode_reset setting as one grid row, with its two bits in columns 1 and 2 under the
 * three column captions of row 1. The bit cells are custom cells. CreateCustomEditor offers a
 * combo of the kBitChoices texts, and only in the editable column. CommitCustom turns the picked
 * text into "0" or "1" through the list and writes that single bit. CustomText reads the bit back
 * and turns it into its text.
 */
#include "screens/CListViewMaintenanceSetMode.h"

#include <QStringList>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr int kCaptionRow = 1;
constexpr int kResetRow = 2;
constexpr int kFirstBitColumn = 1;  // column 1 shows bit 0, column 2 bit 1

constexpr std::u16string_view kBitList = u"default";
constexpr uint32_t kBitChoices[] = {2585, 2586};

// One bit of setmode_reset in its column: the document's bit accessors read and write it, so
// the screen handles the cell itself; the choices and their list are those of a list row.
constexpr ScreenRow BitColumn(int column, bool editable) {
    ScreenRow r = ValueRow(0, 0, SettingId::SetmodeReset, EditorKind::Custom, 11150, editable);
    r.listName = kBitList;
    r.choices = kBitChoices;
    return InColumn(column, r);
}

constexpr ScreenRow kRows[] = {SectionRow(0, 9501)};

// The reset row shows the two bits side by side.
constexpr ScreenRow kBitColumns[] = {
    BitColumn(kFirstBitColumn, false),
    BitColumn(kFirstBitColumn + 1, true),
};
constexpr ListBlock kBits{.firstRow = kResetRow, .rowCount = 1, .columns = kBitColumns};

constexpr uint32_t kCaptions[] = {9502, 9503, 9504};
constexpr int kWidths[] = {150, 150, 150};

// TextToValue and ValueToText go through this list, so a picked 2585 text is stored as "0" and a
// 2586 text as "1".
constexpr ListValue kDefault[] = {{u"0", 2585}, {u"1", 2586}};
constexpr ValueListDef kLists[] = {{kBitList, kDefault}};

constexpr ScreenLayout kLayout{
    .titleId = 9500,
    .rowCount = 3,
    .rows = kRows,
    .lists = kLists,
    .columnWidths = kWidths,
    .list = &kBits,
    .captions = {kCaptionRow, kCaptions},
};

// Only columns 1 and 2 hold bit cells, so the result is 0 or 1.
int BitOf(const ScreenCell& cell) {
    return cell.column - kFirstBitColumn;
}

}  // namespace

CListViewMaintenanceSetMode::CListViewMaintenanceSetMode(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    // kRows holds only the section row, so the reset row's label in column 0 is set here.
    SetLabelCell(kResetRow, 0, QString::fromStdU16String(GetLangText(9510)));
}

QWidget* CListViewMaintenanceSetMode::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                         const QString& currentText) {
    // The first bit's column is built not editable, so it gets no editor.
    if (!cell.def->editable) return nullptr;
    QStringList choices;
    for (const uint32_t id : cell.def->choices)
        choices.append(QString::fromStdU16String(GetLangText(id)));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewMaintenanceSetMode::CommitCustom(const ScreenCell& cell, const QString& text) {
    Doc().SetSetmodeResetBit(m_nScreenIndex, BitOf(cell),
                             TextToValue(text.toStdU16String(), kBitList));
    // The cell shows the text as picked, without reading it back from the document.
    SetCellText(cell.row, cell.column, text);
}

QString CListViewMaintenanceSetMode::CustomText(const ScreenCell& cell) const {
    return QString::fromStdU16String(
        ValueToText(Doc().GetSetmodeResetBit(m_nScreenIndex, BitOf(cell)), kBitList));
}

}  // namespace pelion
