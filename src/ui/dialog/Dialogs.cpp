/*
 * Routes every message box, file dialog and modal dialog either to real Qt dialogs or to a test
 * mode. One process-wide TestState holds the test flag, the queues of answers, file names and
 * dialog results, the handler and observer, and the records of what was shown; each entry point
 * checks the flag first. In test mode, answers are taken from the front of their queues, with
 * fixed defaults once a queue is empty. SetDialogsForTesting replaces the whole state, so it has
 * to come before anything is queued.
 */
#include "ui/dialog/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <deque>

namespace pelion::ui {
namespace {

// Queues are consumed from the front, so answers are given in the order they were queued; the
// record vectors only grow until cleared.
struct TestState {
    bool testing = false;
    std::deque<MessageAnswer> answers;
    std::deque<QString> fileNames;
    std::deque<int> dialogResults;
    DialogHandler dialogHandler;
    RunningDialogObserver runningObserver;
    std::vector<ShownMessage> shown;
    std::vector<QString> dialogs;
    std::vector<QString> fileFilters;
    std::vector<QString> fileSuffixes;
};

TestState& State() {
    // A function-local static is created on first use, so the state exists before any test or
    // dialog touches it.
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
        case MessageIcon::NoIcon:
            return QMessageBox::NoIcon;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo:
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
        // Cancel and any code not listed above become MessageAnswer::Cancel.
        default:
            return MessageAnswer::Cancel;
    }
}

// Records a file dialog and gives the next queued name.
QString NextFileName(const QString& filter, const QString& defaultSuffix) {
    TestState& state = State();
    state.fileFilters.push_back(filter);
    state.fileSuffixes.push_back(defaultSuffix);
    // With no queued name the file dialog counts as cancelled; the filter and suffix are recorded
    // either way.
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
        // The message is recorded before the answer is chosen, so a test sees it even when the
        // answer comes from the defaults.
        state.shown.push_back({text, icon, buttons});
        if (!state.answers.empty()) {
            const MessageAnswer answer = state.answers.front();
            state.answers.pop_front();
            return answer;
        }
        // Defaults: No for YesNoDefaultNo, Yes for YesNo and YesNoCancel, and Ok for Ok and
        // OkCancel.
        if (buttons == MessageButtons::YesNoDefaultNo) return MessageAnswer::No;
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }
    QMessageBox box(ToQtIcon(icon), QApplication::applicationDisplayName(), text,
                    ToQtButtons(buttons), parent);
    // Setting No as the default button makes Enter answer No.
    if (buttons == MessageButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    return FromQtButton(box.exec());
}

QString RunFileDialog(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, QFileDialog::AcceptMode mode) {
    if (State().testing) return NextFileName(filter, defaultSuffix);
    QFileDialog dialog(parent, caption, {}, filter);
    dialog.setAcceptMode(mode);
    // Open dialogs accept only a file that exists; save dialogs keep Qt's default file mode.
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A rejected dialog, or one with no selection, gives an empty name, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix) {
    return RunFileDialog(parent, caption, filter, defaultSuffix, QFileDialog::AcceptOpen);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix) {
    return RunFileDialog(parent, caption, filter, defaultSuffix, QFileDialog::AcceptSave);
}

int RunDialog(QDialog& dialog) {
    TestState& state = State();
    if (!state.testing) return dialog.exec();
    state.dialogs.push_back(dialog.objectName());
    // The handler takes precedence over queued results; with neither, the dialog counts as
    // accepted.
    if (state.dialogHandler) return state.dialogHandler(dialog);
    if (state.dialogResults.empty()) return QDialog::Accepted;
    const int result = state.dialogResults.front();
    state.dialogResults.pop_front();
    return result;
}

int RunSelfEndingDialog(QDialog& dialog) {
    TestState& state = State();
    if (state.testing) {
        state.dialogs.push_back(dialog.objectName());
        if (RunningDialogObserver observer = state.runningObserver) {
            // A zero timer fires once the dialog's own event loop runs.
            QTimer::singleShot(0, &dialog, [observer, &dialog] { observer(dialog); });
        }
    }
    // exec runs in both modes; test mode only adds the record and the observer.
    return dialog.exec();
}

QString QtFilterFromLangFilter(const QString& langFilter) {
    // "Name (*.a)|*.a|All (*.*)|*.*||": names and patterns alternate; Qt shows the name, which
    // carries its patterns in parentheses.
    const QStringList parts = langFilter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Only even indices, the display names, are kept; the pattern after each name is dropped.
    // Example: "Name (*.a)|*.a|All (*.*)|*.*||" splits into four parts, and indices 0 and 2 give
    // "Name (*.a)" and "All (*)", joined as "Name (*.a);;All (*)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // "*.*" is every file on Windows; Qt reads it literally, leaving out names without a dot.
        filters << QString(parts[i]).replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    }
    return filters.join(QStringLiteral(";;"));
}

void SetDialogsForTesting(bool testing) {
    // Assigning a fresh struct clears the queues, the handler, the observer and the records before
    // the flag is set.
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
void SetRunningDialogObserver(RunningDialogObserver observer) {
    State().runningObserver = std::move(observer);
}
// The returned vector is the live record, so it grows as further messages are shown.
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
const std::vector<QString>& ShownFileSuffixes() {
    return State().fileSuffixes;
}

}  // namespace pelion::ui
