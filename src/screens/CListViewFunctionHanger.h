#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// What the radio does with the microphone hanger.
class CListViewFunctionHanger : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFunctionHanger(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
