/*
 * Builds the password dialog: a label, a masked KEdit limited to 16 printable ASCII characters,
 * and OK and Cancel buttons. Password reads the edit's text, and the overridden accept closes the
 * dialog only when that text is not empty.
 */
#include "ui/app/CDlgClonePassword.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/LangText.h"
#include "ui/edit/KEdit.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2040;
constexpr uint32_t kMsgLabel = 2041;
constexpr uint32_t kMsgOk = 100;
constexpr uint32_t kMsgCancel = 101;
constexpr int kEditWidth = 280;

// The 95 printable ASCII characters, space to tilde.
QString PrintableAscii() {
    QString chars;
    for (char16_t c = u' '; c <= u'~'; ++c)
        chars += QChar(c);
    return chars;
}

}  // namespace

CDlgClonePassword::CDlgClonePassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("clonePasswordDialog"));
    setWindowTitle(Lang(kMsgCaption));

    label_ = new QLabel(Lang(kMsgLabel), this);
    label_->setWordWrap(true);
    edit_ = new KEdit(this);
    edit_->setObjectName(QStringLiteral("passwordEdit"));
    // Password echo also keeps input methods away; Attach makes sure of it for the rule.
    edit_->setEchoMode(QLineEdit::Password);
    edit_->m_nMaxChars = kMaxChars;
    edit_->m_bAsciiOnly = true;
    edit_->m_strAllowedChars = PrintableAscii();
    // setMaxLength adds the QLineEdit limit of 16 to the KEdit rules set above.
    edit_->setMaxLength(kMaxChars);
    edit_->setMinimumWidth(kEditWidth);
    edit_->Attach();
    edit_->FilterText();
    // The buddy lets the label's shortcut move focus to the edit.
    label_->setBuddy(edit_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(Lang(kMsgOk), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(Lang(kMsgCancel), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    // The accepted signal goes to the overridden accept, so both OK and Enter on the default
    // button pass the empty check.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgClonePassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit_->setFocus();
}

QString CDlgClonePassword::Password() const {
    return edit_->text();
}

void CDlgClonePassword::accept() {
    // An empty text keeps the dialog open without a message.
    if (edit_->text().isEmpty()) return;
    QDialog::accept();
}

}  // namespace pelion::ui
