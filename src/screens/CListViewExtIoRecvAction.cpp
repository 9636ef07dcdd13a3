#include "screens/CListViewExtIoRecvAction.h"

#include <iterator>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr int kCaptionRow = 1;
constexpr int kFirstCallRow = 2;
constexpr int kHornColumn = 1;
constexpr int kAuxColumn = 2;

constexpr std::u16string_view kHornList = u"SECTION_COMBOBOX_HORN";
constexpr std::u16string_view kAuxList = u"SECTION_COMBOBOX_AUX";

constexpr int kHornHelp = 11383;
constexpr int kAuxHelp = 11384;

// "off" is the empty text: an output that does nothing shows an empty cell.
constexpr uint32_t kHornChoices[] = {kEmptyTextId, 2503};
constexpr uint32_t kAuxChoices[] = {kEmptyTextId, 9640, 9641, 9642, 9645, 9646, 9647,
                                    9650,         9651, 9652, 9655, 9656, 9657};

// The call kind of each call row: its label and its two settings.
struct CallRow {
    uint32_t labelId;
    SettingId horn;
    SettingId aux;
};
constexpr CallRow kCallRows[] = {
    {9630, SettingId::ExtioStatusEmerHorn, SettingId::ExtioStatusEmerAux},
    {9631, SettingId::ExtioStatusIndiHorn, SettingId::ExtioStatusIndiAux},
    {9632, SettingId::ExtioStatusGroupHorn, SettingId::ExtioStatusGroupAux},
    {9633, SettingId::ExtioStatusAllHorn, SettingId::ExtioStatusAllAux},
    {9634, SettingId::ExtioStatusTelHorn, SettingId::ExtioStatusTelAux},
};
constexpr int kCallRowCount = static_cast<int>(std::size(kCallRows));

// A value column: a drop-down of the column's list, committed by the screen itself.
constexpr ScreenRow OutputColumn(int column, SettingId firstSetting, std::u16string_view list,
                                 std::span<const uint32_t> choices, int helpId) {
    ScreenRow r = ValueRow(0, 0, firstSetting, EditorKind::Custom, helpId);
    r.listName = list;
    r.choices = choices;
    return InColumn(column, r);
}

// The cells of a call row are settings of their own, not elements of one table. The columns
// therefore name the first row's settings (for the layout check); the setting of a cell comes
// from kCallRows, and every grid row shows element 0 (elementsPerRow 0).
constexpr ScreenRow kColumns[] = {
    OutputColumn(kHornColumn, SettingId::ExtioStatusEmerHorn, kHornList, kHornChoices, kHornHelp),
    OutputColumn(kAuxColumn, SettingId::ExtioStatusEmerAux, kAuxList, kAuxChoices, kAuxHelp),
};

constexpr ListBlock kBlock{
    .firstRow = kFirstCallRow,
    .rowCount = kCallRowCount,
    .elementsPerRow = 0,
    .columns = kColumns,
};

constexpr ScreenRow kRows[] = {SectionRow(0, 9621)};
constexpr uint32_t kCaptions[] = {9622, 9623, 9624};
constexpr int kWidths[] = {190, 100, 190};

constexpr ListValue kHorn[] = {{u"off", kEmptyTextId}, {u"on", 2503}};
constexpr ListValue kAux[] = {
    {u"off", kEmptyTextId},    {u"aux1_off", 9640}, {u"aux1_on", 9641},
    {u"aux1_momentary", 9642}, {u"aux2_off", 9645}, {u"aux2_on", 9646},
    {u"aux2_momentary", 9647}, {u"aux3_off", 9650}, {u"aux3_on", 9651},
    {u"aux3_momentary", 9652}, {u"aux4_off", 9655}, {u"aux4_on", 9656},
    {u"aux4_momentary", 9657},
};
constexpr ValueListDef kLists[] = {{kHornList, kHorn}, {kAuxList, kAux}};

constexpr ScreenLayout kLayout{
    .titleId = 9620,
    .rowCount = kFirstCallRow + kCallRowCount,
    .rows = kRows,
    .lists = kLists,
    .columnWidths = kWidths,
    .list = &kBlock,
    .captions = {kCaptionRow, kCaptions},
    .helpMode = HelpMode::ByCell,
};

QString LangText(uint32_t id) {
    return id == kEmptyTextId ? QString() : QString::fromStdU16String(GetLangText(id));
}

// The setting a value cell of a call row stands for.
SettingId CellSetting(const ScreenCell& cell) {
    const CallRow& call = kCallRows[cell.row - kFirstCallRow];
    return cell.column == kHornColumn ? call.horn : call.aux;
}

}  // namespace

CListViewExtIoRecvAction::CListViewExtIoRecvAction(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    for (int i = 0; i < kCallRowCount; ++i)
        SetLabelCell(kFirstCallRow + i, 0, LangText(kCallRows[i].labelId));
    // The captions of the value columns explain their column as well.
    SetHelpTopic(HelpKeyOfCell(kHornColumn, kCaptionRow), kHornHelp);
    SetHelpTopic(HelpKeyOfCell(kAuxColumn, kCaptionRow), kAuxHelp);
}

QWidget* CListViewExtIoRecvAction::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                      const QString& currentText) {
    QStringList choices;
    for (const uint32_t id : cell.def->choices)
        choices.append(LangText(id));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewExtIoRecvAction::CommitCustom(const ScreenCell& cell, const QString& text) {
    // The empty text stands for "off".
    Doc().SetValue(CellSetting(cell), m_nScreenIndex, 0,
                   TextToValue(text.toStdU16String(), cell.def->listName));
    SetCellText(cell.row, cell.column, text);
}

QString CListViewExtIoRecvAction::CustomText(const ScreenCell& cell) const {
    return QString::fromStdU16String(
        ValueToText(Doc().GetValue(CellSetting(cell), m_nScreenIndex, 0), cell.def->listName));
}

SettingElement CListViewExtIoRecvAction::EditedElement(const ScreenCell& cell) const {
    // Each cell of a call row is a setting of its own.
    return {CellSetting(cell), 0};
}

}  // namespace pelion
