/*
 * Builds a screen with one setting, the tone volume, as a number-list row; the constructor only
 * applies the constant layout.
 */
#include "screens/CListViewRxNotify.h"

namespace pelion {
namespace {

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8001),
    NumberListRow(1, 8006, SettingId::ToneVol, {0, 32, 1, u"%u"}, 11001),
};

constexpr ScreenLayout kLayout{8000, 2, kRows, {}, {}, {}};

}  // namespace

CListViewRxNotify::CListViewRxNotify(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
