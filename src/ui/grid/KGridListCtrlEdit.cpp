/*
 * In-place line editor for one grid cell. Create places it over the cell in the grid viewport,
 * selects its text, gives it the focus and installs it as an application-wide event filter, so
 * presses anywhere and wheel turns reach it first. EndEdit is the single way out: it runs once,
 * reports a KEndEditInfo through NotifyEndEdit and deletes the editor later. When a mouse click
 * took the focus, m_consumePress keeps the filter installed after the edit has ended, so that the
 * press that ended the edit is swallowed instead of acting on whatever was clicked.
 */
#include "ui/grid/KGridListCtrlEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/grid/KGridListView.h"

namespace pelion::ui {

KGridListCtrlEdit::KGridListCtrlEdit(KGridListView* grid, int row, int col,
                                     const QString& currentText)
    : QLineEdit(grid->viewport()),
      m_grid(grid),
      m_row(row),
      m_col(col),
      m_initialText(currentText) {
    // Dropped text would bypass the input rules.
    setAcceptDrops(false);
    // Every text change passes through FilterText, whether it comes from typing, pasting, the
    // input method or setText.
    connect(this, &QLineEdit::textChanged, this, [this] { FilterText(); });
}

KGridListCtrlEdit::~KGridListCtrlEdit() {
    // With m_closing set, eventFilter and EndEdit do nothing while the object is torn down, and
    // the filter is removed even if no press ever arrived to remove it.
    m_closing = true;
    QCoreApplication::instance()->removeEventFilter(this);
}

KGridListCtrlEdit* KGridListCtrlEdit::Create(KGridListView* grid, int row, int col,
                                             const QRect& rect, const QString& currentText,
                                             QChar passwordChar) {
    auto* edit = new KGridListCtrlEdit(grid, row, col, currentText);
    edit->setFont(grid->font());
    // Only whether passwordChar is null is tested; the echo mode supplies the mask.
    if (!passwordChar.isNull()) edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(rect);
    edit->setText(currentText);
    // With the whole text selected, the first typed character replaces it.
    edit->selectAll();
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    // Stands in for the mouse capture: presses outside the edit and wheel turns end the edit.
    QCoreApplication::instance()->installEventFilter(edit);
    return edit;
}

void KGridListCtrlEdit::FilterText() {
    // Setting the filtered text changes the text again; that change has nothing to remove.
    if (m_filtering) return;
    m_filtering = true;
    ApplyFilter(*this);
    m_filtering = false;
}

void KGridListCtrlEdit::EndEdit() {
    if (m_closing) return;
    m_closing = true;
    // While a press is still expected, the filter stays installed; eventFilter removes it when
    // that press arrives.
    if (!m_consumePress) QCoreApplication::instance()->removeEventFilter(this);
    const QString finalText = text();
    // changed compares against the text the editor was created with; the reported text is cut to
    // kMaxEditText characters.
    const KGridListView::KEndEditInfo info{m_row, m_col, finalText != m_initialText,
                                           finalText.left(KGridListView::kMaxEditText)};
    // The focus goes back to the grid only if the editor still holds it, so a focus that went
    // elsewhere is not pulled back.
    if (m_grid && hasFocus()) m_grid->setFocus();
    hide();
    if (m_grid) m_grid->NotifyEndEdit(info);
    deleteLater();
}

bool KGridListCtrlEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            EndEdit();
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        // Enter and Escape belong to the editor even where a window defines them as shortcuts.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

bool KGridListCtrlEdit::eventFilter(QObject* watched, QEvent* e) {
    // Events for non-widget objects are never touched.
    if (!watched->isWidgetType()) return false;
    if (m_closing) {
        const QEvent::Type type = e->type();
        // After the edit has ended, the filter swallows only the first press, double-click or
        // wheel turn, and then removes itself. For example, a click on another cell first causes a
        // focus-out, which sets m_consumePress and ends the edit; the press then arrives here and
        // is eaten, so the grid does not act on it too.
        if (!m_consumePress || (type != QEvent::MouseButtonPress &&
                                type != QEvent::MouseButtonDblClick && type != QEvent::Wheel))
            return false;
        m_consumePress = false;
        QCoreApplication::instance()->removeEventFilter(this);
        return true;
    }
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(e);
            const Qt::MouseButton button = mouse->button();
            // Presses of other buttons pass through and leave the edit open.
            if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
                return false;
            // The edit's own context menu is a popup outside its rectangle.
            if (static_cast<QWidget*>(watched)->window()->windowType() == Qt::Popup) return false;
            // The global position is mapped into the edit's own coordinates, so presses in any
            // window can be compared with rect().
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            if (rect().contains(local)) return false;
            EndEdit();
            return true;
        }
        // A wheel turn anywhere ends the edit and is consumed, so nothing scrolls from under the
        // editor.
        case QEvent::Wheel:
            EndEdit();
            return true;
        default:
            return false;
    }
}

void KGridListCtrlEdit::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndEdit();
            e->accept();
            return;
        case Qt::Key_Escape:
            // The starting text is restored before EndEdit runs, so changed comes out false.
            setText(m_initialText);
            EndEdit();
            e->accept();
            return;
        default:
            break;
    }
    // When HandleKeyPress consumes the key, QLineEdit never sees it.
    if (HandleKeyPress(*this, *e, true)) return;
    QLineEdit::keyPressEvent(e);
}

void KGridListCtrlEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A context menu of the edit takes the focus without ending the edit.
    if (e->reason() == Qt::PopupFocusReason) return;
    // The application moves the focus on a press before it delivers the press.
    m_consumePress = e->reason() == Qt::MouseFocusReason;
    // Any other reason for losing the focus, such as Tab or a window switch, ends the edit at
    // once.
    EndEdit();
}

void KGridListCtrlEdit::contextMenuEvent(QContextMenuEvent* e) {
    ShowContextMenu(*this, *e);
}

void KGridListCtrlEdit::inputMethodEvent(QInputMethodEvent* e) {
    HandleInputMethod(*this, *e, true,
                      [this](QInputMethodEvent* event) { QLineEdit::inputMethodEvent(event); });
}

}  // namespace pelion::ui
