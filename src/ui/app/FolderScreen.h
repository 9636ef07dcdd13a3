#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace pelion::ui {

// Stands in for a screen that does not exist: an empty grid under the node's title. It is also
// the folder screen while the setting screens provide none.
class FolderScreen : public QWidget {
    Q_OBJECT
  public:
    explicit FolderScreen(const QString& title, QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;

  private:
    QLabel* title_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

}  // namespace pelion::ui
