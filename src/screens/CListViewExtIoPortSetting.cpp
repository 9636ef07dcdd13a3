/*
 * Builds the external I/O port screen from nine port blocks, whose rows are generated at compile
 * time from kPorts. Each block has a section row, a direction row, a level row and a function row.
 * Every port except 10 also has one-touch ID type, target and message rows, shown only for the
 * matching key function. The function, target and message cells are custom: editors and texts are
 * built here from the document, and commits are routed by the row's offset within its block. An
 * exclusive input function is refused while another port holds it. Editing a port's direction
 * resets its function and reapplies the row rules.
 */
#include "screens/CListViewExtIoPortSetting.h"

#include <array>
#include <iterator>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "screens/MessageChoiceText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

// kMessageList is filled at run time in CreateCustomEditor; the other four lists come from kLists.
constexpr std::u16string_view kIoList = u"SECTION_COMBOBOX_IO";
constexpr std::u16string_view kLevelList = u"SECTION_COMBOBOX_ACTIVE";
constexpr std::u16string_view kFunctionList = u"SECTION_COMBOBOX_FUNC";
constexpr std::u16string_view kCallTypeList = u"SECTION_COMBOBOX_CALLTYPE";
constexpr std::u16string_view kMessageList = u"SECTION_COMBOBOX_MSG_ID";

constexpr uint32_t kFunctionTaken = 9820;
// This rejection is used when the document refuses a one-touch ID (CommitTarget).
constexpr Rejection kIdRejection = RejectWith(8981, 1, 60000);
// The target edit uses these ID rules for every ID type except "tel", which takes kNumberRules.
constexpr EditRules kIdRules{kDigits, 5, 0, true};
constexpr EditRules kNumberRules{kDialDigits, 31, 0, true};
// Message choices are numbered 1 to 10, and each is stored as its decimal number.
constexpr int kMessageCount = 10;

// Direction and level choices: ports 10 and 24 offer only the one the radio allows them.
constexpr uint32_t kOutInChoices[] = {9750, 9751};
constexpr uint32_t kOutChoices[] = {9750};
constexpr uint32_t kInChoices[] = {9751};
constexpr uint32_t kLowHighChoices[] = {9810, 9811};
constexpr uint32_t kLowChoices[] = {9810};
constexpr uint32_t kHighChoices[] = {9811};
constexpr uint32_t kCallTypeChoices[] = {2535, 2533, 2531, 2539};

// This is the drop-down order for an output port. Each id must also appear in kFunctions, where
// FunctionValue finds the stored value for the chosen text.
constexpr uint32_t kOutputFunctions[] = {9760, 9761, 9762, 9763, 9764, 9765, 9766, 9767,
                                         9768, 9769, 9770, 9771, 9772, 9773, 9774, 9775};
// This is the drop-down order for an input port; it differs from kFunctions, for example 9805
// comes before 9804 here.
constexpr uint32_t kInputFunctions[] = {9786, 9787, 9788, 9789, 9790, 9791, 9792, 9793, 9794, 9795,
                                        9796, 9797, 9798, 9799, 9800, 9801, 9805, 9804, 9802, 9803};

// These stored function values make the key rows available: one-touch opens the ID type and target
// rows, and message opens the message row.
constexpr std::u16string_view kOneTouchKey = u"in_ekey_onetouch";
constexpr std::u16string_view kMessageKey = u"in_ekey_msg";

// Input functions that only one port may have at a time.
constexpr std::u16string_view kExclusiveInputFunctions[] = {
    u"in_adrsel1", u"in_adrsel2", u"in_adrsel3", u"in_adrsel4",
    u"in_eptt",    u"in_micmute", u"in_dimmer",
};

// One port's block of rows: the port number (the element index of its settings), its first
// row, its section title (formatted with the port number) and its direction and level choices.
struct PortBlock {
    // The element index passed to every document call for this block's settings.
    int port;
    // Blocks must be listed in ascending firstRow order, because PortOfRow depends on it.
    int firstRow;
    uint32_t titleId;
    std::span<const uint32_t> directions;
    std::span<const uint32_t> levels;
};
// The blocks lie back to back. Port 10 takes rows 0 to 3 and each of the other eight ports takes 7
// rows, so 4 + 8 × 7 = 60 = kRowCount, ending with port 25 at rows 53 to 59.
constexpr PortBlock kPorts[] = {
    {10, 0, 9702, kOutChoices, kLowChoices},        {15, 4, 9703, kOutInChoices, kLowHighChoices},
    {17, 11, 9703, kOutInChoices, kLowHighChoices}, {18, 18, 9703, kOutInChoices, kLowHighChoices},
    {19, 25, 9703, kOutInChoices, kLowHighChoices}, {21, 32, 9703, kOutInChoices, kLowHighChoices},
    {23, 39, 9703, kOutInChoices, kLowHighChoices}, {24, 46, 9701, kInChoices, kHighChoices},
    {25, 53, 9703, kOutInChoices, kLowHighChoices},
};
constexpr int kRowCount = 60;

// Rows of a block, from its first row. Port 10 has no key, so only the first four.
enum Offset : int {
    kSectionRow = 0,
    kDirectionRow = 1,
    kLevelRow = 2,
    kFunctionRow = 3,
    kIdTypeRow = 4,
    kTargetRow = 5,
    kMessageRow = 6,
};
// Port 10 is the only block without key rows; both the row count and the rule count below depend
// on this.
constexpr bool HasKeyRows(const PortBlock& block) {
    return block.port != 10;
}

// The element picks which port's copy of the setting the row reads and writes.
constexpr ScreenRow ForPort(ScreenRow row, int port) {
    row.element = port;
    return row;
}

// Evaluated as a constant, so the 60 rows follow from kPorts; i counts the rows written so the
// total can be checked.
constexpr auto kRows = [] {
    std::array<ScreenRow, kRowCount> rows{};
    size_t i = 0;
    for (const PortBlock& block : kPorts) {
        const int b = block.firstRow;
        const int p = block.port;
        // The layout only carries the title id; the constructor later writes the title text with
        // the port number formatted in.
        rows[i++] = SectionRow(b + kSectionRow, block.titleId);
        rows[i++] = ForPort(ListRow(b + kDirectionRow, 9705, SettingId::ExtioPortIo, kIoList,
                                    block.directions, 11400),
                            p);
        rows[i++] = ForPort(ListRow(b + kLevelRow, 9706, SettingId::ExtioPortActive, kLevelList,
                                    block.levels, 11402),
                            p);
        // The function list depends on the direction: the screen's own drop-down.
        rows[i++] = ForPort(
            ValueRow(b + kFunctionRow, 9707, SettingId::ExtioPortFunc, EditorKind::Custom, 11401),
            p);
        if (!HasKeyRows(block)) continue;
        rows[i++] = ForPort(ListRow(b + kIdTypeRow, 8953, SettingId::OptExkeyOnetouchIdType,
                                    kCallTypeList, kCallTypeChoices, 11403),
                            p);
        // The ID or the telephone number, by the ID type: the screen's own edit.
        rows[i++] = ForPort(ValueRow(b + kTargetRow, 8954, SettingId::OptExkeyOnetouchId,
                                     EditorKind::Custom, 11404),
                            p);
        // The messages are read afresh on every opening: the screen's own drop-down.
        rows[i++] = ForPort(
            ValueRow(b + kMessageRow, 8956, SettingId::OptExkeyMsgIdx, EditorKind::Custom, 11405),
            p);
    }
    // Every row laid out once (a miscount stops the build: a throw is no constant).
    if (i != rows.size()) throw "the port blocks do not fill the screen's rows";
    return rows;
}();

// The key rows follow the function (and the target row the ID type as well).
constexpr auto kRules = [] {
    // Four rules for each port with key rows. The size 4 × (9 - 1) = 32 assumes exactly one port
    // without them.
    std::array<RowRule, 4 * (std::size(kPorts) - 1)> rules{};
    size_t i = 0;
    for (const PortBlock& block : kPorts) {
        if (!HasKeyRows(block)) continue;
        const int b = block.firstRow;
        // Each pair is a row and the row it follows, so editing the function row or the ID type
        // row re-evaluates the key rows that depend on it.
        rules[i++] = {b + kIdTypeRow, b + kFunctionRow};
        rules[i++] = {b + kTargetRow, b + kFunctionRow};
        rules[i++] = {b + kTargetRow, b + kIdTypeRow};
        rules[i++] = {b + kMessageRow, b + kFunctionRow};
    }
    if (i != rules.size()) throw "every port with a key has four rules";
    return rules;
}();

// These are the stored direction and level values; IsOutput tests only for "out".
constexpr ListValue kDirections[] = {{u"out", 9750}, {u"in", 9751}};
constexpr ListValue kLevels[] = {{u"low", 9810}, {u"high", 9811}};
constexpr ListValue kCallTypes[] = {
    {u"all", 2531}, {u"group", 2533}, {u"indi", 2535}, {u"tel", 2539}};
// A single list serves both directions. The "out_" or "in_" prefix is what lets FunctionValue
// separate them, while ValueToText in CustomText looks across the whole list.
constexpr ListValue kFunctions[] = {
    {u"out_null", 9760},
    {u"out_busy", 9761},
    {u"out_audible", 9762},
    {u"out_micmute", 9763},
    {u"out_hanger", 9764},
    {u"out_ptt", 9765},
    {u"out_tx", 9766},
    {u"out_horn", 9767},
    {u"out_p1moni", 9768},
    {u"out_p2moni", 9769},
    {u"out_p3moni", 9770},
    {u"out_aux1", 9771},
    {u"out_aux2", 9772},
    {u"out_aux3", 9773},
    {u"out_aux4", 9774},
    {u"out_adrselmode", 9775},
    {u"in_null", 9786},
    {u"in_adrsel1", 9787},
    {u"in_adrsel2", 9788},
    {u"in_adrsel3", 9789},
    {u"in_adrsel4", 9790},
    {u"in_eptt", 9791},
    {u"in_micmute", 9792},
    {u"in_dimmer", 9793},
    {u"in_ekey_none", 9794},
    {u"in_ekey_msg", 9795},
    {u"in_ekey_msg_edit", 9796},
    {u"in_ekey_onetouch", 9797},
    {u"in_ekey_disc_phone", 9798},
    {u"in_ekey_rx_mute", 9799},
    {u"in_ekey_cmdmic_call", 9800},
    {u"in_ekey_emergency", 9801},
    {u"in_ekey_extio_horn", 9802},
    {u"in_ekey_extio_add_sel", 9803},
    {u"in_ekey_rmon", 9804},
    {u"in_ekey_emergency_silent", 9805},
};
// kMessageList is not listed here because its entries change with the document's messages.
constexpr ValueListDef kLists[] = {
    {kIoList, kDirections},
    {kLevelList, kLevels},
    {kCallTypeList, kCallTypes},
    {kFunctionList, kFunctions},
};

constexpr int kWidths[] = {400, 400};

constexpr ScreenLayout kLayout{
    .titleId = 9700,
    .rowCount = kRowCount,
    .rows = kRows,
    .lists = kLists,
    .rules = kRules,
    .columnWidths = kWidths,
};

QString LangText(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

// The block a row belongs to.
const PortBlock& PortOfRow(int row) {
    // Keeps the last block whose first row is at or below row. For row 20 that is port 18 (first
    // row 18), and any row below 0 falls to the block of port 10.
    const PortBlock* found = &kPorts[0];
    for (const PortBlock& block : kPorts) {
        if (block.firstRow <= row) found = &block;
    }
    return *found;
}

bool IsOutput(std::u16string_view direction) {
    // Any direction other than exactly "out", including an unrecognised value, is treated as
    // input.
    return direction == u"out";
}

bool IsExclusive(std::u16string_view function) {
    for (const std::u16string_view exclusive : kExclusiveInputFunctions) {
        if (exclusive == function) return true;
    }
    return false;
}

}  // namespace

CListViewExtIoPortSetting::CListViewExtIoPortSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    // The title text takes the port number, so all seven blocks that share title 9703 show
    // different titles.
    for (const PortBlock& block : kPorts) {
        SetSectionRow(block.firstRow, 0, ColumnCount(),
                      QString::fromStdU16String(
                          FormatLangText(block.titleId, static_cast<unsigned>(block.port))));
    }
}

bool CListViewExtIoPortSetting::IsRowAvailable(int row) const {
    // The offset of the row within its block decides the case. The rows of port 10 only reach
    // offsets 0 to 3, so they always fall to the default case.
    const PortBlock& block = PortOfRow(row);
    const std::u16string& function = Doc().GetExtioPortFunc(m_nScreenIndex, block.port);
    switch (row - block.firstRow) {
        case kIdTypeRow:
            // Any other function hides the ID type row, together with the target and message rows
            // that depend on it.
            return function == kOneTouchKey;
        case kTargetRow:
            // A one-touch call to all needs no ID.
            return function == kOneTouchKey &&
                   Doc().GetOptExkeyOnetouchIdType(m_nScreenIndex, block.port) != u"all";
        case kMessageRow:
            return function == kMessageKey;
        default:
            return true;
    }
}

QWidget* CListViewExtIoPortSetting::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                       const QString& currentText) {
    const PortBlock& block = PortOfRow(cell.row);
    QStringList choices;
    switch (cell.row - block.firstRow) {
        case kFunctionRow: {
            // The function list follows the port's direction as stored when the editor opens.
            const bool output = IsOutput(Doc().GetExtioPortIo(m_nScreenIndex, block.port));
            const std::span<const uint32_t> functions =
                output ? std::span<const uint32_t>(kOutputFunctions)
                       : std::span<const uint32_t>(kInputFunctions);
            for (const uint32_t id : functions)
                choices.append(LangText(id));
            break;
        }
        case kTargetRow: {
            const std::u16string& type =
                Doc().GetOptExkeyOnetouchIdType(m_nScreenIndex, block.port);
            // A call to all opens no editor, which matches CustomText leaving the cell empty.
            if (type == u"all") return nullptr;
            ui::KGridListCtrlEdit* edit =
                ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
            // "tel" takes the telephone number rules, and every other ID type takes the five-digit
            // ID rules.
            ApplyEditRules(*edit, type == u"tel" ? kNumberRules : kIdRules);
            return edit;
        }
        case kMessageRow:
            // The message texts may have changed since the last opening.
            ClearList(kMessageList);
            for (int number = 1; number <= kMessageCount; ++number) {
                const std::u16string text = MessageChoiceText(Doc(), m_nScreenIndex, number);
                AddListValue(SafeFormat(u"%u", static_cast<unsigned>(number)), text, kMessageList);
                choices.append(QString::fromStdU16String(text));
            }
            break;
        default:
            return nullptr;
    }
    // The function and message rows share this drop-down; the target row has already returned its
    // edit above.
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewExtIoPortSetting::CommitCustom(const ScreenCell& cell, const QString& text) {
    // Only the three custom rows commit here; the other rows return without writing anything.
    switch (cell.row - PortOfRow(cell.row).firstRow) {
        case kFunctionRow:
            CommitFunction(cell, text);
            break;
        case kTargetRow:
            CommitTarget(cell, text);
            break;
        case kMessageRow:
            CommitMessage(cell, text);
            break;
        default:
            break;
    }
}

// The match is by translated text within the direction's prefix, and the first match wins. An
// empty result means that no function of that direction carries the text.
std::u16string CListViewExtIoPortSetting::FunctionValue(const QString& text, bool output) const {
    // Output and input functions share one value list; looking among the port's own direction
    // keeps two equally worded functions (in a translation, say) apart.
    const std::u16string_view prefix = output ? u"out_" : u"in_";
    const std::u16string entered = text.toStdU16String();
    for (const ListValue& function : kFunctions) {
        if (function.value.starts_with(prefix) && GetLangText(function.textId) == entered)
            return std::u16string(function.value);
    }
    return {};
}

bool CListViewExtIoPortSetting::IsUsedByOtherPort(int port, std::u16string_view function) const {
    for (const PortBlock& block : kPorts) {
        // Every other port is checked whatever its direction, while the port being edited is
        // skipped, so setting a port's own function again is never refused.
        if (block.port != port && Doc().GetExtioPortFunc(m_nScreenIndex, block.port) == function)
            return true;
    }
    return false;
}

void CListViewExtIoPortSetting::CommitFunction(const ScreenCell& cell, const QString& text) {
    const int port = PortOfRow(cell.row).port;
    const bool output = IsOutput(Doc().GetExtioPortIo(m_nScreenIndex, port));
    const std::u16string function = FunctionValue(text, output);
    if (function.empty()) return;  // not a function of this direction: nothing changes
    // Only exclusive input functions are checked; an output function, or a non-exclusive input
    // function, may be held by several ports.
    if (!output && IsExclusive(function) && IsUsedByOtherPort(port, function)) {
        RejectEntry(cell, RejectWith(kFunctionTaken), text);
        return;
    }
    Doc().SetExtioPortFunc(m_nScreenIndex, port, function);
    SetCellText(cell.row, cell.column, text);
}

void CListViewExtIoPortSetting::CommitTarget(const ScreenCell& cell, const QString& text) {
    const int port = PortOfRow(cell.row).port;
    const std::u16string& type = Doc().GetOptExkeyOnetouchIdType(m_nScreenIndex, port);
    if (type == u"all") return;  // a call to all has no target
    // A telephone number is stored as entered, with no rejection path; the edit rules alone limit
    // what can be typed.
    if (type == u"tel") {
        Doc().SetOptExkeyOnetouchNumber(m_nScreenIndex, port, text.toStdU16String());
        SetCellText(cell.row, cell.column, text);
        return;
    }
    // A zero return means the document refused the ID; the cell is not updated.
    if (Doc().SetOptExkeyOnetouchId(m_nScreenIndex, port, text.toStdU16String()) == 0) {
        RejectEntry(cell, kIdRejection, text);
        return;
    }
    // The stored form has five digits ("7" becomes "00007").
    SetCellText(cell.row, cell.column, CustomText(cell));
}

void CListViewExtIoPortSetting::CommitMessage(const ScreenCell& cell, const QString& text) {
    const std::u16string number = TextToValue(text.toStdU16String(), kMessageList);
    if (number.empty()) return;  // only the list's own texts name a message
    // The number from the list is stored as the message index of this port.
    Doc().SetOptExkeyMsgIdx(m_nScreenIndex, PortOfRow(cell.row).port, number);
    SetCellText(cell.row, cell.column, text);
}

QString CListViewExtIoPortSetting::CustomText(const ScreenCell& cell) const {
    const int port = PortOfRow(cell.row).port;
    const CloneSoftDoc& doc = Doc();
    switch (cell.row - PortOfRow(cell.row).firstRow) {
        case kFunctionRow:
            return QString::fromStdU16String(
                ValueToText(doc.GetExtioPortFunc(m_nScreenIndex, port), kFunctionList));
        case kTargetRow: {
            // The target row shows the telephone number or the ID, whichever the current ID type
            // selects, and stays empty for a call to all.
            const std::u16string& type = doc.GetOptExkeyOnetouchIdType(m_nScreenIndex, port);
            if (type == u"all") return {};
            return QString::fromStdU16String(
                type == u"tel" ? doc.GetOptExkeyOnetouchNumber(m_nScreenIndex, port)
                               : doc.GetOptExkeyOnetouchId(m_nScreenIndex, port));
        }
        case kMessageRow:
            return QString::fromStdU16String(MessageChoiceText(
                doc, m_nScreenIndex, ReadDecimal(doc.GetOptExkeyMsgIdx(m_nScreenIndex, port))));
        default:
            return {};
    }
}

void CListViewExtIoPortSetting::EndCellEdit(const KEndEditInfo& info) {
    // The base handling runs first, and the direction is then read back from the document.
    CListViewBase::EndCellEdit(info);
    const PortBlock& block = PortOfRow(info.row);
    // Only an edit on a direction row continues; the other rows need nothing more here.
    if (info.row != block.firstRow + kDirectionRow) return;
    // A new direction starts the port over with no function of that direction; the function
    // row and the key rows follow at once.
    const bool output = IsOutput(Doc().GetExtioPortIo(m_nScreenIndex, block.port));
    // The function is reset on every edit that ends on the direction row, whatever the previous
    // direction was.
    Doc().SetExtioPortFunc(m_nScreenIndex, block.port, output ? u"out_null" : u"in_null");
    const int functionRow = block.firstRow + kFunctionRow;
    // The function cell's shown text is refreshed whenever column 1 of the function row holds a
    // cell.
    if (const ScreenCell function = CellAt(functionRow, 1))
        SetCellText(functionRow, function.column, CellText(function));
    // With the function now null, reapplying the rules that follow the function row hides that
    // port's key rows.
    ApplyRules(functionRow);
}

SettingElement CListViewExtIoPortSetting::EditedElement(const ScreenCell& cell) const {
    // A telephone number is a separate setting from the one-touch ID, so the element reported for
    // the target row follows the stored ID type.
    if (cell.def->setting == SettingId::OptExkeyOnetouchId) {
        const int port = PortOfRow(cell.row).port;
        if (Doc().GetOptExkeyOnetouchIdType(m_nScreenIndex, port) == u"tel") {
            return {SettingId::OptExkeyOnetouchNumber, port};
        }
        return {SettingId::OptExkeyOnetouchId, port};
    }
    return CListViewBase::EditedElement(cell);
}

}  // namespace pelion
