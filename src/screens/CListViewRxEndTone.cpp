/*
 * Builds the receive-end-tone screen from a constant layout: four list rows, one per call kind,
 * each using the shared tone choices and tone values from CListViewRxToneList.h.
 */
#include "screens/CListViewRxEndTone.h"

#include "screens/CListViewRxToneList.h"

namespace pelion {
namespace {

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8101),
    ListRow(1, 8102, SettingId::RxEndIndiTone, u"default", rx::kToneChoices, 11022),
    ListRow(2, 8103, SettingId::RxEndGroupTone, u"default", rx::kToneChoices, 11023),
    ListRow(3, 8104, SettingId::RxEndAllTone, u"default", rx::kToneChoices, 11024),
    ListRow(4, 8105, SettingId::RxEndTelTone, u"default", rx::kToneChoices, 11025),
};

constexpr ValueListDef kLists[] = {{u"default", rx::kToneValues}};

// Five rows: the section and the four tone rows.
constexpr ScreenLayout kLayout{8100, 5, kRows, kLists, {}, {}};

}  // namespace

CListViewRxEndTone::CListViewRxEndTone(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
