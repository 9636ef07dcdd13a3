#pragma once

#include "screens/PasswordScreen.h"

namespace pelion {

// The password the radio asks for before it takes settings or gives them out. The cell shows
// one "*" per character, and so does its editor.
class CListViewSecurityPass : public PasswordScreen {
    Q_OBJECT
  public:
    explicit CListViewSecurityPass(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
