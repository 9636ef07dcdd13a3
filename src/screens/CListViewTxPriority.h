/*
 * Declares the priority-call screen, whose rows come entirely from its layout.
 */
#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Priority call.
class CListViewTxPriority : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxPriority(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
