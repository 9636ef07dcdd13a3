#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Presence: whether the radio sends its status.
class CListViewPresenceSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewPresenceSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
