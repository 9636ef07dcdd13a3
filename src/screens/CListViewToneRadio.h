#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The volume of the radio's own tones.
class CListViewToneRadio : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewToneRadio(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
