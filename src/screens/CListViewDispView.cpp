/*
 * Builds the display screen from a constant layout, then adds its own value list of UTC offsets,
 * one per minute. IsRowAvailable always closes the two time zone rows, and closes the two network
 * selection rows when the document's network selection function reads "0x00". The UTC offset row
 * is the only custom row. CreateCustomEditor offers the generated offset texts. CommitCustom maps
 * the chosen text back to minutes through the generated list. CustomText maps the stored value
 * back to text through the same list.
 */
#include "screens/CListViewDispView.h"

#include <QStringList>
#include <cstdlib>

#include "document/CloneSoftDoc.h"
#include "text/SafeFormat.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

// These row indexes are shared by kRows, kRules and the row overrides below, so each must equal
// the row number its entry in kRows uses.
constexpr int kUtcOffsetRow = 2;
constexpr int kDaylightSaveRow = 3;
constexpr int kDispNwselRow = 9;
constexpr int kNwSelRow = 10;

constexpr std::u16string_view kUtcOffsetList = u"COMBOBOX_UTC_OFFSET";
// Offsets from UTC in minutes, one choice per minute.
constexpr int kUtcOffsetFirst = -840;
// The constructor's value list and the editor's choices are both built from this range, -840 to
// 840, which gives 1681 entries; changing either bound changes both together.
constexpr int kUtcOffsetLast = 840;

// The drop-down offers its texts in the order of these arrays, not in the order of the value
// lists: the backlight offers 9273 before 9272, while kBacklight lists 9272 first.
constexpr uint32_t kDispItemChoices[] = {9210, 9211};
constexpr uint32_t kOffOnChoices[] = {2502, 2503};
constexpr uint32_t kDestModeChoices[] = {2502, 9212, 9213, 9214};
constexpr uint32_t kDateTypeChoices[] = {9230, 9231, 9232, 9233, 9234, 9235};
constexpr uint32_t kTalkgrpSelChoices[] = {9224, 9225};
constexpr uint32_t kNwSelChoices[] = {9247, 9248, 9249};
constexpr uint32_t kBacklightChoices[] = {9269, 9273, 9272, 9271, 9274};
constexpr uint32_t kMicBacklightChoices[] = {9269, 9274, 9270};

// The UTC offset offers a generated text per minute rather than message texts: the screen
// builds its list and editor itself.
constexpr ScreenRow UtcOffsetRow(int row, uint32_t labelId, int helpId) {
    // The custom editor kind sends this row to the overrides below, each of which checks for
    // kUtcOffsetRow.
    ScreenRow r = ValueRow(row, labelId, SettingId::UtcOffset, EditorKind::Custom, helpId);
    // This names the list that the constructor fills, so TextToValue and ValueToText look offsets
    // up there and not in kLists.
    r.listName = kUtcOffsetList;
    return r;
}

// The first argument of each helper is the grid row, 0 to 18, and must stay below the layout's row
// count of 19.
constexpr ScreenRow kRows[] = {
    SectionRow(0, 9201),
    ListRow(1, 9202, SettingId::DispItem, u"default", kDispItemChoices, 11052),
    UtcOffsetRow(kUtcOffsetRow, 9236, 11370),
    ListRow(kDaylightSaveRow, 9237, SettingId::DaylightSave, u"COMBOBOX_INHIBIT_ENABLE",
            kOffOnChoices, 11371),
    EditRow(4, 9203, SettingId::DispName, {{}, 0, 31, false}, 11053),
    ListRow(5, 9204, SettingId::LcdDestMode, u"default", kDestModeChoices, 11054),
    ListRow(6, 9209, SettingId::DateType, u"COMBOBOX_DATE_TYPE", kDateTypeChoices, 11374),
    ListRow(7, 9226, SettingId::SwHistory, u"COMBOBOX_INHIBIT_ENABLE", kOffOnChoices, 11051),
    ListRow(8, 9222, SettingId::TalkgrpSel, u"default", kTalkgrpSelChoices, 11058),
    ListRow(kDispNwselRow, 9245, SettingId::DispNwsel, u"COMBOBOX_INHIBIT_ENABLE", kOffOnChoices,
            11372),
    ListRow(kNwSelRow, 9246, SettingId::NwSel, u"COMBOBOX_NW_SEL", kNwSelChoices, 11373),
    ListRow(11, 9241, SettingId::Simsel, u"COMBOBOX_INHIBIT_ENABLE", kOffOnChoices, 11375),
    ListRow(12, 9255, SettingId::IconGps, u"COMBOBOX_INHIBIT_ENABLE", kOffOnChoices, 11376),
    SectionRow(13, 9220),
    ListRow(14, 9205, SettingId::Backlight, u"COMBOBOX_BACK_LIGHT", kBacklightChoices, 11055),
    NumberListRow(15, 9260, SettingId::Contrast, {1, 16, 1, u"%u"}, 11057),
    SectionRow(16, 9221),
    ListRow(17, 9207, SettingId::BacklightMic, u"COMBOBOX_BACK_LIGHT_MIC", kMicBacklightChoices,
            11343),
    NumberListRow(18, 9261, SettingId::ContrastMic, {1, 16, 1, u"%u"}, 11344),
};

// The "default" list is shared by the display item, destination mode and talk group selection
// rows; each row's choice array picks its own texts from it.
constexpr ListValue kDefault[] = {
    {u"date", 9210}, {u"name", 9211}, {u"none", 2502}, {u"tx", 9212},
    {u"txrx", 9213}, {u"all", 9214},  {u"func", 9224}, {u"idlist", 9225},
};
constexpr ListValue kOffOn[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ListValue kBacklight[] = {
    {u"off", 9269}, {u"key", 9271}, {u"dim_auto", 9272}, {u"dim_fix", 9273}, {u"on", 9274},
};
constexpr ListValue kMicBacklight[] = {{u"off", 9269}, {u"key", 9270}, {u"on", 9274}};
// Date types are stored as the decimal strings shown here; only these six values have a text.
constexpr ListValue kDateType[] = {
    {u"0", 9230}, {u"1", 9231}, {u"16", 9232}, {u"17", 9233}, {u"32", 9234}, {u"33", 9235},
};
constexpr ListValue kNwSel[] = {{u"none", 9247}, {u"last_access", 9248}, {u"user_select", 9249}};
constexpr ValueListDef kLists[] = {
    {u"default", kDefault},
    {u"COMBOBOX_INHIBIT_ENABLE", kOffOn},
    {u"COMBOBOX_BACK_LIGHT", kBacklight},
    {u"COMBOBOX_BACK_LIGHT_MIC", kMicBacklight},
    {u"COMBOBOX_DATE_TYPE", kDateType},
    {u"COMBOBOX_NW_SEL", kNwSel},
};

// None of these rows' conditions is edited on this screen: only the refresh applies them.
constexpr RowRule kRules[] = {
    {kUtcOffsetRow, kRefreshOnly},
    {kDaylightSaveRow, kRefreshOnly},
    {kDispNwselRow, kRefreshOnly},
    {kNwSelRow, kRefreshOnly},
};

// 19 grid rows, numbered 0 to 18 in kRows.
constexpr ScreenLayout kLayout{9200, 19, kRows, kLists, kRules, {}};

}  // namespace

CListViewDispView::CListViewDispView(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    // Each entry stores the minute count in decimal and shows the formatted offset: for -570 the
    // value is "-570" and the text is "-09:30".
    for (int minutes = kUtcOffsetFirst; minutes <= kUtcOffsetLast; ++minutes)
        AddListValue(SafeFormat(u"%d", minutes), UtcOffsetText(minutes), kUtcOffsetList);
}

std::u16string CListViewDispView::UtcOffsetText(int minutes) {
    // The hours and minutes are taken from the magnitude, so that the sign is written only once.
    const int magnitude = std::abs(minutes);
    // Zero gets no sign, so 0 gives "00:00" and never "+00:00".
    const std::u16string_view sign = minutes < 0 ? u"-" : minutes > 0 ? u"+" : u"";
    // For -570: the magnitude is 570, 570 / 60 = 9 and 570 % 60 = 30, so the text is "-" +
    // "09:30". For 345 the text is "+05:45".
    return std::u16string(sign) + SafeFormat(u"%02d:%02d", magnitude / 60, magnitude % 60);
}

bool CListViewDispView::IsRowAvailable(int row) const {
    switch (row) {
        case kUtcOffsetRow:
        case kDaylightSaveRow:
            // The time zone rows follow a time zone switch that the document does not hold:
            // without it they stay empty and cannot be entered, and the stored values are kept.
            return false;
        case kDispNwselRow:
        case kNwSelRow:
            // Network selection only where the radio offers it.
            return Doc().GetActvNwselFunc(m_nScreenIndex) != u"0x00";
        default:
            return true;
    }
}

QWidget* CListViewDispView::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                               const QString& currentText) {
    // Returning nullptr for any other row leaves that row without an editor from this screen.
    if (cell.row != kUtcOffsetRow) return nullptr;
    QStringList choices;
    // The choices are built in the same order and with the same texts as the constructor's value
    // list, so a chosen text maps back to its minutes in CommitCustom.
    choices.reserve(kUtcOffsetLast - kUtcOffsetFirst + 1);
    for (int minutes = kUtcOffsetFirst; minutes <= kUtcOffsetLast; ++minutes)
        choices.append(QString::fromStdU16String(UtcOffsetText(minutes)));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewDispView::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kUtcOffsetRow) return;
    // A list choice: the offset in minutes behind the text; the cell shows the text chosen.
    Doc().SetUtcOffset(m_nScreenIndex, TextToValue(text.toStdU16String(), kUtcOffsetList));
    // The cell shows the text as chosen; it is not read back from the document.
    SetCellText(cell.row, cell.column, text);
}

QString CListViewDispView::CustomText(const ScreenCell& cell) const {
    if (cell.row != kUtcOffsetRow) return {};
    // An offset outside the list (the document takes any text) shows as an empty cell.
    return QString::fromStdU16String(ValueToText(StoredValue(cell), kUtcOffsetList));
}

}  // namespace pelion
