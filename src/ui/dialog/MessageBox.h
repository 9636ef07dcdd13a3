#pragma once

#include <QString>
#include <vector>

class QWidget;

// The one seam through which the program shows message boxes and file dialogs. Tests queue
// the answers beforehand (SetNextAnswer, SetNextFileName) so that no modal dialog ever blocks
// them; every message shown is recorded for them to check.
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

// Turns a filter text of the language file ("Text (*.a)|*.a|All (*.*)|*.*||") into Qt's form.
QString QtFilterFromLangFilter(const QString& langFilter);

// --- For tests ---
struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};
// In test mode no dialog is ever shown: a message box returns the next queued answer (Ok, or
// Yes for a question, when none is queued) and a file dialog the next queued file name (empty,
// that is cancelled, when none is queued). Every message box is recorded.
void SetDialogsForTesting(bool testing);
void SetNextAnswer(MessageAnswer answer);
void SetNextFileName(const QString& fileName);
const std::vector<ShownMessage>& ShownMessages();
void ClearShownMessages();

}  // namespace pelion::ui
