#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Transmit inhibit and standby call.
class CListViewTxOp : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxOp(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
