#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// What the horn output and the AUX outputs of the external connector do when a call of each
// kind (emergency, individual, group, all, telephone) comes in: one grid row per call kind, the
// horn in column 1 and the AUX action in column 2. Each cell is a setting of its own.
class CListViewExtIoRecvAction : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewExtIoRecvAction(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
