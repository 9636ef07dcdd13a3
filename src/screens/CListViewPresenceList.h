#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The ten status texts, one numbered grid row each: whether the status is offered and its text.
class CListViewPresenceList : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewPresenceList(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
