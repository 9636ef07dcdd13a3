/*
 * Builds the external I/O address table from a layout: a section row, a caption row and a list
 * block of 16 rows, one per address, each with a single custom cell for element 0 to 15. Each time
 * the drop-down opens it is refilled with "Null", "All" and every ID list entry, and the value
 * behind each text is recorded in a scratch list. CommitCustom maps the chosen text back through
 * that list into the document. CustomText turns the stored value into text without using the list.
 */
#include "screens/CListViewExtIoIdListTable.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "screens/IdEntryText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

// The caption row lies between section row 0 and the first address row, row 2.
constexpr int kCaptionRow = 1;
constexpr int kAddresses = 16;

// This scratch list is refilled by CustomChoices each time an editor opens, and CommitCustom reads
// it.
constexpr std::u16string_view kEntryList = u"combobox_temp";
// The element values that name no entry: nothing at all, or all calls.
constexpr std::u16string_view kNullValue = u"Null";
constexpr std::u16string_view kAllValue = u"0";
constexpr uint32_t kNullText = 9604;
constexpr uint32_t kAllText = 9605;

constexpr ScreenRow kColumns[] = {
    InColumn(1, ValueRow(0, 0, SettingId::ExtioAddrtable, EditorKind::Custom, 11380)),
};

// Address i in grid row i + 2, numbered from 0 as the radio numbers its addresses.
constexpr ListBlock kBlock{
    .firstRow = 2,
    .rowCount = kAddresses,
    .elementsPerRow = 1,
    .columns = kColumns,
    .numberColumn = 0,
    .numberFormat = u"%u",
    .firstNumber = 0,
};

constexpr ScreenRow kRows[] = {SectionRow(0, 9601)};
constexpr uint32_t kCaptions[] = {9602, 9603};
constexpr int kWidths[] = {150, 400};

// The row count is 2 + 16 = 18: the section row, the caption row, then addresses 0 to 15 in rows 2
// to 17.
constexpr ScreenLayout kLayout{
    .titleId = 9600,
    .rowCount = 2 + kAddresses,
    .rows = kRows,
    .columnWidths = kWidths,
    .list = &kBlock,
    .captions = {kCaptionRow, kCaptions},
    .helpMode = HelpMode::ByRow,
};

}  // namespace

CListViewExtIoIdListTable::CListViewExtIoIdListTable(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

QStringList CListViewExtIoIdListTable::CustomChoices(const ScreenCell& /*cell*/) {
    // The ID list may have changed since the last opening: the entries are read afresh.
    ClearList(kEntryList);
    QStringList choices;
    const auto offer = [&](std::u16string_view value, const std::u16string& text) {
        AddListValue(value, text, kEntryList);
        choices.append(QString::fromStdU16String(text));
    };
    // "Null" and "All" come first. Entries 1 to kIdListEntries follow, each stored as its decimal
    // number, so entry 7 is stored as "7" and stays distinct from "0", which means all calls.
    offer(kNullValue, GetLangText(kNullText));
    offer(kAllValue, GetLangText(kAllText));
    for (int number = 1; number <= kIdListEntries; ++number)
        offer(SafeFormat(u"%u", static_cast<unsigned>(number)),
              IdEntryText(Doc(), m_nScreenIndex, number));
    return choices;
}

QWidget* CListViewExtIoIdListTable::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                       const QString& currentText) {
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, CustomChoices(cell),
                                          currentText);
}

void CListViewExtIoIdListTable::CommitCustom(const ScreenCell& cell, const QString& text) {
    Doc().SetExtioAddrtable(m_nScreenIndex, cell.element,
                            TextToValue(text.toStdU16String(), kEntryList));
    SetCellText(cell.row, cell.column, text);
}

QString CListViewExtIoIdListTable::CustomText(const ScreenCell& cell) const {
    const std::u16string& value = Doc().GetExtioAddrtable(m_nScreenIndex, cell.element);
    if (value == kNullValue) return QString::fromStdU16String(GetLangText(kNullText));
    if (value == kAllValue) return QString::fromStdU16String(GetLangText(kAllText));
    // Any other stored value is read as a decimal entry number, so "7" shows entry 7's text as
    // IdEntryText gives it.
    return QString::fromStdU16String(IdEntryText(Doc(), m_nScreenIndex, ReadDecimal(value)));
}

}  // namespace pelion
