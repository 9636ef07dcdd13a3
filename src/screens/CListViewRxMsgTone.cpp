/*
 * Builds the received-message-tone screen from a constant layout and makes the repeat-count row
 * unavailable while the stored message tone is "none". IsRowAvailable reads the tone from the
 * document, and kRules ties the count row to the tone row.
 */
#include "screens/CListViewRxMsgTone.h"

#include "document/CloneSoftDoc.h"
#include "screens/CListViewRxToneList.h"

namespace pelion {
namespace {

constexpr int kCountRow = 2;

constexpr uint32_t kCountChoices[] = {2551, 2552, 2553, 2554};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8201),
    ListRow(1, 8202, SettingId::MsgTone, u"default", rx::kToneChoices, 11029),
    ListRow(kCountRow, 8204, SettingId::MsgToneCnt, u"default", kCountChoices, 11031),
};

// The shared tone values come first, then the count values, so one "default" list serves both
// rows.
constexpr auto kDefault = rx::ToneValuesFollowedBy(std::array<ListValue, 4>{{
    {u"cnt", 2551},
    {u"cnt3", 2552},
    {u"cnt10", 2553},
    {u"cnt20", 2554},
}});
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// Without a tone there is nothing to repeat.
constexpr RowRule kRules[] = {{kCountRow, 1}};

constexpr ScreenLayout kLayout{8200, 3, kRows, kLists, kRules, {}};

}  // namespace

CListViewRxMsgTone::CListViewRxMsgTone(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewRxMsgTone::IsRowAvailable(int row) const {
    // "none" is the stored value behind Off in the shared tone list.
    if (row == kCountRow) return Doc().GetMsgTone(m_nScreenIndex) != u"none";
    return true;
}

}  // namespace pelion
