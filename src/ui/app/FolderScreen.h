#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace pelion::ui {

// Stands in for a screen that does not exist: the node's title over a notice that says so, or
// over an empty grid when it stands in for the folder screen.
class FolderScreen : public QWidget {
    Q_OBJECT
  public:
    explicit FolderScreen(const QString& title, const QString& notice = {},
                          QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    QString Notice() const;

  private:
    QLabel* title_ = nullptr;
    QLabel* notice_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

}  // namespace pelion::ui
