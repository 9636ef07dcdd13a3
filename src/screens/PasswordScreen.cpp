/*
 * Provides helpers that a password screen calls from its custom-editor hooks: open an editor on
 * the stored password, store only a changed text, and show the mask.
 */
#include "screens/PasswordScreen.h"

#include "document/CloneSoftDoc.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlEdit.h"

namespace pelion {

QWidget* PasswordScreen::CreatePasswordEditor(const ScreenCell& cell, const QRect& rect,
                                              QChar echo) {
    const QString password = QString::fromStdU16String(StoredValue(cell));
    ui::KGridListCtrlEdit* edit =
        ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, password, echo);
    // The rules go on before the text is read back, so m_passwordOpened holds only what they let
    // through.
    ApplyEditRules(*edit, cell.def->rules);
    m_passwordOpened = edit->text();
    return edit;
}

void PasswordScreen::CommitPassword(const ScreenCell& cell, const QString& text) {
    // Compares with the text from the most recent CreatePasswordEditor call.
    if (text == m_passwordOpened) return;
    const std::u16string password = text.toStdU16String();
    Doc().SetValue(cell.def->setting, m_nScreenIndex, cell.element, password);
    SetCellText(cell.row, cell.column, QString::fromStdU16String(MaskText(password)));
}

QString PasswordScreen::MaskedPassword(const ScreenCell& cell) const {
    return QString::fromStdU16String(MaskText(StoredValue(cell)));
}

}  // namespace pelion
