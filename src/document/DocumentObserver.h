#pragma once

#include <string>
#include <vector>

namespace pelion {

// Update hints the document sends to its views.
constexpr int HintDocumentReset = 0;       // new or opened document: refresh everything
constexpr int HintConfigurationRead = 16;  // a configuration text was read (file or radio)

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
