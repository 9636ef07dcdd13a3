#pragma once

#include <QLineEdit>
#include <QPointer>

#include "ui/edit/EditInputRules.h"

namespace pelion::ui {

class KGridListView;

// In-place single-line edit with input rules (the public members of KEditInputRules, set by
// the screen after Create). Enter or Tab ends the edit; Escape restores the starting text and
// ends it; a button press outside the edit or a wheel turn ends it and is consumed; losing the
// focus ends it at once. It deletes itself.
class KGridListCtrlEdit : public QLineEdit, public KEditInputRules {
    Q_OBJECT

  public:
    // `rect` is in the grid viewport's coordinates; a non-null `passwordChar` masks the text.
    static KGridListCtrlEdit* Create(KGridListView* grid, int row, int col, const QRect& rect,
                                     const QString& currentText, QChar passwordChar = QChar());
    ~KGridListCtrlEdit() override;

    // Applies m_strAllowedChars to the text already in the editor.
    void FilterText();
    bool IsClosing() const { return m_closing; }
    void EndEdit();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

  private:
    KGridListCtrlEdit(KGridListView* grid, int row, int col, const QString& currentText);

    QPointer<KGridListView> m_grid;
    int m_row;
    int m_col;
    QString m_initialText;
    bool m_closing = false;
    bool m_filtering = false;
    // Set when a click elsewhere took the focus: the press itself arrives after the focus
    // change and is still consumed.
    bool m_consumePress = false;
};

}  // namespace pelion::ui
