#include "screens/CListViewFolder.h"

namespace pelion {

CListViewFolder::CListViewFolder(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {}

}  // namespace pelion
