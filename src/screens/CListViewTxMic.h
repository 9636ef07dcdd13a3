#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Microphone gain, automatic transmission microphone, earphone VOX and audio, VOX timing.
class CListViewTxMic : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxMic(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
