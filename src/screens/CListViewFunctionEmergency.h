#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Emergency: the master switch, the emergency call (microphone gain, key times, tone, call
// target, automatic transmission, how it stops), the tone of a received emergency and the lone
// worker watch. Every row but the master switch is available only while the emergency function
// is on; the tone volumes, the call target and the lone worker times also follow their own
// switches.
class CListViewFunctionEmergency : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFunctionEmergency(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;

  private:
    // True when the call target is a telephone number rather than an ID.
    bool TargetIsNumber() const;
};

}  // namespace pelion
