#pragma once

#include <QString>
#include <QStringView>
#include <functional>

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace pelion::ui {

// The input rules shared by the grid's in-place edit and the dialogs' masked edit: two
// alternative length limits, an allowed-character set and an ASCII-only paste rule. A control
// derives from QLineEdit and from this class and routes its key presses, pastes and text
// changes through it.
class KEditInputRules {
  public:
    // Limit in UTF-16 code units; when not 0 it applies and m_nMaxWideBytes is ignored.
    int m_nMaxChars = 0;
    // Limit in "wide bytes": a code unit up to 0x7F counts 1, any other 2 (a surrogate pair 4).
    int m_nMaxWideBytes = 0;
    // Refuses a paste holding any character above 0x7F; the control also switches the input
    // method off.
    bool m_bAsciiOnly = false;
    // When not empty, every other character is removed after each change of the text.
    QString m_strAllowedChars;

    static int WideLength(QStringView text);
    bool HasLimit() const { return m_nMaxChars != 0 || m_nMaxWideBytes != 0; }

    // Whether the applicable limit still holds when `c` is inserted at `caret` into `text`
    // (which has no selection any more). A high surrogate needs room for a whole pair; a low
    // surrogate needs a high surrogate directly before the caret.
    bool AcceptsChar(QStringView text, int caret, char16_t c) const;

    // The part of `pasted` that fits beside `current` under the applicable limit: the first
    // (limit - length) code units, or for wide bytes the text with characters dropped from its
    // end (a trailing surrogate pair as one unit) until it fits.
    QString FitPaste(QStringView current, QStringView pasted) const;

    struct FilterResult {
        QString text;
        int selStart;
        int selEnd;
        bool changed;
    };
    // Removes the characters not in `allowed` and moves the selection left by each run of
    // removed characters that ends at or before the selection start adjusted so far.
    static FilterResult Filter(QStringView text, QStringView allowed, int selStart, int selEnd);

    // Typed characters (codes 31 and up, except 0x7F) go through the limit; with
    // `dropDisallowed` characters outside m_strAllowedChars are refused first. Returns true when
    // the event was consumed; false leaves it to QLineEdit's own handling.
    bool HandleKeyPress(QLineEdit& edit, QKeyEvent& event, bool dropDisallowed) const;

    // Inserts `chars` one by one as typed characters (the rules of HandleKeyPress).
    void TypeText(QLineEdit& edit, QStringView chars, bool dropDisallowed) const;

    // Text committed by an input method counts as typed: the composition is cleared, the
    // commit typed under the rules, then any new composition shown. `base` is QLineEdit's own
    // handler.
    void HandleInputMethod(QLineEdit& edit, QInputMethodEvent& event, bool dropDisallowed,
                           const std::function<void(QInputMethodEvent*)>& base) const;

    // Pastes the clipboard text under the rules (used for Ctrl+V, Shift+Insert and the context
    // menu's paste).
    void Paste(QLineEdit& edit) const;
    // Inserts `clip` as a paste under the rules; an empty text runs QLineEdit's own paste.
    void PasteText(QLineEdit& edit, const QString& clip) const;

    // Applies m_strAllowedChars to the control's text; the text and selection are set again
    // only when something was removed.
    void ApplyFilter(QLineEdit& edit) const;

    // The standard context menu with its paste entry routed through Paste.
    void ShowContextMenu(QLineEdit& edit, QContextMenuEvent& event) const;

    // Switches the input method off for the control and its children, so only direct typing
    // reaches it.
    static void SwitchOffInputMethod(QLineEdit& edit);
};

}  // namespace pelion::ui
