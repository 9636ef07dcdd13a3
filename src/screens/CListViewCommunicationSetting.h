#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Half or full duplex communication.
class CListViewCommunicationSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewCommunicationSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);
};

}  // namespace pelion
