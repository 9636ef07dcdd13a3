#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The ten-key pad: the command microphone's call type, what the pad does and the one-touch
// call target of each of its twelve keys (0 to 9, * and #).
class CListViewTenKey : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTenKey(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
