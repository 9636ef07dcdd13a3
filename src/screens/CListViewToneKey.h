#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The key tone and its volume; the volume is only set while the key tone is on.
class CListViewToneKey : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewToneKey(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsRowAvailable(int row) const override;
};

}  // namespace pelion
