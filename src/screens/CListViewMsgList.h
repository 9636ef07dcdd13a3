#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The ten message texts, one numbered grid row each.
class CListViewMsgList : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewMsgList(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
