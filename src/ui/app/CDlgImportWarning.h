#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace pelion::ui {

// Lists the warning lines of a configuration read or an ID-list import; Save writes them to a
// text file in the ANSI code page, one line each ended by CR LF.
class CDlgImportWarning : public QDialog {
    Q_OBJECT
  public:
    explicit CDlgImportWarning(const std::vector<std::u16string>& lines, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* Label() const { return label_; }

    // The dialog's Save: asks for a file and writes the lines; the dialog stays open.
    void Save();

  private:
    const std::vector<std::u16string>& lines_;
    QLabel* label_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};

// After a configuration read or an ID-list import has finished: lists its warning lines in the
// dialog, run through the dialog seam; nothing when there are none.
void ShowImportWarnings(QWidget* parent, const std::vector<std::u16string>& lines);

}  // namespace pelion::ui
