#include "screens/CListViewAddressBookList.h"

#include "document/CloneSoftDoc.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

constexpr int kCaptionRow = 1;
constexpr int kTypeColumn = 1;
constexpr int kIdColumn = 2;
constexpr int kNameColumn = 3;

constexpr int kColumnWidths[] = {40, 150, 360, 300, 300};
constexpr uint32_t kCaptions[] = {kEmptyTextId, 8703, 8704, 8702};

// The empty choice frees the entry.
constexpr uint32_t kTypeChoices[] = {kEmptyTextId, 2535, 2533, 2537, 2539};

constexpr EditRules kIdRules{kDigits, 5, 0, true};
constexpr EditRules kNumberRules{kDialDigits, 31, 0, true};
constexpr EditRules kNameRules{{}, 0, 32, false};

constexpr Rejection kIdRejection = RejectWith(8710, 1, 60000);
constexpr Rejection kEmptyNameRejection = RejectWith(8711);
// The edits keep to the document's rules; these say so should a text get past them.
constexpr Rejection kNumberRejection = RejectWith(8712);
constexpr Rejection kNameRejection = RejectWith(8713);

constexpr ScreenRow kRows[] = {SectionRow(0, 8701)};

// Column 2 is the ID or the dial number by the entry's type: the screen's own cell.
constexpr ScreenRow kColumns[] = {
    InColumn(kTypeColumn, ListRow(0, 0, SettingId::IdType, u"default", kTypeChoices, 10454)),
    InColumn(kIdColumn, ValueRow(0, 0, SettingId::Id, EditorKind::Custom, 10455)),
    InColumn(kNameColumn, ValueRow(0, 0, SettingId::Name, EditorKind::Custom, 10453)),
};

// Entry e in grid row e + 2, numbered "001" to "500"; a new type fills its whole row again.
constexpr ListBlock kEntries{
    .firstRow = 2,
    .rowCount = kIdListEntries,
    .elementsPerRow = 1,
    .columns = kColumns,
    .numberColumn = 0,
    .numberFormat = u"%03u",
    .refreshRowAfterColumn = kTypeColumn,
};

constexpr ListValue kTypes[] = {
    {u"indi", 2535}, {u"group", 2533}, {u"user_group", 2537}, {u"tel", 2539}, {u"", kEmptyTextId},
};
constexpr ValueListDef kLists[] = {{u"default", kTypes}};

constexpr ScreenLayout kLayout{
    .titleId = 8700,
    .rowCount = 2 + kIdListEntries,
    .rows = kRows,
    .lists = kLists,
    .columnWidths = kColumnWidths,
    .list = &kEntries,
    .captions = {kCaptionRow, kCaptions},
    .helpMode = HelpMode::ByColumn,
};

}  // namespace

CListViewAddressBookList::CListViewAddressBookList(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewAddressBookList::IsListCellAvailable(const ScreenCell& cell) const {
    // Only the type of a free entry can be entered.
    if (cell.column == kTypeColumn) return true;
    return !Doc().GetIdType(m_nScreenIndex, cell.element).empty();
}

QString CListViewAddressBookList::CustomText(const ScreenCell& cell) const {
    const CloneSoftDoc& doc = Doc();
    const int entry = cell.element;
    if (cell.column == kNameColumn)
        return QString::fromStdU16String(doc.GetName(m_nScreenIndex, entry));
    if (cell.column != kIdColumn) return {};
    const std::u16string& type = doc.GetIdType(m_nScreenIndex, entry);
    if (type.empty()) return {};
    return QString::fromStdU16String(type == u"tel" ? doc.GetNumber(m_nScreenIndex, entry)
                                                    : doc.GetId(m_nScreenIndex, entry));
}

QWidget* CListViewAddressBookList::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                      const QString& currentText) {
    const EditRules* rules = nullptr;
    if (cell.column == kNameColumn) {
        rules = &kNameRules;
    } else if (cell.column == kIdColumn) {
        const std::u16string& type = Doc().GetIdType(m_nScreenIndex, cell.element);
        if (type.empty()) return nullptr;
        rules = type == u"tel" ? &kNumberRules : &kIdRules;
    } else {
        return nullptr;
    }
    ui::KGridListCtrlEdit* edit =
        ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
    ApplyEditRules(*edit, *rules);
    return edit;
}

void CListViewAddressBookList::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.column == kIdColumn) {
        CommitIdOrNumber(cell, text);
    } else if (cell.column == kNameColumn) {
        CommitName(cell, text);
    }
}

void CListViewAddressBookList::CommitIdOrNumber(const ScreenCell& cell, const QString& text) {
    CloneSoftDoc& doc = Doc();
    const int entry = cell.element;
    const std::u16string& type = doc.GetIdType(m_nScreenIndex, entry);
    if (type.empty()) return;  // a free entry has no ID to change
    const bool tel = type == u"tel";
    const std::u16string entered = text.toStdU16String();
    const int result = tel ? doc.SetNumber(m_nScreenIndex, entry, entered)
                           : doc.SetId(m_nScreenIndex, entry, entered);
    if (result == 0) {
        // The cell and the document keep the previous value.
        RejectEntry(cell, tel ? kNumberRejection : kIdRejection, text);
        return;
    }
    // The stored form: an ID is kept with five digits ("12" becomes "00012").
    SetCellText(cell.row, cell.column, CustomText(cell));
}

void CListViewAddressBookList::CommitName(const ScreenCell& cell, const QString& text) {
    // An entry in use always has a name; the document itself would take the empty text.
    if (text.isEmpty()) {
        RejectEntry(cell, kEmptyNameRejection, text);
        return;
    }
    if (Doc().SetName(m_nScreenIndex, cell.element, text.toStdU16String()) == 0) {
        RejectEntry(cell, kNameRejection, text);
        return;
    }
    SetCellText(cell.row, cell.column, CustomText(cell));
}

SettingElement CListViewAddressBookList::EditedElement(const ScreenCell& cell) const {
    // The ID column shows the dial number of a telephone entry.
    if (cell.column == kIdColumn && Doc().GetIdType(m_nScreenIndex, cell.element) == u"tel") {
        return {SettingId::Number, cell.element};
    }
    return CListViewBase::EditedElement(cell);
}

}  // namespace pelion
