#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Talk permission check and its two tones.
class CListViewTxTac : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxTac(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
