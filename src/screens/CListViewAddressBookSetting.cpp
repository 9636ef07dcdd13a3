#include "screens/CListViewAddressBookSetting.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "screens/IdEntryText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr std::u16string_view kTopEntryList = u"combobox_temp";
constexpr int kSelRow = 1;
constexpr int kTopEntryRow = 2;
constexpr int kAllCallRow = 3;
constexpr uint32_t kAllText = 2531;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8651),
    ListRow(kSelRow, 8652, SettingId::Sel, u"default", kOffOnChoices, 10450),
    ValueRow(kTopEntryRow, 8653, SettingId::IdListTop, EditorKind::Custom, 10451),
    ListRow(kAllCallRow, 8654, SettingId::AllCallDisp, u"default", kOffOnChoices, 10452),
};

constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{8650, 4, kRows, kLists, {}, {}};

}  // namespace

CListViewAddressBookSetting::CListViewAddressBookSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

void CListViewAddressBookSetting::RefreshFromDocument() {
    CListViewBase::RefreshFromDocument();
    ApplyOptionRules();
}

void CListViewAddressBookSetting::ApplyOptionRules() {
    const CloneSoftDoc& doc = Doc();
    const bool listUsed = doc.GetSel(m_nScreenIndex) != u"off";
    // "No top entry" is the stored 0; the top-entry cell shows "All" for it.
    const bool hasTopEntry = ReadDecimal(doc.GetIdListTop(m_nScreenIndex)) != 0;

    const ScreenRow& topRow = *LayoutRow(kTopEntryRow);
    SetCellText(kTopEntryRow, 1, listUsed ? CellText(RowCell(topRow)) : QString());
    SetValueCell(kTopEntryRow, 1, listUsed);

    // With "All" at the top of the list it must be shown: the cell keeps showing the stored
    // value (which the document sets to "on" with the top entry 0) but cannot be changed.
    const ScreenRow& allCallRow = *LayoutRow(kAllCallRow);
    SetCellText(kAllCallRow, 1, listUsed ? CellText(RowCell(allCallRow)) : QString());
    SetValueCell(kAllCallRow, 1, listUsed && hasTopEntry);
}

QWidget* CListViewAddressBookSetting::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                         const QString& currentText) {
    if (cell.row != kTopEntryRow) return nullptr;
    // The entries may have changed since the last opening: the choices are made afresh, every
    // entry with its own line, free entries included.
    ClearList(kTopEntryList);
    QStringList choices;
    choices.reserve(kIdListEntries + 1);
    const std::u16string none = GetLangText(kAllText);
    AddListValue(u"0", none, kTopEntryList);
    choices.append(QString::fromStdU16String(none));
    for (int number = 1; number <= kIdListEntries; ++number) {
        const std::u16string text = IdEntryText(Doc(), m_nScreenIndex, number);
        AddListValue(SafeFormat(u"%u", static_cast<unsigned>(number)), text, kTopEntryList);
        choices.append(QString::fromStdU16String(text));
    }
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewAddressBookSetting::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kTopEntryRow) return;
    const std::u16string value = TextToValue(text.toStdU16String(), kTopEntryList);
    // Only the list's own texts reach here; anything else changes nothing.
    if (value.empty()) return;
    Doc().SetIdListTop(m_nScreenIndex, value);
    // The rules that follow show the stored entry again.
    SetCellText(cell.row, cell.column, text);
}

QString CListViewAddressBookSetting::CustomText(const ScreenCell& cell) const {
    if (cell.row != kTopEntryRow) return {};
    const int number = ReadDecimal(Doc().GetIdListTop(m_nScreenIndex));
    return QString::fromStdU16String(IdEntryText(Doc(), m_nScreenIndex, number));
}

void CListViewAddressBookSetting::EndCellEdit(const KEndEditInfo& info) {
    CListViewBase::EndCellEdit(info);
    // The top entry 0 also switches "All" on in the document: row 3 is read again.
    if (info.row == kSelRow || info.row == kTopEntryRow) ApplyOptionRules();
}

}  // namespace pelion
