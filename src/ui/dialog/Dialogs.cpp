#include "ui/dialog/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <deque>

namespace pelion::ui {
namespace {

struct TestState {
    bool testing = false;
    std::deque<MessageAnswer> answers;
    std::deque<QString> fileNames;
    std::deque<int> dialogResults;
    DialogHandler dialogHandler;
    std::vector<ShownMessage> shown;
    std::vector<QString> dialogs;
    std::vector<QString> fileFilters;
};

TestState& State() {
    static TestState state;
    return state;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer FromQtButton(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            return MessageAnswer::Cancel;
    }
}

QString NextFileName() {
    TestState& state = State();
    if (state.fileNames.empty()) return {};
    QString name = state.fileNames.front();
    state.fileNames.pop_front();
    return name;
}

}  // namespace

MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                          MessageButtons buttons) {
    TestState& state = State();
    if (state.testing) {
        state.shown.push_back({text, icon, buttons});
        if (!state.answers.empty()) {
            const MessageAnswer answer = state.answers.front();
            state.answers.pop_front();
            return answer;
        }
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }
    QMessageBox box(ToQtIcon(icon), QApplication::applicationDisplayName(), text,
                    ToQtButtons(buttons), parent);
    return FromQtButton(box.exec());
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (State().testing) {
        State().fileFilters.push_back(filter);
        return NextFileName();
    }
    return QFileDialog::getOpenFileName(parent, caption, {}, filter);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix) {
    if (State().testing) {
        State().fileFilters.push_back(filter);
        return NextFileName();
    }
    QFileDialog dialog(parent, caption, {}, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

int RunDialog(QDialog& dialog) {
    TestState& state = State();
    if (!state.testing) return dialog.exec();
    state.dialogs.push_back(dialog.objectName());
    if (state.dialogHandler) return state.dialogHandler(dialog);
    if (state.dialogResults.empty()) return QDialog::Accepted;
    const int result = state.dialogResults.front();
    state.dialogResults.pop_front();
    return result;
}

QString QtFilterFromLangFilter(const QString& langFilter) {
    // "Name (*.a)|*.a|All (*.*)|*.*||": names and patterns alternate; Qt shows the name, which
    // carries its patterns in parentheses.
    const QStringList parts = langFilter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // "*.*" is every file on Windows; Qt reads it literally, leaving out names without a dot.
        filters << QString(parts[i]).replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    }
    return filters.join(QStringLiteral(";;"));
}

void SetDialogsForTesting(bool testing) {
    State() = TestState{};
    State().testing = testing;
}

void SetNextAnswer(MessageAnswer answer) {
    State().answers.push_back(answer);
}
void SetNextFileName(const QString& fileName) {
    State().fileNames.push_back(fileName);
}
void SetNextDialogResult(int result) {
    State().dialogResults.push_back(result);
}
void SetDialogHandler(DialogHandler handler) {
    State().dialogHandler = std::move(handler);
}
const std::vector<ShownMessage>& ShownMessages() {
    return State().shown;
}
void ClearShownMessages() {
    State().shown.clear();
}
const std::vector<QString>& ShownDialogs() {
    return State().dialogs;
}
const std::vector<QString>& ShownFileFilters() {
    return State().fileFilters;
}

}  // namespace pelion::ui
