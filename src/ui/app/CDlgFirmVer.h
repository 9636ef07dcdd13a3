#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

class QPushButton;

namespace pelion::ui {

// Clone > Information: the radio's model, firmware version and Bluetooth version, drawn on a
// white card under a teal title band. The caption is the program's name.
class CDlgFirmVer : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kRows = 3;

    // The values of the information reply's "model", "ver" and "bt_ver" (empty when absent).
    CDlgFirmVer(const std::array<QString, kRows>& values, QWidget* parent = nullptr);

    const std::array<QString, kRows>& Labels() const { return labels_; }
    const std::array<QString, kRows>& Values() const { return values_; }
    QString Title() const { return title_; }
    const QFont& BoldFont() const { return bold_; }
    const QFont& NormalFont() const { return normal_; }
    QWidget* InfoArea() const { return area_; }
    QPushButton* OkButton() const { return ok_; }

    // The face of the dialog's fonts: a Japanese Gothic face for a Japanese user, otherwise
    // Arial or a face with its metrics.
    static QFont InfoFont(bool bold);

  private:
    friend class FirmVerArea;
    QString title_;
    std::array<QString, kRows> labels_;
    std::array<QString, kRows> values_;
    QFont bold_;
    QFont normal_;
    QWidget* area_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace pelion::ui
