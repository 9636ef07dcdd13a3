#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The tone that announces a received message and how often it sounds; the repeat count can
// only be edited while a tone is chosen.
class CListViewRxMsgTone : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxMsgTone(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsRowAvailable(int row) const override;
};

}  // namespace pelion
