#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The volume of the notification tones heard on receiving.
class CListViewRxNotify : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxNotify(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
