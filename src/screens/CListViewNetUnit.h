#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The radio's own IP settings, editable only while the document's network settings are not
// read-only.
class CListViewNetUnit : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewNetUnit(CloneSoftDoc& doc, QWidget* parent = nullptr);

    void RefreshFromDocument() override;
};

}  // namespace pelion
