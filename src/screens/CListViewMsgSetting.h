#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Messages: whether the radio sends messages, and the message its list starts at.
class CListViewMsgSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewMsgSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
