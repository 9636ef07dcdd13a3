#pragma once

#include <QDialog>
#include <QString>

#include "document/SettingsDiff.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace pelion::ui {

// The settings that differ between this document and a file or the radio: one row per setting
// element (label, this document's value, the other value, key) in the order of the
// configuration text. Go To (or a double-click on a row) asks for the row's cell on its screen;
// Export CSV saves the rows. Modeless, so that the user can go from one difference to the next.
class CDlgCompare : public QDialog {
    Q_OBJECT
  public:
    // `title` names what was compared with; `otherCaption` heads its value column.
    CDlgCompare(const SettingsDiff& diff, const QString& title, const QString& otherCaption,
                QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }
    const SettingsDiff& Diff() const { return diff_; }

    // The rows as CSV: a heading line, then one line per row; CR LF line ends.
    QString CsvText() const;
    // Asks for a file name and saves CsvText() there (UTF-8 with a byte order mark, replaced
    // as a whole, never left half written); an error box says why a save failed.
    void ExportCsv();

  signals:
    // Go To on the row of configuration key `key`.
    void goToKey(const QString& key);

  private:
    void GoToCurrentRow();

    SettingsDiff diff_;
    QTableWidget* table_ = nullptr;
    QPushButton* goTo_ = nullptr;
};

// Writes `bytes` to `path` through a temporary file that replaces it only once complete; false
// with the reason in `error` when that fails (the old file, if any, is then unchanged).
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace pelion::ui
