#include "ui/edit/KEdit.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace pelion::ui {

KEdit::KEdit(QWidget* parent) : QLineEdit(parent) {
    // Dropped text would bypass the input rules.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] { FilterText(); });
}

void KEdit::Attach() {
    if (m_bAsciiOnly) SwitchOffInputMethod(*this);
}

void KEdit::FilterText() {
    // Setting the filtered text changes the text again; that change has nothing to remove.
    if (m_filtering) return;
    m_filtering = true;
    ApplyFilter(*this);
    m_filtering = false;
}

void KEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        e->accept();
        return;
    }
    // Typed characters are not checked against m_strAllowedChars here: the change filter
    // removes them right after.
    if (HandleKeyPress(*this, *e, false)) return;
    QLineEdit::keyPressEvent(e);
}

void KEdit::contextMenuEvent(QContextMenuEvent* e) {
    ShowContextMenu(*this, *e);
}

void KEdit::inputMethodEvent(QInputMethodEvent* e) {
    HandleInputMethod(*this, *e, false,
                      [this](QInputMethodEvent* event) { QLineEdit::inputMethodEvent(event); });
}

}  // namespace pelion::ui
