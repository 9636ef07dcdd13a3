#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentObserver.h"

namespace pelion::test {

// A view that keeps every notification it gets, with the warning lines of a WarningListHint.
class RecordingView : public DocumentObserver {
  public:
    struct Update {
        int hint;
        const DocumentHintObject* object;  // only to compare: the sender may have dropped it
        bool hasWarningList;
        std::vector<std::u16string> lines;
    };

    void OnDocumentUpdate(int hint, const DocumentHintObject* object) override {
        const auto* list = dynamic_cast<const WarningListHint*>(object);
        updates.push_back(
            {hint, object, list != nullptr, list ? list->lines : std::vector<std::u16string>{}});
        if (onUpdate) onUpdate(hint);
    }

    std::vector<Update> updates;
    // Called after each notification is recorded: lets a test look at the sender's state then.
    std::function<void(int hint)> onUpdate;
};

}  // namespace pelion::test
