#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// External I/O options: how long the horn and AUX outputs stay on, the serial port of the
// external connector and the microphone used with the external PTT.
class CListViewExtIoOption : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewExtIoOption(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
