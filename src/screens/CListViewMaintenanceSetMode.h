#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Which changes made in the radio's setting mode are reset: the two bits of setmode_reset side by
// side under their column captions. Only the second bit can be changed.
class CListViewMaintenanceSetMode : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewMaintenanceSetMode(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
