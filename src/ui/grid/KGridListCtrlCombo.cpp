/*
 * In-place drop-down editor that a grid cell opens over itself. Create builds it as a child of the
 * grid viewport, fills in the choices, sizes the list and opens the list at once. Closing the
 * list, Enter, Escape, Tab and losing the focus all go through EndEdit, which sets m_closing and
 * queues Close. Only the first request counts, so the several events one dismissal can raise
 * produce a single report. Close compares the final text with the starting text, hands the grid a
 * KEndEditInfo through NotifyEndEdit and schedules the combo's own deletion.
 */
#include "ui/grid/KGridListCtrlCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include "ui/grid/KGridListView.h"

namespace pelion::ui {

namespace {

// Height the drop-down list may take below the cell, and the room added to the widest choice.
constexpr int kListHeight = 600;
constexpr int kListWidthExtra = 20;

}  // namespace

KGridListCtrlCombo::KGridListCtrlCombo(KGridListView* grid, int row, int col,
                                       const QString& currentText)
    : QComboBox(grid->viewport()),
      m_grid(grid),
      m_row(row),
      m_col(col),
      m_initialText(currentText) {}

KGridListCtrlCombo* KGridListCtrlCombo::Create(KGridListView* grid, int row, int col,
                                               const QRect& rect, const QStringList& choices,
                                               const QString& currentText) {
    auto* combo = new KGridListCtrlCombo(grid, row, col, currentText);
    combo->setFont(grid->font());
    combo->addItems(choices);
    // indexOf gives −1 when currentText is not among the choices, and that leaves no item
    // selected.
    combo->setCurrentIndex(static_cast<int>(choices.indexOf(currentText)));
    combo->setGeometry(rect);

    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (const QString& choice : choices)
        widest = std::max(widest, metrics.horizontalAdvance(choice));
    // The list is as wide as the widest choice plus 20 px, but no wider than the room right of the
    // cell. For example, widest 150, viewport 400 and cell left 300 give min(170, 100) = 100.
    const int listWidth =
        std::min(widest + kListWidthExtra, grid->viewport()->width() - rect.left());
    combo->view()->setMinimumWidth(std::max(0, listWidth));
    if (!choices.isEmpty()) {
        // Every row is taken to be as high as the first row. With 20-px rows, for example, 600 /
        // 20 = 30 items are visible; the max(1, …) keeps the division and the count above zero.
        const int itemHeight = std::max(1, combo->view()->sizeHintForRow(0));
        combo->setMaxVisibleItems(std::max(1, kListHeight / itemHeight));
    }

    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
    combo->showPopup();
    return combo;
}

void KGridListCtrlCombo::hidePopup() {
    QComboBox::hidePopup();
    // Each close of the list ends the edit, whether an item was chosen or the list was dismissed.
    EndEdit();
}

void KGridListCtrlCombo::EndEdit() {
    if (m_closing) return;
    m_closing = true;
    // Queued, so that a choice made in the list is the combo's text by the time it closes.
    QMetaObject::invokeMethod(
        this, [this] { Close(); }, Qt::QueuedConnection);
}

void KGridListCtrlCombo::Close() {
    const QString finalText = currentText();
    const KGridListView::KEndEditInfo info{m_row, m_col, finalText != m_initialText,
                                           finalText.left(KGridListView::kMaxEditText)};
    // The focus goes back to the grid only while it is still in the combo or its list, so a click
    // that sent the focus elsewhere keeps its target.
    if (m_grid && (hasFocus() || isAncestorOf(QApplication::focusWidget()))) m_grid->setFocus();
    hide();
    // m_grid becomes null once the grid is destroyed, and then nothing is reported.
    if (m_grid) m_grid->NotifyEndEdit(info);
    deleteLater();
}

bool KGridListCtrlCombo::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Tab and Backtab are caught here because focus chaining would use them before
        // keyPressEvent runs.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            EndEdit();
            return true;
        }
    }
    return QComboBox::event(e);
}

void KGridListCtrlCombo::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndEdit();
            e->accept();
            return;
        case Qt::Key_Escape:
            // findText gives −1 when the starting text is not a choice, so Escape then leaves no
            // item selected and the result differs from the starting text.
            setCurrentIndex(findText(m_initialText, Qt::MatchExactly | Qt::MatchCaseSensitive));
            EndEdit();
            e->accept();
            return;
        default:
            QComboBox::keyPressEvent(e);
    }
}

void KGridListCtrlCombo::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // The combo's own drop-down list taking the focus is not the end of the edit; closing the
    // list ends it.
    if (e->reason() == Qt::PopupFocusReason || view()->isVisible()) return;
    EndEdit();
}

}  // namespace pelion::ui
