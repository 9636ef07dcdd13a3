#pragma once

#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

// The one seam through which the program shows message boxes, file dialogs and its own modal
// dialogs. Tests queue the answers beforehand (SetNextAnswer, SetNextFileName,
// SetNextDialogResult) or install a dialog handler, so that no modal dialog ever blocks them;
// every message box and dialog shown is recorded for them to check.
namespace pelion::ui {

// NoIcon: a plain box, for notes that are neither an error nor a warning.
enum class MessageIcon { Information, Warning, Error, Question, NoIcon };
// YesNoDefaultNo: Yes and No with No as the default button, for a question whose safe answer is
// No (Enter answers No; in test mode an unqueued answer is No).
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok);

// `filter` in Qt's form ("CSV files (*.csv);;All files (*)"); an empty result means cancelled.
// `defaultSuffix` is added to a typed name that has none.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix = {});
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix);

// Runs a modal dialog of the program (exec) and returns its result code (QDialog::Accepted,
// QDialog::Rejected or the code the dialog ends with).
int RunDialog(QDialog& dialog);

// Runs a modal dialog that ends itself (the progress dialog of a radio command, closed when its
// worker has finished) and returns its result code. It has no answer to give, so unlike
// RunDialog it runs for real in test mode too: there it is recorded, and the running-dialog
// observer, when one is set, sees it once its event loop runs.
int RunSelfEndingDialog(QDialog& dialog);

// Turns a filter text of the language file ("Text (*.a)|*.a|All (*.*)|*.*||") into Qt's form
// ("Text (*.a);;All (*)": "*.*" means every file, as on Windows).
QString QtFilterFromLangFilter(const QString& langFilter);

// --- For tests ---
struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};
// In test mode no dialog is ever shown: a message box returns the next queued answer (Ok, or
// Yes for a question, when none is queued) and a file dialog the next queued file name (empty,
// that is cancelled, when none is queued). RunDialog hands the dialog to the dialog handler,
// whose return value is the result; without a handler it returns the next queued result, or
// QDialog::Accepted when none is queued. Every message box, every dialog run (RunDialog and
// RunSelfEndingDialog) and every file dialog's filter and default suffix is recorded.
// Switching test mode on or off clears the queues, the handler and the records.
void SetDialogsForTesting(bool testing);
void SetNextAnswer(MessageAnswer answer);
void SetNextFileName(const QString& fileName);
void SetNextDialogResult(int result);
// The handler sees the dialog fully built and may inspect it or press its buttons.
using DialogHandler = std::function<int(QDialog& dialog)>;
void SetDialogHandler(DialogHandler handler);
// Called from inside the event loop of every self-ending dialog, while it runs; the dialog ends
// by itself afterwards.
using RunningDialogObserver = std::function<void(QDialog& dialog)>;
void SetRunningDialogObserver(RunningDialogObserver observer);
const std::vector<ShownMessage>& ShownMessages();
void ClearShownMessages();
// The object names of the dialogs run, in order.
const std::vector<QString>& ShownDialogs();
// The filters of the file dialogs asked for, in order.
const std::vector<QString>& ShownFileFilters();
// Their default suffixes, in the same order (empty where none was given).
const std::vector<QString>& ShownFileSuffixes();

}  // namespace pelion::ui
