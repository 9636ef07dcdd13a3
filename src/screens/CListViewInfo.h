#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// What the radio reports about itself: the SIM's ICCID and the call ID, shown read-only.
class CListViewInfo : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewInfo(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
