#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The ignition switch and the delay before the radio follows the ignition. The delay is stored
// in seconds and shown as minutes and seconds.
class CListViewFunctionPower : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFunctionPower(CloneSoftDoc& doc, QWidget* parent = nullptr);

    // The value list of the delay row: the stored seconds ("%u") to the shown "m:ss".
    static constexpr std::u16string_view kDelayList = u"COMBO_POWER_IGNITION_DELAY";

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
