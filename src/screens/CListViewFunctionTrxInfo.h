#pragma once

#include <QString>

#include "screens/PasswordScreen.h"

namespace pelion {

// The radio's administrator password and the status filter switch with its policy. The
// password is shown masked; its editor shows it in clear.
class CListViewFunctionTrxInfo : public PasswordScreen {
    Q_OBJECT
  public:
    explicit CListViewFunctionTrxInfo(CloneSoftDoc& doc, QWidget* parent = nullptr);

    // What the password editor takes: the printable ASCII characters, space excluded.
    static constexpr std::u16string_view kPasswordChars = kPrintableAscii.substr(1);

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
