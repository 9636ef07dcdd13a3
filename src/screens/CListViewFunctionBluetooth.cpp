/*
 * Builds the Bluetooth screen from constant tables: the rows, the value lists that map stored
 * values to text ids, and the rules naming the switch row each row follows. Availability is
 * decided by IsRowAvailable, which reads the document rather than the grid's cells.
 * RefreshFromDocument only hands over to the virtual UpdateBluetoothRows, which runs the base
 * refresh, so a subclass that overrides UpdateBluetoothRows changes the refresh as well.
 */
#include "screens/CListViewFunctionBluetooth.h"

#include "document/CloneSoftDoc.h"

namespace pelion {
namespace {

// These row numbers appear both in kRules and in IsRowAvailable; moving a row means changing both,
// or the rules and the availability check disagree.
constexpr int kBluetoothRow = 1;
constexpr int kEchoCancelRow = 8;
constexpr int kEchoGainRow = 9;
constexpr int kEchoDelayRow = 10;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};
constexpr uint32_t kScoLinkChoices[] = {8556, 8557};
constexpr uint32_t kPttMicChoices[] = {8560, 8561, 8562};
constexpr uint32_t kAfOutChoices[] = {8566, 8567};

// The echo gain goes below zero, hence the signed %d format; the delay starts at 0 and uses %u.
constexpr ScreenRow kRows[] = {
    SectionRow(0, 8551),
    ListRow(kBluetoothRow, 8552, SettingId::Bluetooth, u"default", kOffOnChoices, 10380),
    ListRow(2, 8554, SettingId::BtAutocon, u"default", kOffOnChoices, 10382),
    ListRow(3, 8555, SettingId::BtScoLink, u"COMBOBOX_SCO_LINK", kScoLinkChoices, 10383),
    ListRow(4, 8559, SettingId::PttMicSw, u"COMBOBOX_PTT_MIC_SW", kPttMicChoices, 10384),
    ListRow(5, 8565, SettingId::BtAfout, u"COMBOBOX_BT_AFOUT", kAfOutChoices, 10386),
    SectionRow(6, 8581),
    ListRow(7, 8586, SettingId::BtVolLink, u"default", kOffOnChoices, 10364),
    ListRow(kEchoCancelRow, 8582, SettingId::BtEc, u"default", kOffOnChoices, 10360),
    NumberListRow(kEchoGainRow, 8583, SettingId::BtEcGain, {-40, 40, 1, u"%d"}, 10361),
    NumberListRow(kEchoDelayRow, 8584, SettingId::BtEcDelay, {0, 160, 1, u"%u"}, 10362),
    ListRow(11, 8585, SettingId::BtNc, u"default", kOffOnChoices, 10363),
    SectionRow(12, 8589),
    ListRow(13, 8590, SettingId::BtHsSaving, u"default", kOffOnChoices, 10365),
    ListRow(14, 8591, SettingId::BtHsOtPtt, u"default", kOffOnChoices, 10366),
    ListRow(15, 8593, SettingId::DispBtOtPtt, u"default", kOffOnChoices, 10385),
    ListRow(16, 8592, SettingId::BtHsPttBeep, u"default", kOffOnChoices, 10367),
};

// IsRowAvailable compares stored values with "on", so the switch lists must keep that exact
// string.
constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ListValue kScoLink[] = {{u"always", 8556}, {u"auto", 8557}};
constexpr ListValue kPttMic[] = {{u"auto", 8560}, {u"radio", 8561}, {u"bt", 8562}};
constexpr ListValue kAfOut[] = {{u"bt", 8566}, {u"radio_bt", 8567}};
constexpr ValueListDef kLists[] = {
    {u"default", kDefault},
    {u"COMBOBOX_SCO_LINK", kScoLink},
    {u"COMBOBOX_PTT_MIC_SW", kPttMic},
    {u"COMBOBOX_BT_AFOUT", kAfOut},
};

// Every row but the master switch follows it; the echo canceller's gain and delay also follow
// the echo canceller switch.
constexpr RowRule kRules[] = {
    // The master switch.
    {2, kBluetoothRow},
    {3, kBluetoothRow},
    {4, kBluetoothRow},
    {5, kBluetoothRow},
    {7, kBluetoothRow},
    {8, kBluetoothRow},
    {9, kBluetoothRow},
    {10, kBluetoothRow},
    {11, kBluetoothRow},
    {13, kBluetoothRow},
    {14, kBluetoothRow},
    {15, kBluetoothRow},
    {16, kBluetoothRow},
    // The echo canceller.
    {kEchoGainRow, kEchoCancelRow},
    {kEchoDelayRow, kEchoCancelRow},
};

// Seventeen rows, 0 to 16, matching the highest row index in kRows.
constexpr ScreenLayout kLayout{
    .titleId = 8550,
    .rowCount = 17,
    .rows = kRows,
    .lists = kLists,
    .rules = kRules,
};

}  // namespace

CListViewFunctionBluetooth::CListViewFunctionBluetooth(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

void CListViewFunctionBluetooth::RefreshFromDocument() {
    UpdateBluetoothRows();
}

void CListViewFunctionBluetooth::UpdateBluetoothRows() {
    CListViewBase::RefreshFromDocument();
}

bool CListViewFunctionBluetooth::IsRowAvailable(int row) const {
    const CloneSoftDoc& doc = Doc();
    // The match is exact: an empty or any other stored value counts as off.
    if (doc.GetBluetooth(m_nScreenIndex) != u"on") return false;
    // Gain and delay are reached only once Bluetooth is on, so both switches must be on for them.
    if (row == kEchoGainRow || row == kEchoDelayRow) return doc.GetBtEc(m_nScreenIndex) == u"on";
    return true;
}

}  // namespace pelion
