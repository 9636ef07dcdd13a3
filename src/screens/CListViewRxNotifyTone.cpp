#include "screens/CListViewRxNotifyTone.h"

#include "screens/CListViewRxToneList.h"

namespace pelion {
namespace {

// Four blocks of four rows, one per call kind: section, tone, ring sound, repeat count.
constexpr int kRowsPerBlock = 4;
constexpr int kToneRowInBlock = 1;

constexpr uint32_t kNoticeChoices[] = {2555, 2556};
constexpr uint32_t kCountChoices[] = {2550, 2551, 2552, 2553, 2554};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8051),
    ListRow(1, 8052, SettingId::CallIndiTone, u"default", rx::kToneChoices, 11010),
    ListRow(2, 8053, SettingId::CallIndiToneNotice, u"default", kNoticeChoices, 11011),
    ListRow(3, 8054, SettingId::CallIndiToneCnt, u"default", kCountChoices, 11012),
    SectionRow(4, 8055),
    ListRow(5, 8056, SettingId::CallGroupTone, u"default", rx::kToneChoices, 11013),
    ListRow(6, 8057, SettingId::CallGroupToneNotice, u"default", kNoticeChoices, 11014),
    ListRow(7, 8058, SettingId::CallGroupToneCnt, u"default", kCountChoices, 11015),
    SectionRow(8, 8059),
    ListRow(9, 8060, SettingId::CallAllTone, u"default", rx::kToneChoices, 11016),
    ListRow(10, 8061, SettingId::CallAllToneNotice, u"default", kNoticeChoices, 11017),
    ListRow(11, 8062, SettingId::CallAllToneCnt, u"default", kCountChoices, 11018),
    SectionRow(12, 8063),
    ListRow(13, 8064, SettingId::CallTelTone, u"default", rx::kToneChoices, 11019),
    ListRow(14, 8065, SettingId::CallTelToneNotice, u"default", kNoticeChoices, 11020),
    ListRow(15, 8066, SettingId::CallTelToneCnt, u"default", kCountChoices, 11021),
};

constexpr auto kDefault = rx::ToneValuesFollowedBy(std::array<ListValue, 7>{{
    {u"continuous", 2550},
    {u"cnt", 2551},
    {u"cnt3", 2552},
    {u"cnt10", 2553},
    {u"cnt20", 2554},
    {u"beep", 2555},
    {u"bel", 2556},
}});
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// Ring sound and repeat count of a call kind follow its tone row: a choice of the tone applies
// the rules of its own block, the other blocks stay as they are.
constexpr RowRule kRules[] = {
    {2, 1}, {3, 1}, {6, 5}, {7, 5}, {10, 9}, {11, 9}, {14, 13}, {15, 13},
};

constexpr ScreenLayout kLayout{8050, 16, kRows, kLists, kRules, {}};

}  // namespace

CListViewRxNotifyTone::CListViewRxNotifyTone(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewRxNotifyTone::IsRowAvailable(int row) const {
    const int toneRow = row / kRowsPerBlock * kRowsPerBlock + kToneRowInBlock;
    if (row == toneRow) return true;
    const ScreenRow* tone = LayoutRow(toneRow);
    return tone == nullptr || StoredValue(RowCell(*tone)) != u"none";
}

}  // namespace pelion
