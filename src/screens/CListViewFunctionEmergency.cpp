#include "screens/CListViewFunctionEmergency.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/SafeFormat.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {
namespace {

// The times that can be switched off: 0 shows as Off, 1 to 255 as their numbers. Each row
// offers the part of the list its setting accepts.
constexpr std::u16string_view kDisableNumList = u"COMBO_DISABLE_NUM";
constexpr int kDisableNumMax = 255;

constexpr int kEnabledRow = 1;
constexpr int kTxToneRow = 6;
constexpr int kTxToneVolRow = 7;
constexpr int kIdTypeRow = 8;
constexpr int kTargetRow = 9;
constexpr int kRcvToneRow = 14;
constexpr int kRcvToneVolRow = 15;
constexpr int kLoneWorkerRow = 17;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};
constexpr uint32_t kIdTypeChoices[] = {2535, 2533, 2537, 2531, 2539};

// The call target: an ID for individual, group and talk-group calls, a telephone number for
// telephone calls.
constexpr EditRules kIdRules{kDigits, 5, 0, true};
constexpr EditRules kNumberRules{kDialDigits, 31, 0, true};
constexpr Rejection kIdRejection = RejectWith(7600, 1, 60000);

// A row whose drop-down offers Off (stored as 0) and then the numbers 1 to `last`.
constexpr ScreenRow DisableNumRow(int row, uint32_t labelId, SettingId setting, int last,
                                  int helpId) {
    ScreenRow r = ValueRow(row, labelId, setting, EditorKind::Custom, helpId);
    r.listName = kDisableNumList;
    r.numbers = {1, last, 1, u"%u"};
    return r;
}

constexpr ScreenRow kRows[] = {
    SectionRow(0, 7502),
    ListRow(kEnabledRow, 7503, SettingId::EmerEnabled, u"default", kOffOnChoices, 10482),
    NumberListRow(2, 7513, SettingId::EmerMicGain, {-12, 12, 3, u"%d"}, 10004),
    ListRow(3, 7512, SettingId::EmerHistoryBtn, u"default", kOffOnChoices, 10491),
    NumberListRow(4, 7504, SettingId::EmerStartTime, {1, 10, 1, u"%u"}, 10483),
    DisableNumRow(5, 7505, SettingId::EmerEndTime, 10, 10484),
    ListRow(kTxToneRow, 7506, SettingId::EmerTxTone, u"default", kOffOnChoices, 10485),
    NumberListRow(kTxToneVolRow, 7507, SettingId::EmerTxToneVol, {0, 32, 1, u"%u"}, 10486),
    ListRow(kIdTypeRow, 7508, SettingId::EmerIdType, u"COMBO_ID_TYPE", kIdTypeChoices, 10487),
    // Shows emer_id or emer_number, by the ID type.
    ValueRow(kTargetRow, 7509, SettingId::EmerId, EditorKind::Custom, 10488),
    ListRow(10, 7514, SettingId::EmerAutoTx, u"default", kOffOnChoices, 10005),
    ListRow(11, 7510, SettingId::EmerStopAnswer, u"default", kOffOnChoices, 10489),
    DisableNumRow(12, 7511, SettingId::EmerStopTime, kDisableNumMax, 10490),
    SectionRow(13, 7550),
    ListRow(kRcvToneRow, 7551, SettingId::EmerRcvRxTone, u"default", kOffOnChoices, 10500),
    NumberListRow(kRcvToneVolRow, 7552, SettingId::EmerRcvRxToneVol, {0, 32, 1, u"%u"}, 10501),
    SectionRow(16, 7559),
    ListRow(kLoneWorkerRow, 7560, SettingId::EmerLwEnabled, u"default", kOffOnChoices, 10502),
    NumberListRow(18, 7561, SettingId::EmerLwMoniTime, {1, 255, 1, u"%u"}, 10503),
    NumberListRow(19, 7562, SettingId::EmerLwWarnTime, {1, 255, 1, u"%u"}, 10504),
    DisableNumRow(20, 7563, SettingId::EmerLwPttDelayTime, kDisableNumMax, 10505),
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ListValue kIdTypes[] = {
    {u"indi", 2535}, {u"group", 2533}, {u"all", 2531}, {u"tel", 2539}, {u"talkgrp", 2537},
};
constexpr ValueListDef kLists[] = {{u"default", kDefault}, {u"COMBO_ID_TYPE", kIdTypes}};

// Every row but the master switch follows it (trigger row 1); some rows also follow their own
// switch. IsRowAvailable asks both, so either commit gives the row its right state.
constexpr RowRule kRules[] = {
    // The master switch.
    {2, kEnabledRow},
    {3, kEnabledRow},
    {4, kEnabledRow},
    {5, kEnabledRow},
    {6, kEnabledRow},
    {7, kEnabledRow},
    {8, kEnabledRow},
    {9, kEnabledRow},
    {10, kEnabledRow},
    {11, kEnabledRow},
    {12, kEnabledRow},
    {14, kEnabledRow},
    {15, kEnabledRow},
    {17, kEnabledRow},
    {18, kEnabledRow},
    {19, kEnabledRow},
    {20, kEnabledRow},
    // The sub-switches.
    {kTxToneVolRow, kTxToneRow},
    {kTargetRow, kIdTypeRow},
    {kRcvToneVolRow, kRcvToneRow},
    {18, kLoneWorkerRow},
    {19, kLoneWorkerRow},
    {20, kLoneWorkerRow},
};

constexpr int kWidths[] = {400, 400};

constexpr ScreenLayout kLayout{
    .titleId = 7500,
    .rowCount = 21,
    .rows = kRows,
    .lists = kLists,
    .rules = kRules,
    .columnWidths = kWidths,
};

}  // namespace

CListViewFunctionEmergency::CListViewFunctionEmergency(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    AddListValue(u"0", GetLangText(2502), kDisableNumList);
    for (unsigned n = 1; n <= kDisableNumMax; ++n) {
        const std::u16string number = SafeFormat(u"%u", n);
        AddListValue(number, number, kDisableNumList);
    }
}

bool CListViewFunctionEmergency::TargetIsNumber() const {
    return Doc().GetEmerIdType(m_nScreenIndex) == u"tel";
}

bool CListViewFunctionEmergency::IsRowAvailable(int row) const {
    const CloneSoftDoc& doc = Doc();
    if (doc.GetEmerEnabled(m_nScreenIndex) != u"on") return false;
    switch (row) {
        case kTxToneVolRow:
            return doc.GetEmerTxTone(m_nScreenIndex) == u"on";
        case kTargetRow:
            return doc.GetEmerIdType(m_nScreenIndex) != u"all";
        case kRcvToneVolRow:
            return doc.GetEmerRcvRxTone(m_nScreenIndex) == u"on";
        case 18:
        case 19:
        case 20:
            return doc.GetEmerLwEnabled(m_nScreenIndex) == u"on";
        default:
            return true;
    }
}

QWidget* CListViewFunctionEmergency::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                        const QString& currentText) {
    if (cell.row == kTargetRow) {
        // Calls to everyone have no target; the row is not available then.
        if (Doc().GetEmerIdType(m_nScreenIndex) == u"all") return nullptr;
        ui::KGridListCtrlEdit* edit =
            ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, currentText);
        ApplyEditRules(*edit, TargetIsNumber() ? kNumberRules : kIdRules);
        return edit;
    }
    QStringList choices{QString::fromStdU16String(ValueToText(u"0", kDisableNumList))};
    choices.append(NumberChoiceTexts(cell.def->numbers));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewFunctionEmergency::CommitCustom(const ScreenCell& cell, const QString& text) {
    CloneSoftDoc& doc = Doc();
    const std::u16string entered = text.toStdU16String();
    if (cell.row != kTargetRow) {
        // A choice of the drop-down: Off stores 0, a number itself. A drop-down opened on a
        // value it does not offer ("05") and closed without a choice reports the empty text,
        // which the number rule would store as 0: the stored value stays.
        const std::u16string value = TextToValue(entered, kDisableNumList);
        if (value.empty()) return;
        doc.SetValue(cell.def->setting, m_nScreenIndex, cell.element, value);
        SetCellText(cell.row, cell.column, text);
        return;
    }
    if (TargetIsNumber()) {
        doc.SetEmerNumber(m_nScreenIndex, entered);
        SetCellText(cell.row, cell.column, text);
        return;
    }
    if (doc.SetEmerId(m_nScreenIndex, entered) == 0) {
        RejectEntry(cell, kIdRejection, text);
        return;
    }
    // The ID is stored with five digits ("5" becomes "00005").
    SetCellText(cell.row, cell.column, QString::fromStdU16String(doc.GetEmerId(m_nScreenIndex)));
}

QString CListViewFunctionEmergency::CustomText(const ScreenCell& cell) const {
    if (cell.row != kTargetRow) {
        // The number rule keeps a value as it was written ("05" from a hand-edited file): a
        // value the list does not hold is shown as stored rather than hidden.
        const std::u16string& stored = StoredValue(cell);
        const std::u16string text = ValueToText(stored, kDisableNumList);
        return QString::fromStdU16String(text.empty() ? stored : text);
    }
    const CloneSoftDoc& doc = Doc();
    const std::u16string& type = doc.GetEmerIdType(m_nScreenIndex);
    if (type == u"all") return {};
    return QString::fromStdU16String(type == u"tel" ? doc.GetEmerNumber(m_nScreenIndex)
                                                    : doc.GetEmerId(m_nScreenIndex));
}

SettingElement CListViewFunctionEmergency::EditedElement(const ScreenCell& cell) const {
    if (cell.row == kTargetRow && TargetIsNumber()) return {SettingId::EmerNumber, 0};
    return CListViewBase::EditedElement(cell);
}

}  // namespace pelion
