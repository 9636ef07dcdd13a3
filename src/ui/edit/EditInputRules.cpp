/*
 * Keeps a line edit within its length limit and allowed characters, whatever way the text arrives.
 * Typed keys, committed input-method text and pastes all end in TypeText or PasteText. These
 * delete any selection first, then measure the remaining text against the code-unit limit or the
 * wide-byte limit through AcceptsChar and FitPaste. ApplyFilter runs separately after a change,
 * removing disallowed characters with Filter and restoring the selection. The rules hold no
 * reference to the control; each call receives the QLineEdit to act on.
 */
#include "ui/edit/EditInputRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <memory>

namespace pelion::ui {

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Typed characters below this code, and DEL, are control characters that keep QLineEdit's own
// handling (Backspace, Ctrl+A, Ctrl+C …).
constexpr char16_t kFirstTypedChar = 0x1F;
constexpr char16_t kDelete = 0x7F;

}  // namespace

// Counts each UTF-16 code unit, so "aé" gives 1 + 2 = 3 and a surrogate pair gives 2 + 2 = 4.
int KEditInputRules::WideLength(QStringView text) {
    int length = 0;
    for (QChar c : text)
        length += c.unicode() <= 0x7F ? 1 : 2;
    return length;
}

bool KEditInputRules::AcceptsChar(QStringView text, int caret, char16_t c) const {
    // The code-unit limit looks only at the length: with a limit of 5, a four-unit text takes one
    // more character wherever the caret is.
    if (m_nMaxChars != 0) return text.size() + 1 <= m_nMaxChars;
    if (m_nMaxWideBytes == 0) return true;
    const int wide = WideLength(text);
    // A high surrogate reserves room for the whole pair: with a limit of 10 and a text of 8 wide
    // bytes it is refused, while "é" (2) still fits.
    if (IsHighSurrogate(c)) return wide + 4 <= m_nMaxWideBytes;
    if (IsLowSurrogate(c)) {
        // The caret is clamped to the text length, and the unit just before it must be the pair's
        // high surrogate.
        const qsizetype before = std::min<qsizetype>(caret, text.size()) - 1;
        return wide + 2 <= m_nMaxWideBytes && before >= 0 &&
               IsHighSurrogate(text[before].unicode());
    }
    return wide + (c <= 0x7F ? 1 : 2) <= m_nMaxWideBytes;
}

QString KEditInputRules::FitPaste(QStringView current, QStringView pasted) const {
    if (m_nMaxChars != 0) {
        // Example: a limit of 5, a current text "123" and a paste "4567" leave room 2, so "45" is
        // kept.
        const qsizetype room = m_nMaxChars - current.size();
        if (room <= 0) return QString();
        return pasted.left(room).toString();
    }
    if (m_nMaxWideBytes == 0) return pasted.toString();
    const int currentWide = WideLength(current);
    qsizetype keep = pasted.size();
    // Each pass drops one character from the end and measures again; a pair at the end goes in one
    // step, so no lone high surrogate is left.
    while (keep > 0 && currentWide + WideLength(pasted.left(keep)) > m_nMaxWideBytes) {
        const bool pairAtEnd = keep >= 2 && IsLowSurrogate(pasted[keep - 1].unicode()) &&
                               IsHighSurrogate(pasted[keep - 2].unicode());
        keep -= pairAtEnd ? 2 : 1;
    }
    return pasted.left(keep).toString();
}

KEditInputRules::FilterResult KEditInputRules::Filter(QStringView text, QStringView allowed,
                                                      int selStart, int selEnd) {
    FilterResult result{QString(), selStart, selEnd, false};
    // An empty set allows every character, so the text comes back unchanged and changed stays
    // false.
    if (allowed.isEmpty()) {
        result.text = text.toString();
        return result;
    }
    result.text.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (allowed.contains(text[i])) {
            result.text.append(text[i]);
            ++i;
            continue;
        }
        // A whole run of disallowed characters is skipped in one step and counted once. Example:
        // "a12" with digits allowed and the caret at 3: the run at 0 ends at 1, which is at or
        // before 3, so the caret moves to 2 in "12".
        const qsizetype runStart = i;
        while (i < text.size() && !allowed.contains(text[i]))
            ++i;
        const int runLength = static_cast<int>(i - runStart);
        // The run's end in the unfiltered text is compared with the start as adjusted so far.
        if (runStart + runLength <= result.selStart) {
            result.selStart -= runLength;
            result.selEnd -= runLength;
        }
        result.changed = true;
    }
    return result;
}

void KEditInputRules::TypeText(QLineEdit& edit, QStringView chars, bool dropDisallowed) const {
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i].unicode();
        if (dropDisallowed && !m_strAllowedChars.isEmpty() && !m_strAllowedChars.contains(chars[i]))
            continue;
        if (!HasLimit()) {
            edit.insert(QString(QChar(c)));
            continue;
        }
        // The selection is deleted before measuring, since typing replaces it, so its length does
        // not count against the limit.
        if (edit.hasSelectedText()) edit.del();
        const QString text = edit.text();
        if (!AcceptsChar(text, edit.cursorPosition(), c)) continue;
        // A pair typed as one key goes in whole, so the control never holds half of it.
        if (IsHighSurrogate(c) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1].unicode())) {
            edit.insert(chars.mid(i, 2).toString());
            ++i;
            continue;
        }
        edit.insert(QString(QChar(c)));
    }
}

bool KEditInputRules::HandleKeyPress(QLineEdit& edit, QKeyEvent& event, bool dropDisallowed) const {
    // QLineEdit's insert does not check the read-only flag; its own key handling does.
    if (edit.isReadOnly()) return false;
    if (event.matches(QKeySequence::Paste)) {
        Paste(edit);
        event.accept();
        return true;
    }
    const QString text = event.text();
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl and Meta combinations are shortcuts, so they keep QLineEdit's handling even when they
    // carry text.
    if (text.isEmpty() || (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0) return false;
    for (QChar c : text) {
        if (c.unicode() < kFirstTypedChar || c.unicode() == kDelete) return false;
    }
    TypeText(edit, text, dropDisallowed);
    event.accept();
    return true;
}

void KEditInputRules::HandleInputMethod(QLineEdit& edit, QInputMethodEvent& event,
                                        bool dropDisallowed,
                                        const std::function<void(QInputMethodEvent*)>& base) const {
    if (edit.isReadOnly()) {
        event.ignore();
        return;
    }
    if (event.commitString().isEmpty()) {
        base(&event);
        return;
    }
    // Sending an empty event through the base handler removes the current composition before the
    // commit is typed.
    QInputMethodEvent clear;
    base(&clear);
    TypeText(edit, event.commitString(), dropDisallowed);
    if (!event.preeditString().isEmpty()) {
        QInputMethodEvent composition(event.preeditString(), event.attributes());
        base(&composition);
    }
    event.accept();
}

void KEditInputRules::Paste(QLineEdit& edit) const {
    // Qt delivers the clipboard as Unicode whatever form it was put there in.
    PasteText(edit, QGuiApplication::clipboard()->text());
}

void KEditInputRules::PasteText(QLineEdit& edit, const QString& clip) const {
    if (edit.isReadOnly()) return;
    if (clip.isEmpty()) {
        edit.paste();
        return;
    }
    if (m_bAsciiOnly) {
        for (QChar c : clip) {
            // One character above 0x7F refuses the whole paste; nothing of it is inserted.
            if (c.unicode() > 0x7F) return;
        }
    }
    if (!HasLimit()) {
        edit.insert(clip);
        return;
    }
    if (edit.hasSelectedText()) edit.del();
    const QString fitted = FitPaste(edit.text(), clip);
    if (!fitted.isEmpty()) edit.insert(fitted);
}

void KEditInputRules::ApplyFilter(QLineEdit& edit) const {
    if (m_strAllowedChars.isEmpty()) return;
    const int cursor = edit.cursorPosition();
    int start = cursor;
    int end = cursor;
    if (edit.hasSelectedText()) {
        start = edit.selectionStart();
        end = edit.selectionEnd();
    }
    // Remembers whether the caret sat at the selection's start, so the selection can be set again
    // in the same direction.
    const bool caretAtStart = edit.hasSelectedText() && cursor == start;
    const FilterResult result = Filter(edit.text(), m_strAllowedChars, start, end);
    if (!result.changed) return;
    edit.setText(result.text);
    const int size = static_cast<int>(result.text.size());
    const int newStart = std::clamp(result.selStart, 0, size);
    const int newEnd = std::clamp(result.selEnd, newStart, size);
    if (newStart == newEnd) {
        edit.setCursorPosition(newStart);
    } else if (caretAtStart) {
        // A negative length selects backwards, which puts the caret back at the start.
        edit.setSelection(newEnd, newStart - newEnd);
    } else {
        edit.setSelection(newStart, newEnd - newStart);
    }
}

void KEditInputRules::ShowContextMenu(QLineEdit& edit, QContextMenuEvent& event) const {
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Removing the action's existing connections keeps QLineEdit's own paste from running
            // alongside Paste.
            action->disconnect();
            QObject::connect(action, &QAction::triggered, &edit, [this, &edit] { Paste(edit); });
        }
    }
    // exec blocks until the menu closes; the unique_ptr then deletes it.
    menu->exec(event.globalPos());
}

void KEditInputRules::SwitchOffInputMethod(QLineEdit& edit) {
    edit.setAttribute(Qt::WA_InputMethodEnabled, false);
    for (QWidget* child : edit.findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

}  // namespace pelion::ui
