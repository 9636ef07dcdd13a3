/*
 * Builds the radio-tone screen from a fixed layout: a section heading and one number-list row that
 * stores the radio tone gain.
 */
#include "screens/CListViewToneRadio.h"

namespace pelion {
namespace {

constexpr ScreenRow kRows[] = {
    SectionRow(0, 9051),
    NumberListRow(1, 9052, SettingId::RadioToneGain, {0, 32, 1, u"%u"}, 11048),
};

constexpr ScreenLayout kLayout{9050, 2, kRows, {}, {}, {}};

}  // namespace

CListViewToneRadio::CListViewToneRadio(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
