#pragma once

#include <QDialog>

class QLabel;

namespace pelion::ui {

// Help > About: product name, version, the Qt version and copyright.
class CDlgAbout : public QDialog {
    Q_OBJECT
  public:
    explicit CDlgAbout(QWidget* parent = nullptr);

    QLabel* ProductLabel() const { return product_; }
    QLabel* VersionLabel() const { return version_; }
    QLabel* CopyrightLabel() const { return copyright_; }
    QLabel* QtVersionLabel() const { return qtVersion_; }

  private:
    QLabel* product_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* qtVersion_ = nullptr;
};

}  // namespace pelion::ui
