/*
 * Builds the ten-key screen: call-type, inhibit and function rows, then an ID-type row and a
 * target row for each key, and a last ID-list-search row. The constructor builds the grid from
 * kLayout and then puts each key's name into its two labels. IsRowAvailable checks the stored call
 * type first, then the pad function, and for target rows the key's ID type. A target cell edits
 * either a telephone number or an ID, depending on that ID type, so the editor, commit, display
 * text and EditedElement all read the ID type first.
 */
#include "screens/CListViewTenKey.h"

#include <array>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/SafeFormat.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

constexpr int kCallTypeRow = 1;
constexpr int kCallInhibitRow = 2;
constexpr int kFunctionRow = 3;
// Key k takes two rows: its one-touch ID type at kFirstKeyRow + 2k, its target (ID or telephone
// number) right below.
constexpr int kFirstKeyRow = 4;
// kRows lists keys 0 to 11, so this count must be 12 for the rows to fit: 4 + 2 * 12 + 1 = 29, the
// layout's rowCount.
constexpr int kKeyCount = kTenKeySlotCount;                  // 0 to 9, * and #
constexpr int kAfterKeysRow = kFirstKeyRow + 2 * kKeyCount;  // 28, the ID list search

constexpr uint32_t kCallTypeChoices[] = {2502, 2535, 2533, 2539};
constexpr uint32_t kOffOnChoices[] = {2502, 2503};
constexpr uint32_t kFunctionChoices[] = {2502, 8990, 8991};
constexpr uint32_t kKeyIdTypeChoices[] = {2502, 2535, 2533, 2531, 2539};

// CreateCustomEditor applies kNumberRules to a "tel" key and kIdRules to the other key types that
// have a target.
constexpr EditRules kNumberRules{kDialDigits, 31, 0, true};
constexpr EditRules kIdRules{kDigits, 5, 0, true};
// Shown by CommitCustom when the document refuses an entered ID.
constexpr Rejection kIdRejection = RejectWith(8981, 1, 60000);

// Example: key 3 has its ID type on row 10 and its target on row 11; key 11 (#) uses rows 26 and
// 27.
constexpr int IdTypeRowOf(int key) {
    return kFirstKeyRow + 2 * key;
}
constexpr int TargetRowOf(int key) {
    return IdTypeRowOf(key) + 1;
}

// The labels name the key; the constructor fills the key name into them.
constexpr ScreenRow KeyIdTypeRow(int key) {
    ScreenRow row = ListRow(IdTypeRowOf(key), 8988, SettingId::OptTenkeyOnetouchIdType, u"default",
                            kKeyIdTypeChoices, 11357);
    // The element is the key index, which the overrides pass to the per-key document getters and
    // setters.
    row.element = key;
    return row;
}
// Shows the ID or the telephone number, by the key's ID type.
constexpr ScreenRow KeyTargetRow(int key) {
    ScreenRow row =
        ValueRow(TargetRowOf(key), 8989, SettingId::OptTenkeyOnetouchId, EditorKind::Custom, 11358);
    row.element = key;
    return row;
}

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8986),
    ListRow(kCallTypeRow, 8984, SettingId::CmdmicIdType, u"default", kCallTypeChoices, 11363),
    ListRow(kCallInhibitRow, 8993, SettingId::TenkeyCallInhibit, u"COMBOBOX_INHIBIT_ENABLE",
            kOffOnChoices, 11359),
    ListRow(kFunctionRow, 8987, SettingId::OptTenkey, u"func", kFunctionChoices, 11356),
    KeyIdTypeRow(0),
    KeyTargetRow(0),
    KeyIdTypeRow(1),
    KeyTargetRow(1),
    KeyIdTypeRow(2),
    KeyTargetRow(2),
    KeyIdTypeRow(3),
    KeyTargetRow(3),
    KeyIdTypeRow(4),
    KeyTargetRow(4),
    KeyIdTypeRow(5),
    KeyTargetRow(5),
    KeyIdTypeRow(6),
    KeyTargetRow(6),
    KeyIdTypeRow(7),
    KeyTargetRow(7),
    KeyIdTypeRow(8),
    KeyTargetRow(8),
    KeyIdTypeRow(9),
    KeyTargetRow(9),
    KeyIdTypeRow(10),
    KeyTargetRow(10),
    KeyIdTypeRow(11),
    KeyTargetRow(11),
    ListRow(kAfterKeysRow, 8994, SettingId::TenkeySearchIdlist, u"COMBOBOX_INHIBIT_ENABLE",
            kOffOnChoices, 11360),
};

constexpr ListValue kFunctions[] = {{u"none", 2502}, {u"onetouch", 8990}, {u"idlist", 8991}};
// The ID-type values; the call-type row offers four of them (not "all"), and each key's ID-type
// row offers all five.
constexpr ListValue kDefault[] = {
    {u"none", 2502}, {u"all", 2531}, {u"group", 2533}, {u"indi", 2535}, {u"tel", 2539},
};
constexpr ListValue kInhibitEnable[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {
    {u"func", kFunctions},
    {u"default", kDefault},
    {u"COMBOBOX_INHIBIT_ENABLE", kInhibitEnable},
};

// Without a call type everything up to the keys is off; the keys follow the pad's function,
// each target also its key's ID type.
constexpr auto MakeRules() {
    // Two rules for the rows above the keys plus five per key: 2 + 5 * 12 = 62, and the loop fills
    // every slot exactly.
    std::array<RowRule, 2 + 5 * kKeyCount> rules{};
    size_t i = 0;
    rules[i++] = {kCallInhibitRow, kCallTypeRow};
    rules[i++] = {kFunctionRow, kCallTypeRow};
    for (int key = 0; key < kKeyCount; ++key) {
        rules[i++] = {IdTypeRowOf(key), kCallTypeRow};
        rules[i++] = {IdTypeRowOf(key), kFunctionRow};
        rules[i++] = {TargetRowOf(key), kCallTypeRow};
        rules[i++] = {TargetRowOf(key), kFunctionRow};
        rules[i++] = {TargetRowOf(key), IdTypeRowOf(key)};
    }
    return rules;
}
constexpr auto kRules = MakeRules();

constexpr ScreenLayout kLayout{
    .titleId = 8985,
    .rowCount = 29,
    .rows = kRows,
    .lists = kLists,
    .rules = kRules,
};

// The key's name on the pad: its digit, "*" or "#".
std::u16string KeyName(int key) {
    // Keys 10 and 11 are the * and # keys; keys 0 to 9 are named by their digit.
    if (key == 10) return u"*";
    if (key == 11) return u"#";
    return SafeFormat(u"%u", static_cast<unsigned>(key));
}

// Any type other than "none" and "all" has a target, so of the listed values "indi", "group" and
// "tel" do.
bool HasTarget(std::u16string_view idType) {
    return idType != u"none" && idType != u"all";
}

}  // namespace

CListViewTenKey::CListViewTenKey(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    // The layout gives every key the same two label texts; here each is formatted with the key's
    // name, so key 10 gets "*".
    for (int key = 0; key < kKeyCount; ++key) {
        const std::u16string name = KeyName(key);
        SetLabelCell(IdTypeRowOf(key), 0, QString::fromStdU16String(FormatLangText(8988, name)));
        SetLabelCell(TargetRowOf(key), 0, QString::fromStdU16String(FormatLangText(8989, name)));
    }
}

bool CListViewTenKey::IsRowAvailable(int row) const {
    const CloneSoftDoc& doc = Doc();
    if (doc.GetCmdmicIdType(m_nScreenIndex) == u"none") return false;
    // Rows above the keys need only a call type.
    if (row < kFirstKeyRow) return true;
    if (doc.GetOptTenkey(m_nScreenIndex) != u"onetouch") return false;
    const ScreenRow* def = LayoutRow(row);
    // ID-type rows, and rows without a layout entry, need nothing more; a target row also needs
    // its key to have a target type.
    if (def == nullptr || def->setting != SettingId::OptTenkeyOnetouchId) return true;
    return HasTarget(doc.GetOptTenkeyOnetouchIdType(m_nScreenIndex, def->element));
}

QWidget* CListViewTenKey::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                             const QString& currentText) {
    // The stored ID type picks the editor: none for a key without a target, otherwise an edit box
    // with number or ID rules.
    const std::u16string& type = Doc().GetOptTenkeyOnetouchIdType(m_nScreenIndex, cell.element);
    if (!HasTarget(type)) return nullptr;
    ui::KGridListCtrlEdit* edit =
        ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
    ApplyEditRules(*edit, type == u"tel" ? kNumberRules : kIdRules);
    return edit;
}

void CListViewTenKey::CommitCustom(const ScreenCell& cell, const QString& text) {
    CloneSoftDoc& doc = Doc();
    const std::u16string& type = doc.GetOptTenkeyOnetouchIdType(m_nScreenIndex, cell.element);
    if (!HasTarget(type)) return;  // a key without a call stores no target
    const std::u16string entered = text.toStdU16String();
    // A telephone number is stored through its own setter and shown as typed.
    if (type == u"tel") {
        doc.SetOptTenkeyOnetouchNumber(m_nScreenIndex, cell.element, entered);
        SetCellText(cell.row, cell.column, text);
        return;
    }
    // The ID setter returns 0 when it refuses the text; the entry is then rejected and this method
    // leaves the cell text alone.
    if (doc.SetOptTenkeyOnetouchId(m_nScreenIndex, cell.element, entered) == 0) {
        RejectEntry(cell, kIdRejection, text);
        return;
    }
    // The ID is stored with five digits ("5" becomes "00005").
    SetCellText(
        cell.row, cell.column,
        QString::fromStdU16String(doc.GetOptTenkeyOnetouchId(m_nScreenIndex, cell.element)));
}

QString CListViewTenKey::CustomText(const ScreenCell& cell) const {
    const CloneSoftDoc& doc = Doc();
    const std::u16string& type = doc.GetOptTenkeyOnetouchIdType(m_nScreenIndex, cell.element);
    // Keys without a target show an empty cell.
    if (!HasTarget(type)) return {};
    return QString::fromStdU16String(
        type == u"tel" ? doc.GetOptTenkeyOnetouchNumber(m_nScreenIndex, cell.element)
                       : doc.GetOptTenkeyOnetouchId(m_nScreenIndex, cell.element));
}

// For a "tel" key, reports the number setting as the one being edited rather than the ID setting
// the row is declared with; every other cell uses the base mapping.
SettingElement CListViewTenKey::EditedElement(const ScreenCell& cell) const {
    if (cell.def->setting == SettingId::OptTenkeyOnetouchId &&
        Doc().GetOptTenkeyOnetouchIdType(m_nScreenIndex, cell.element) == u"tel") {
        return {SettingId::OptTenkeyOnetouchNumber, cell.element};
    }
    return CListViewBase::EditedElement(cell);
}

}  // namespace pelion
