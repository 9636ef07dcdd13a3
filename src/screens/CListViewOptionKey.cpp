#include "screens/CListViewOptionKey.h"

#include <array>

#include "document/CloneSoftDoc.h"
#include "screens/MessageChoiceText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

// Each key takes a block of five rows: section, function, one-touch ID type, one-touch target
// (ID or telephone number) and message. The rows of the options follow the four blocks.
constexpr int kBlockRows = 5;
constexpr int kBlockCount = 4;
constexpr int kIdTypeOffset = 2;
constexpr int kTargetOffset = 3;
constexpr int kMessageOffset = 4;
constexpr int kOptionsRow = kBlockCount * kBlockRows;  // 20, the options section
constexpr int kRxMuteReleaseRow = 21;
constexpr int kRxMuteTimeRow = 22;

// The messages of the message row, read afresh each time its list opens.
constexpr std::u16string_view kMessageList = u"combobox_temp";

constexpr uint32_t kFunctionChoices[] = {2502, 8965, 8966, 8964, 8967, 8968,
                                         8971, 8970, 8983, 8982, 8972, 8973};
constexpr uint32_t kIdTypeChoices[] = {2535, 2533, 2531, 2539};
constexpr uint32_t kOffOnChoices[] = {2502, 2503};

// The one-touch target: a telephone number for telephone calls, an ID otherwise.
constexpr EditRules kNumberRules{kDialDigits, 31, 0, true};
constexpr EditRules kIdRules{kDigits, 5, 0, true};
constexpr Rejection kIdRejection = RejectWith(8981, 1, 60000);

// The rows of the key whose block starts at `first`; `element` is the key's slot in the
// document's key tables (0 opt_key, 1 opt_key2, 2 opt_emer, 3 opt_key3), which is not the
// order of the blocks on screen.
constexpr ScreenRow SlotRow(ScreenRow row, int element) {
    row.element = element;
    return row;
}
constexpr ScreenRow FunctionRow(int first, int element) {
    return SlotRow(ListRow(first + 1, 8952, SettingId::OptKey, u"func", kFunctionChoices, 11039),
                   element);
}
constexpr ScreenRow IdTypeRow(int first, int element) {
    return SlotRow(ListRow(first + kIdTypeOffset, 8953, SettingId::OptKeyOnetouchIdType, u"default",
                           kIdTypeChoices, 11040),
                   element);
}
// Shows the ID or the telephone number, by the ID type.
constexpr ScreenRow TargetRow(int first, int element) {
    return SlotRow(ValueRow(first + kTargetOffset, 8954, SettingId::OptKeyOnetouchId,
                            EditorKind::Custom, 11041),
                   element);
}
constexpr ScreenRow MessageRow(int first, int element) {
    return SlotRow(
        ValueRow(first + kMessageOffset, 8956, SettingId::OptKeyMsgIdx, EditorKind::Custom, 11043),
        element);
}

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8951),
    FunctionRow(0, 0),
    IdTypeRow(0, 0),
    TargetRow(0, 0),
    MessageRow(0, 0),
    SectionRow(5, 8960),
    FunctionRow(5, 1),
    IdTypeRow(5, 1),
    TargetRow(5, 1),
    MessageRow(5, 1),
    SectionRow(10, 8963),
    FunctionRow(10, 3),
    IdTypeRow(10, 3),
    TargetRow(10, 3),
    MessageRow(10, 3),
    SectionRow(15, 8961),
    FunctionRow(15, 2),
    IdTypeRow(15, 2),
    TargetRow(15, 2),
    MessageRow(15, 2),
    SectionRow(kOptionsRow, 8962),
    ListRow(kRxMuteReleaseRow, 8958, SettingId::OptKeyRxMuteAutoRel, u"default", kOffOnChoices,
            11062),
    EditRow(kRxMuteTimeRow, 8959, SettingId::OptKeyRxMuteAutoTime, {kDigits, 3, 0, true}, 11063,
            RejectWith(8980)),
    ListRow(23, 8957, SettingId::OptKeyDiscPhone, u"default", kOffOnChoices, 11044),
};

constexpr ListValue kFunctions[] = {
    {u"none", 2502},           {u"msg", 8965},        {u"msg_edit", 8966},
    {u"onetouch", 8964},       {u"disc_phone", 8967}, {u"rx_mute", 8968},
    {u"cmdmic_call", 8971},    {u"emergency", 8970},  {u"extio_horn", 8972},
    {u"extio_addr_sel", 8973}, {u"rem_moni", 8982},   {u"emergency_silent", 8983},
};
constexpr ListValue kDefault[] = {
    {u"all", 2531}, {u"group", 2533}, {u"indi", 2535},
    {u"tel", 2539}, {u"off", 2502},   {u"on", 2503},
};
constexpr ValueListDef kLists[] = {{u"func", kFunctions}, {u"default", kDefault}};

// The ID type and the message follow the key's function, the target also its ID type; the
// release time follows the automatic release.
constexpr auto MakeRules() {
    std::array<RowRule, 4 * kBlockCount + 1> rules{};
    size_t i = 0;
    for (int first = 0; first < kOptionsRow; first += kBlockRows) {
        const int functionRow = first + 1;
        rules[i++] = {first + kIdTypeOffset, functionRow};
        rules[i++] = {first + kTargetOffset, functionRow};
        rules[i++] = {first + kTargetOffset, first + kIdTypeOffset};
        rules[i++] = {first + kMessageOffset, functionRow};
    }
    rules[i++] = {kRxMuteTimeRow, kRxMuteReleaseRow};
    return rules;
}
constexpr auto kRules = MakeRules();

constexpr int kWidths[] = {400, 400};

// Row 24 stays empty.
constexpr ScreenLayout kLayout{
    .titleId = 8950,
    .rowCount = 25,
    .rows = kRows,
    .lists = kLists,
    .rules = kRules,
    .columnWidths = kWidths,
};

}  // namespace

CListViewOptionKey::CListViewOptionKey(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewOptionKey::IsRowAvailable(int row) const {
    const CloneSoftDoc& doc = Doc();
    if (row == kRxMuteTimeRow) return doc.GetOptKeyRxMuteAutoRel(m_nScreenIndex) == u"on";
    const ScreenRow* def = LayoutRow(row);
    if (row >= kOptionsRow || def == nullptr) return true;
    const std::u16string& function = doc.GetOptKey(m_nScreenIndex, def->element);
    switch (row % kBlockRows) {
        case kIdTypeOffset:
            return function == u"onetouch";
        case kTargetOffset:
            // Calls to everyone have no target.
            return function == u"onetouch" &&
                   doc.GetOptKeyOnetouchIdType(m_nScreenIndex, def->element) != u"all";
        case kMessageOffset:
            return function == u"msg";
        default:
            return true;
    }
}

QWidget* CListViewOptionKey::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                const QString& currentText) {
    const CloneSoftDoc& doc = Doc();
    if (cell.def->setting == SettingId::OptKeyMsgIdx) {
        // The message texts may have changed since the last opening: the choices are read afresh.
        ClearList(kMessageList);
        QStringList choices;
        for (int number = 1; number <= kMessages; ++number) {
            const std::u16string text = MessageChoiceText(doc, m_nScreenIndex, number);
            AddListValue(SafeFormat(u"%u", static_cast<unsigned>(number)), text, kMessageList);
            choices.append(QString::fromStdU16String(text));
        }
        return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices,
                                              currentText);
    }
    const std::u16string& type = doc.GetOptKeyOnetouchIdType(m_nScreenIndex, cell.element);
    if (type == u"all") return nullptr;
    ui::KGridListCtrlEdit* edit =
        ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
    ApplyEditRules(*edit, type == u"tel" ? kNumberRules : kIdRules);
    return edit;
}

void CListViewOptionKey::CommitCustom(const ScreenCell& cell, const QString& text) {
    CloneSoftDoc& doc = Doc();
    const std::u16string entered = text.toStdU16String();
    if (cell.def->setting == SettingId::OptKeyMsgIdx) {
        doc.SetOptKeyMsgIdx(m_nScreenIndex, cell.element, TextToValue(entered, kMessageList));
        // The cell shows the message now stored: the chosen one, or the previous one should a
        // text without a message (an empty choice) have been refused.
        SetCellText(cell.row, cell.column, CustomText(cell));
        return;
    }
    const std::u16string& type = doc.GetOptKeyOnetouchIdType(m_nScreenIndex, cell.element);
    if (type == u"all") return;  // calls to everyone store no target
    if (type == u"tel") {
        doc.SetOptKeyOnetouchNumber(m_nScreenIndex, cell.element, entered);
        SetCellText(cell.row, cell.column, text);
        return;
    }
    if (doc.SetOptKeyOnetouchId(m_nScreenIndex, cell.element, entered) == 0) {
        RejectEntry(cell, kIdRejection, text);
        return;
    }
    // The ID is stored with five digits ("5" becomes "00005").
    SetCellText(cell.row, cell.column,
                QString::fromStdU16String(doc.GetOptKeyOnetouchId(m_nScreenIndex, cell.element)));
}

QString CListViewOptionKey::CustomText(const ScreenCell& cell) const {
    const CloneSoftDoc& doc = Doc();
    if (cell.def->setting == SettingId::OptKeyMsgIdx) {
        const int number = ReadDecimal(doc.GetOptKeyMsgIdx(m_nScreenIndex, cell.element));
        return QString::fromStdU16String(MessageChoiceText(doc, m_nScreenIndex, number));
    }
    const std::u16string& type = doc.GetOptKeyOnetouchIdType(m_nScreenIndex, cell.element);
    if (type == u"all") return {};
    return QString::fromStdU16String(type == u"tel"
                                         ? doc.GetOptKeyOnetouchNumber(m_nScreenIndex, cell.element)
                                         : doc.GetOptKeyOnetouchId(m_nScreenIndex, cell.element));
}

SettingElement CListViewOptionKey::EditedElement(const ScreenCell& cell) const {
    if (cell.def->setting == SettingId::OptKeyOnetouchId &&
        Doc().GetOptKeyOnetouchIdType(m_nScreenIndex, cell.element) == u"tel") {
        return {SettingId::OptKeyOnetouchNumber, cell.element};
    }
    return CListViewBase::EditedElement(cell);
}

}  // namespace pelion
