#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace pelion::ui {

class KEdit;

// Asks for the password of a protected radio: at most 16 printable ASCII characters, shown
// masked, typed directly (no input method). OK with an empty text does nothing.
class CDlgClonePassword : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kMaxChars = 16;

    explicit CDlgClonePassword(QWidget* parent = nullptr);

    // The entered text (what OK closed the dialog with).
    QString Password() const;

    KEdit* PasswordEdit() const { return edit_; }
    QLabel* Label() const { return label_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;

  private:
    KEdit* edit_ = nullptr;
    QLabel* label_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace pelion::ui
