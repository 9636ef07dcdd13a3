/*
 * Builds the shared frame of the connection entry dialogs. The constructor lays out the label, the
 * masked edit, an empty body layout and OK/Cancel. A subclass then calls SetEntry to give the edit
 * its rules and initial text. OK runs the subclass's Accept before the dialog closes.
 */
#include "ui/app/connection/ConnectionEntryDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/LangText.h"
#include "ui/edit/KEdit.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgOk = 100;
constexpr uint32_t kMsgCancel = 101;
// Wide enough for the labels on one line and a device path in the edit.
constexpr int kMinimumWidth = 380;

}  // namespace

QString ConnectionText(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

ConnectionEntryDialog::ConnectionEntryDialog(const QString& objectName, uint32_t captionId,
                                             uint32_t labelId, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(ConnectionText(captionId));
    setMinimumWidth(kMinimumWidth);

    label_ = new QLabel(ConnectionText(labelId), this);
    label_->setWordWrap(true);
    edit_ = new KEdit(this);
    edit_->setObjectName(QStringLiteral("entryEdit"));
    // The buddy lets the label's mnemonic move the focus to the edit.
    label_->setBuddy(edit_);

    ok_ = new QPushButton(ConnectionText(kMsgOk), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK also receives Enter, so an entry confirmed with Enter goes through
    // Accept too.
    ok_->setDefault(true);
    cancel_ = new QPushButton(ConnectionText(kMsgCancel), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &ConnectionEntryDialog::Ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    body_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addLayout(body_);
    layout->addLayout(buttons);
}

void ConnectionEntryDialog::SetEntry(int maxChars, const QString& allowedChars,
                                     const QString& text) {
    edit_->m_nMaxChars = maxChars;
    edit_->m_bAsciiOnly = true;
    edit_->m_strAllowedChars = allowedChars;
    // setMaxLength repeats the limit in QLineEdit itself, so text set by code is cut at maxChars
    // as well.
    edit_->setMaxLength(maxChars);
    edit_->Attach();
    edit_->setText(text);
    edit_->FilterText();
    edit_->selectAll();
    edit_->setFocus();
}

void ConnectionEntryDialog::Ok() {
    if (!Accept(edit_->text())) return;
    // taken_ is set before accept() so it is already true when exec returns; a refused entry
    // leaves the dialog open and taken_ false.
    taken_ = true;
    accept();
}

}  // namespace pelion::ui
