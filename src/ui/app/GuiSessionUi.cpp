/*
 * Runs each session step in a modal CDlgCloning and asks for the password in CDlgClonePassword,
 * both parented to the given widget.
 */
#include "ui/app/GuiSessionUi.h"

#include <QDialog>

#include "ui/app/CDlgClonePassword.h"
#include "ui/app/CDlgCloning.h"
#include "ui/dialog/Dialogs.h"

namespace pelion::ui {

GuiSessionUi::GuiSessionUi(QWidget* parent) : parent_(parent) {}

int GuiSessionUi::RunStep(LinkCommand command, const Step& step) {
    CDlgCloning dialog(command, step, parent_);
    // The flag is set only for the dialog's run, and the step's result is read after that run.
    stepRunning_ = true;
    RunSelfEndingDialog(dialog);
    stepRunning_ = false;
    return dialog.StepResult();
}

std::optional<std::u16string> GuiSessionUi::AskPassword() {
    CDlgClonePassword dialog(parent_);
    // Any result other than Accepted gives nullopt.
    if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Password().toStdU16String();
}

}  // namespace pelion::ui
