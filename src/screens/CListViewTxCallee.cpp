/*
 * Builds the call-destination screen from a layout and adds one hand-made row, the talk group of
 * the ID list. That row's editor is a combo box that is filled each time it opens. It holds an
 * entry for "none" and one per ID-list entry of type "user_group", each stored as its decimal
 * index. CommitCustom maps the chosen text back to that index through the same list, and
 * CustomText rebuilds the cell text from the stored index. The default-ID row is offered only
 * while the default ID type is not "all".
 */
#include "screens/CListViewTxCallee.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr std::u16string_view kTalkGroupList = u"TALKGRP_INDEX_COMBOBOX";
constexpr int kTalkGroupRow = 3;

// Shown in this order; kDefault pairs each of these ids with the value stored.
constexpr uint32_t kIdTypeChoices[] = {2535, 2533, 2531};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3051),
    ListRow(1, 3052, SettingId::DefIdType, u"default", kIdTypeChoices, 10030),
    EditRow(2, 3056, SettingId::DefId, {kDigits, 5, 0, true}, 10031, RejectWith(3070, 1, 60000)),
    ValueRow(kTalkGroupRow, 3057, SettingId::DefIdListTalkgrp, EditorKind::Custom, 10032),
};

constexpr ListValue kDefault[] = {{u"all", 2531}, {u"group", 2533}, {u"indi", 2535}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// The default ID only matters when calls do not go to everyone.
constexpr RowRule kRules[] = {{2, 1}};

constexpr ScreenLayout kLayout{3050, 4, kRows, kLists, kRules, {}};

}  // namespace

CListViewTxCallee::CListViewTxCallee(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

// Index 3 with entry 2 of type "user_group" gives text 2584 formatted with 3, then "name (id)".
// With any other type the list gets nothing, and the cell gets text 2584 with 3 followed by text
// 2502.
std::u16string CListViewTxCallee::TalkGroupChoiceText(int index, bool forList) const {
    if (index == 0) return GetLangText(2502);
    const int entry = index - 1;
    const CloneSoftDoc& doc = Doc();
    const auto number = static_cast<unsigned>(index);
    if (doc.GetIdType(m_nScreenIndex, entry) == u"user_group") {
        return FormatLangText(2584, number) + SafeFormat(u"%s (%s)",
                                                         doc.GetName(m_nScreenIndex, entry),
                                                         doc.GetId(m_nScreenIndex, entry));
    }
    if (forList) return {};
    return FormatLangText(2584, number) + GetLangText(2502);
}

bool CListViewTxCallee::IsRowAvailable(int row) const {
    if (row == 2) return Doc().GetDefIdType(m_nScreenIndex) != u"all";
    return true;
}

QWidget* CListViewTxCallee::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                               const QString& currentText) {
    if (cell.row != kTalkGroupRow) return nullptr;
    // The ID list may have changed since the last opening: the choices are read afresh.
    ClearList(kTalkGroupList);
    QStringList choices;
    // Runs to kIdListEntries inclusive because index 0 is "none" and index n is entry n - 1.
    for (int index = 0; index <= kIdListEntries; ++index) {
        std::u16string text = TalkGroupChoiceText(index, true);
        if (text.empty()) continue;
        AddListValue(SafeFormat(u"%u", static_cast<unsigned>(index)), text, kTalkGroupList);
        choices.append(QString::fromStdU16String(text));
    }
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewTxCallee::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kTalkGroupRow || text.isEmpty()) return;
    // Finds only texts added by the last CreateCustomEditor call, since that call refills the
    // list.
    const std::u16string value = TextToValue(text.toStdU16String(), kTalkGroupList);
    Doc().SetDefIdListTalkgrp(m_nScreenIndex, value);
    SetCellText(cell.row, cell.column, text);
}

QString CListViewTxCallee::CustomText(const ScreenCell& cell) const {
    if (cell.row != kTalkGroupRow) return {};
    const int index = ReadDecimal(Doc().GetDefIdListTalkgrp(m_nScreenIndex));
    return QString::fromStdU16String(TalkGroupChoiceText(index, false));
}

}  // namespace pelion
