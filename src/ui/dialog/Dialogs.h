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

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok);

// `filter` in Qt's form ("CSV files (*.csv);;All files (*)"); an empty result means cancelled.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& defaultSuffix);

// Runs a modal dialog of the program (exec) and returns its result code (QDialog::Accepted,
// QDialog::Rejected or the code the dialog ends with).
int RunDialog(QDialog& dialog);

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
// QDialog::Accepted when none is queued. Every message box, every dialog run and every file
// dialog's filter is recorded.
// Switching test mode on or off clears the queues, the handler and the records.
void SetDialogsForTesting(bool testing);
void SetNextAnswer(MessageAnswer answer);
void SetNextFileName(const QString& fileName);
void SetNextDialogResult(int result);
// The handler sees the dialog fully built and may inspect it or press its buttons.
using DialogHandler = std::function<int(QDialog& dialog)>;
void SetDialogHandler(DialogHandler handler);
const std::vector<ShownMessage>& ShownMessages();
void ClearShownMessages();
// The object names of the dialogs run, in order.
const std::vector<QString>& ShownDialogs();
// The filters of the file dialogs asked for, in order.
const std::vector<QString>& ShownFileFilters();

}  // namespace pelion::ui
