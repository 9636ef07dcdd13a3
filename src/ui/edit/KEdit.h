#pragma once

#include <QLineEdit>

#include "ui/edit/EditInputRules.h"

namespace pelion::ui {

// Single-line edit of the dialogs that accepts only certain input (IP address, TCP port,
// password). The owning dialog sets the public rule members, then calls Attach.
class KEdit : public QLineEdit, public KEditInputRules {
    Q_OBJECT

  public:
    explicit KEdit(QWidget* parent = nullptr);

    // Applies m_bAsciiOnly to the input method; call once the rule members are set.
    void Attach();
    // Applies m_strAllowedChars to the current text.
    void FilterText();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

  private:
    bool m_filtering = false;
};

}  // namespace pelion::ui
