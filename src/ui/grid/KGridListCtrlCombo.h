#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

namespace pelion::ui {

class KGridListView;

// In-place drop-down list of fixed choices. It opens its list at once; choosing, dismissing
// the list, Enter, Tab or losing the focus ends the edit; Escape restores the starting text
// first. The close is queued, so the grid learns of the result on the next event-loop turn.
// It deletes itself.
class KGridListCtrlCombo : public QComboBox {
    Q_OBJECT

  public:
    // `rect` is in the grid viewport's coordinates; a choice equal to `currentText` is selected.
    static KGridListCtrlCombo* Create(KGridListView* grid, int row, int col, const QRect& rect,
                                      const QStringList& choices, const QString& currentText);

    void hidePopup() override;
    bool IsClosing() const { return m_closing; }
    // Requests the end of the edit (queued).
    void EndEdit();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    KGridListCtrlCombo(KGridListView* grid, int row, int col, const QString& currentText);
    void Close();

    QPointer<KGridListView> m_grid;
    int m_row;
    int m_col;
    QString m_initialText;
    bool m_closing = false;
};

}  // namespace pelion::ui
