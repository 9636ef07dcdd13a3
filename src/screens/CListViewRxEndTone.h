#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The tone heard when a received call ends, per call kind.
class CListViewRxEndTone : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxEndTone(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
