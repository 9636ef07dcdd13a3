#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelion::ui {

class KEdit;

// The frame of the connection dialogs: caption, a label above one masked edit, room for more
// below it, then OK and Cancel. OK hands the entry to Accept; an entry it refuses has already
// been reported there and keeps the dialog open.
class ConnectionEntryDialog : public QDialog {
    Q_OBJECT

  public:
    KEdit* Edit() const { return edit_; }
    QLabel* Label() const { return label_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // OK: closes the dialog with QDialog::Accepted when Accept takes the entry.
    void Ok();
    // Whether OK took an entry (a result of Accepted alone, as a test may give, takes none).
    bool EntryTaken() const { return taken_; }

  protected:
    ConnectionEntryDialog(const QString& objectName, uint32_t captionId, uint32_t labelId,
                          QWidget* parent);

    // Checks the entry and keeps what it means; false after showing why it is refused.
    virtual bool Accept(const QString& text) = 0;
    // The edit's rules (ASCII only, at most `maxChars` of `allowedChars`) and its text as the
    // dialog opens, selected.
    void SetEntry(int maxChars, const QString& allowedChars, const QString& text);
    // Where a dialog adds widgets between the edit and the buttons.
    QVBoxLayout* Body() const { return body_; }

  private:
    QLabel* label_ = nullptr;
    KEdit* edit_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool taken_ = false;
};

// The language text of `id` as a QString.
QString ConnectionText(uint32_t id);

}  // namespace pelion::ui
