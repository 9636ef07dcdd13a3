#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The tone that announces an incoming call, per call kind (individual, group, all, telephone),
// with its ring sound and how often it rings. Ring sound and repeat only matter, and can only be
// edited, while the call kind has a tone.
class CListViewRxNotifyTone : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxNotifyTone(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsRowAvailable(int row) const override;
};

}  // namespace pelion
