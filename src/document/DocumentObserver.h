#pragma once

#include <string>
#include <vector>

namespace pelion {

// Update hints the document sends to its views.
constexpr int HintDocumentReset = 0;       // new or opened document: refresh everything
constexpr int HintConfigurationRead = 16;  // a configuration text was read (file or radio)
constexpr int HintValuesRestored = 17;     // an undo or redo put earlier values back: refresh
// A change that may take several setter calls (a cell commit, a paste of rows, an ID-list
// import) starts and ends: an undo history records what lies between as one step. The pairs
// nest; only the outermost pair marks a step.
constexpr int HintEditStarting = 18;
constexpr int HintEditFinished = 19;

// Base of the objects that travel with a hint.
class DocumentHintObject {
  public:
    virtual ~DocumentHintObject() = default;
};

// The warning lines of a configuration read (shortened names, messages and status texts).
// It lives only for the duration of the notification.
class WarningListHint : public DocumentHintObject {
  public:
    std::vector<std::u16string> lines;
};

// A view of the document. The document does not own its observers; a view detaches itself
// before it is destroyed.
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentUpdate(int hint, const DocumentHintObject* object) = 0;
};

}  // namespace pelion
