#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The tone that tells the user the radio has lost its service.
class CListViewNoService : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewNoService(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
