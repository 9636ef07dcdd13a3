#include "screens/CListViewFunctionTrxInfoFilterList.h"

#include <iterator>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

constexpr int kFirstRow = 1;
constexpr int kRowCount = 20;
constexpr int kColumns = 10;
constexpr int kElements = kRowCount * kColumns;

constexpr uint32_t kMsgDuplicate = 8925;
constexpr uint32_t kMsgRefused = 8926;

// One value column of the table: element offset `column` within a grid row, five digits, and
// the screen's own commit (the duplicate check comes before the setter).
constexpr ScreenRow IdColumn(int column) {
    ScreenRow r = ValueRow(0, 0, SettingId::StatusFilterUid, EditorKind::Custom, 10513);
    r.rules = {kDigits, 5, 0, true};
    return InColumn(column, r, column);
}

constexpr ScreenRow kColumnDefs[] = {
    IdColumn(0), IdColumn(1), IdColumn(2), IdColumn(3), IdColumn(4),
    IdColumn(5), IdColumn(6), IdColumn(7), IdColumn(8), IdColumn(9),
};
static_assert(std::size(kColumnDefs) == kColumns);

constexpr ListBlock kBlock{kFirstRow, kRowCount, kColumns, kColumnDefs};

constexpr ScreenRow kRows[] = {SectionRow(0, 8923)};

constexpr int kWidths[] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70};
static_assert(std::size(kWidths) == kColumns);

// Row 21 stays empty below the table.
constexpr ScreenLayout kLayout{.titleId = 8910,
                               .rowCount = kFirstRow + kRowCount + 1,
                               .rows = kRows,
                               .columnWidths = kWidths,
                               .list = &kBlock,
                               .helpMode = HelpMode::ByRow};

}  // namespace

CListViewFunctionTrxInfoFilterList::CListViewFunctionTrxInfoFilterList(CloneSoftDoc& doc,
                                                                       QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewFunctionTrxInfoFilterList::IsListCellAvailable(const ScreenCell& /*cell*/) const {
    // The IDs only matter while the filter is on.
    return Doc().GetStatusFilter(m_nScreenIndex) == u"on";
}

QWidget* CListViewFunctionTrxInfoFilterList::CreateCustomEditor(const ScreenCell& cell,
                                                                const QRect& rect,
                                                                const QString& currentText) {
    ui::KGridListCtrlEdit* edit =
        ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
    ApplyEditRules(*edit, cell.def->rules);
    return edit;
}

bool CListViewFunctionTrxInfoFilterList::IsHeldElsewhere(int element, int id) const {
    for (int other = 0; other < kElements; ++other) {
        if (other == element) continue;
        const std::u16string& stored = Doc().GetStatusFilterUid(m_nScreenIndex, other);
        // An empty element holds no ID: it is no duplicate of anything, not even of "0".
        if (!stored.empty() && ReadDecimal(stored) == id) return true;
    }
    return false;
}

void CListViewFunctionTrxInfoFilterList::CommitCustom(const ScreenCell& cell, const QString& text) {
    const std::u16string entered = text.toStdU16String();
    if (entered.empty()) {
        // An emptied cell removes the ID.
        Doc().SetStatusFilterUid(m_nScreenIndex, cell.element, u"");
        SetCellText(cell.row, cell.column, QString());
        return;
    }
    if (IsHeldElsewhere(cell.element, ReadDecimal(entered))) {
        Refuse(cell, kMsgDuplicate, text);
        return;
    }
    if (Doc().SetStatusFilterUid(m_nScreenIndex, cell.element, entered) == 0) {
        Refuse(cell, kMsgRefused, text);
        return;
    }
    // The stored form has five digits ("7" becomes "00007").
    SetCellText(cell.row, cell.column, CustomText(cell));
}

QString CListViewFunctionTrxInfoFilterList::CustomText(const ScreenCell& cell) const {
    return QString::fromStdU16String(Doc().GetStatusFilterUid(m_nScreenIndex, cell.element));
}

void CListViewFunctionTrxInfoFilterList::Refuse(const ScreenCell& cell, uint32_t messageId,
                                                const QString& text) {
    // A note rather than an error: the cell keeps its ID and the entry comes back to be changed.
    RefuseEntry(cell, QString::fromStdU16String(GetLangText(messageId)), text, true);
}

int CListViewFunctionTrxInfoFilterList::GetCellFontIndex(int row, int col) {
    // The IDs in the normal face; the title and section in the bold one.
    if (row >= kFirstRow && row < kFirstRow + kRowCount) return 1;
    return CListViewBase::GetCellFontIndex(row, col);
}

}  // namespace pelion
