#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The tone played when a transmission starts, per call type.
class CListViewTxStartTone : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxStartTone(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
