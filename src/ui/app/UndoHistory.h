#pragma once

#include <QObject>
#include <QUndoStack>
#include <string>
#include <vector>

#include "document/DocumentObserver.h"

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

// The undo history of the settings document. Every change bracketed by HintEditStarting and
// HintEditFinished (a cell commit, a paste of rows, an ID-list import, a Read Only toggle)
// becomes one step: the values it changed, before and after, and the two read-only flags. A
// step restores exactly what the setters stored, side effects on other settings included.
//
// The document's modified flag follows the stack: a save clears the flag, and the history takes
// the step it was saved at as its clean state; undo and redo set the flag by that state. A new,
// opened or read document (HintDocumentReset, HintConfigurationRead outside an edit) starts an
// empty history.
class UndoHistory : public QObject, public DocumentObserver {
    Q_OBJECT
  public:
    explicit UndoHistory(CloneSoftDoc& doc, QObject* parent = nullptr);
    ~UndoHistory() override;

    void Undo();
    void Redo();
    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }
    void Clear();
    const QUndoStack& Stack() const { return stack_; }

    // The clean state follows the document's own flag: a document whose flag is clear was saved
    // (or never changed) at the current step, which becomes the clean state; one marked changed
    // at the clean step leaves no clean state.
    void AdoptSavedState();

    void OnDocumentUpdate(int hint, const DocumentHintObject* object) override;

  private:
    void BeginStep();
    void EndStep();
    bool StepChangesValues(int index) const;
    // After an undo or redo: the modified flag by the clean state.
    void FollowCleanState(bool valuesChanged);

    CloneSoftDoc& doc_;
    QUndoStack stack_;
    int depth_ = 0;  // open HintEditStarting brackets
    std::vector<std::u16string> before_;
    bool networkBefore_ = true;
    bool remoteBefore_ = true;
};

}  // namespace pelion::ui
