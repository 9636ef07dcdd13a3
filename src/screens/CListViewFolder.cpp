#include "screens/CListViewFolder.h"

namespace pelion {
namespace {

// No title and no rows: the grid stays without columns.
constexpr ScreenLayout kLayout{.screenIndex = kNoProfileIndex};

}  // namespace

CListViewFolder::CListViewFolder(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
