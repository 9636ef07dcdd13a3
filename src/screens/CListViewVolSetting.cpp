#include "screens/CListViewVolSetting.h"

#include <cstdint>

#include "document/CloneSoftDoc.h"
#include "text/TextHelpers.h"

namespace pelion {
namespace {

constexpr int kMinRow = 1;
constexpr int kMaxRow = 2;

constexpr ScreenRow kRows[] = {
    SectionRow(0, 9871),
    NumberListRow(kMinRow, 9872, SettingId::AudioAfMin, {0, 32, 1, u"%u"}, 10018),
    NumberListRow(kMaxRow, 9873, SettingId::AudioAfMax, {0, 32, 1, u"%u"}, 10019),
};

constexpr ScreenLayout kLayout{9870, 3, kRows, {}, {}, {}};

// The message that the minimum must not be above the maximum.
constexpr Rejection kOutOfOrder = RejectWith(9874);

uint32_t Level(std::u16string_view text) {
    return static_cast<uint32_t>(ReadDecimal(text));
}

}  // namespace

CListViewVolSetting::CListViewVolSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewVolSetting::KeepsOrder(int row, const QString& text) const {
    const uint32_t chosen = Level(text.toStdU16String());
    if (row == kMinRow) return chosen <= Level(Doc().GetAudioAfMax(m_nScreenIndex));
    if (row == kMaxRow) return chosen >= Level(Doc().GetAudioAfMin(m_nScreenIndex));
    return true;
}

void CListViewVolSetting::EndCellEdit(const KEndEditInfo& info) {
    // A choice that would put the minimum above the maximum is refused as a whole: nothing is
    // stored and the cell keeps its value.
    if (const ScreenCell cell = CellAt(info.row, info.column);
        cell && !KeepsOrder(info.row, info.text)) {
        RejectEntry(cell, kOutOfOrder, info.text);
        return;
    }
    CListViewBase::EndCellEdit(info);
}

}  // namespace pelion
