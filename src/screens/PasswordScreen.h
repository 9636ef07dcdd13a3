#pragma once

#include <QChar>
#include <QString>
#include <string_view>

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The 95 printable ASCII characters, space to tilde.
inline constexpr std::u16string_view kPrintableAscii =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    u"abcdefghijklmnopqrstuvwxyz{|}~";

// A row that shows a password as one "*" per character and edits the password itself under
// `rules`: a cell of kind EditorKind::Custom whose screen hands it to PasswordScreen's helpers.
constexpr ScreenRow PasswordRow(int row, uint32_t labelId, SettingId setting, EditRules rules,
                                int helpId) {
    ScreenRow r = ValueRow(row, labelId, setting, EditorKind::Custom, helpId);
    r.rules = rules;
    return r;
}

// The base of a screen with a password row. The cell holds only the mask, never the password, so
// the editor opens on the stored value. A stored password may hold characters that the editor's
// rules do not take (one read from a file, say), and the editor drops them as it opens: leaving
// the editor without typing then must not store that shortened password in place of the real
// one, so a commit of the text the editor opened with stores nothing.
class PasswordScreen : public CListViewBase {
    Q_OBJECT
  public:
    using CListViewBase::CListViewBase;

  protected:
    // The editor of a password cell: the stored password under the row's input rules, every
    // character shown as `echo`; a null echo shows the password in clear.
    QWidget* CreatePasswordEditor(const ScreenCell& cell, const QRect& rect, QChar echo = QChar());
    // Hands `text` to the setting's setter, unguarded, unless it is the text the editor opened
    // with; the cell then shows the mask of `text`.
    void CommitPassword(const ScreenCell& cell, const QString& text);
    // What a password cell shows: the mask of the stored password.
    QString MaskedPassword(const ScreenCell& cell) const;

  private:
    // The text the password editor opened with, after its input rules removed what they refuse.
    QString m_passwordOpened;
};

}  // namespace pelion
