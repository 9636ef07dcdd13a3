/*
 * Builds the remote-monitor grid from a constant layout and adds what the layout cannot express.
 * IsRowAvailable reads the stored receive, ID-switch and send values for the current screen index
 * to decide which rows can be edited, matching the dependencies in kRules. The time row has a
 * custom editor: CreateCustomEditor offers a fixed list of seconds, CommitCustom writes the chosen
 * text to the document and refreshes the cell, and CustomText reads the stored text back for
 * display.
 */
#include "screens/CListViewRemoteMonitor.h"

#include <QStringList>

#include "document/CloneSoftDoc.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

// Row numbers shared by kRows, kRules and the overrides; they must match the row positions in
// kRows.
constexpr int kReceiveRow = 1;
constexpr int kIdSwitchRow = 2;
constexpr int kIdRow = 3;
constexpr int kSendRow = 4;
constexpr int kTimeRow = 5;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8941),
    ListRow(kReceiveRow, 8942, SettingId::RmonReqRx, u"default", kOffOnChoices, 10006),
    ListRow(kIdSwitchRow, 8946, SettingId::RmonIdSw, u"default", kOffOnChoices, 10012),
    EditRow(kIdRow, 8943, SettingId::RmonId, {kDigits, 0, 5, true}, 10007,
            RejectWith(3030, 1, 60000)),
    ListRow(kSendRow, 8944, SettingId::RmonReqTx, u"default", kOffOnChoices, 10008),
    // The monitor time is chosen from the seconds themselves, stored as shown.
    ValueRow(kTimeRow, 8945, SettingId::RmonTime, EditorKind::Custom, 10009),
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// Receiving: the ID switch and the ID follow the receive switch, the ID also its own switch.
// Sending: the time follows the send switch.
constexpr RowRule kRules[] = {
    {kIdSwitchRow, kReceiveRow},
    {kIdRow, kReceiveRow},
    {kIdRow, kIdSwitchRow},
    {kTimeRow, kSendRow},
};

// Six rows, one for each entry of kRows.
constexpr ScreenLayout kLayout{8940, 6, kRows, kLists, kRules, {}};

// The seconds the time editor offers; the chosen text is stored unchanged, so these strings become
// the stored values.
QStringList TimeChoices() {
    return {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("120"),
            QStringLiteral("240")};
}

}  // namespace

CListViewRemoteMonitor::CListViewRemoteMonitor(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewRemoteMonitor::IsRowAvailable(int row) const {
    const CloneSoftDoc& doc = Doc();
    const bool receives = doc.GetRmonReqRx(m_nScreenIndex) == u"on";
    switch (row) {
        case kIdSwitchRow:
            return receives;
        case kIdRow:
            // The ID needs both switches on: with receive off, the ID row is unavailable whatever
            // its own switch holds.
            return receives && doc.GetRmonIdSw(m_nScreenIndex) == u"on";
        case kTimeRow:
            return doc.GetRmonReqTx(m_nScreenIndex) == u"on";
        default:
            return true;
    }
}

QWidget* CListViewRemoteMonitor::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                    const QString& currentText) {
    if (cell.row != kTimeRow) return nullptr;
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, TimeChoices(),
                                          currentText);
}

void CListViewRemoteMonitor::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kTimeRow) return;
    Doc().SetRmonTime(m_nScreenIndex, text.toStdU16String());
    // Read back: the cell shows what the radio will get.
    SetCellText(cell.row, cell.column, CustomText(cell));
}

QString CListViewRemoteMonitor::CustomText(const ScreenCell& cell) const {
    if (cell.row != kTimeRow) return {};
    return QString::fromStdU16String(Doc().GetRmonTime(m_nScreenIndex));
}

}  // namespace pelion
