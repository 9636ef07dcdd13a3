#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Talk-back times after a telephone call, a call and an emergency call, and whether the radio
// talks back to the caller. The call and emergency times are chosen from Off (stored as 0) and
// 1 to 30 seconds.
class CListViewRxTalkBack : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewRxTalkBack(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
