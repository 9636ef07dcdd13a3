#pragma once

#include <QDialog>

class QLabel;

namespace pelion::ui {

// Help > About: product name, version and copyright.
class CDlgAbout : public QDialog {
    Q_OBJECT
  public:
    explicit CDlgAbout(QWidget* parent = nullptr);

    QLabel* ProductLabel() const { return product_; }
    QLabel* VersionLabel() const { return version_; }
    QLabel* CopyrightLabel() const { return copyright_; }

  private:
    QLabel* product_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
};

}  // namespace pelion::ui
