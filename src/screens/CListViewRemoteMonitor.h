#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Remote monitor: whether the radio accepts monitor requests (from anyone or from one ID only)
// and whether it sends them, with the monitor time.
class CListViewRemoteMonitor : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRemoteMonitor(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
