#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace pelion::ui {

// The view of the tree's root: product name, version, description and copyright on white,
// separated by a red and a purple band.
class CTitleView : public QWidget {
    Q_OBJECT
  public:
    explicit CTitleView(QWidget* parent = nullptr);

    // 0 product, 1 "Version %u.%02u", 2 description, 3 copyright.
    const QString& Line(int index) const { return lines_.at(static_cast<size_t>(index)); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<QString, 4> lines_;
};

}  // namespace pelion::ui
