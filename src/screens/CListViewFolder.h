#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The screen of every folder node: an empty grid without columns, rows or help.
class CListViewFolder : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFolder(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
