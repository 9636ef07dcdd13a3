#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The four programmable keys (option keys 1 to 3 and the emergency key), each a function plus,
// by the function, a one-touch call target or a message; then the receive mute release and the
// telephone disconnect options.
class CListViewOptionKey : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewOptionKey(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
