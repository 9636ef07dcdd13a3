#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The size of the receive jitter buffer: automatic (stored as 0) or 40 to 480 ms in steps of
// 40 ms. Other multiples of 20 ms up to 500 that a configuration holds are shown as they are.
class CListViewRxSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
