#include "ui/app/UndoHistory.h"

#include <QUndoCommand>
#include <utility>

#include "document/CloneSoftDoc.h"

namespace pelion::ui {
namespace {

// More steps than anyone undoes; each holds only the values its change touched.
constexpr int kUndoLimit = 500;

struct ReadOnlyFlags {
    bool network = true;
    bool remoteAccess = true;
};

// One change: the slots it touched with their values before and after, and the read-only flags.
class DocumentChange : public QUndoCommand {
  public:
    DocumentChange(CloneSoftDoc& doc, std::vector<CloneSoftDoc::SlotValue> before,
                   std::vector<CloneSoftDoc::SlotValue> after, ReadOnlyFlags flagsBefore,
                   ReadOnlyFlags flagsAfter)
        : doc_(doc),
          before_(std::move(before)),
          after_(std::move(after)),
          flagsBefore_(flagsBefore),
          flagsAfter_(flagsAfter) {}

    // Whether the step changes settings, not only the read-only flags (which no file holds).
    bool ChangesValues() const { return !before_.empty(); }

    void undo() override { Apply(before_, flagsBefore_); }
    void redo() override {
        // The change is in the document already when the step is pushed.
        if (pushed_) {
            pushed_ = false;
            return;
        }
        Apply(after_, flagsAfter_);
    }

  private:
    void Apply(const std::vector<CloneSoftDoc::SlotValue>& values, ReadOnlyFlags flags) {
        if (!values.empty()) doc_.RestoreSlots(values);
        doc_.networkReadOnly = flags.network;
        doc_.remoteAccessReadOnly = flags.remoteAccess;
        doc_.UpdateAllViews(HintValuesRestored);
    }

    CloneSoftDoc& doc_;
    std::vector<CloneSoftDoc::SlotValue> before_;
    std::vector<CloneSoftDoc::SlotValue> after_;
    ReadOnlyFlags flagsBefore_;
    ReadOnlyFlags flagsAfter_;
    bool pushed_ = true;
};

}  // namespace

UndoHistory::UndoHistory(CloneSoftDoc& doc, QObject* parent) : QObject(parent), doc_(doc) {
    stack_.setUndoLimit(kUndoLimit);
    doc_.AddObserver(this);
}

UndoHistory::~UndoHistory() {
    doc_.RemoveObserver(this);
}

void UndoHistory::AdoptSavedState() {
    if (!doc_.IsModified() && !stack_.isClean()) {
        stack_.setClean();
    } else if (doc_.IsModified() && stack_.isClean()) {
        // Marked changed outside the history (a backup opened as an unsaved document): no step
        // of this history matches a saved file any more.
        stack_.resetClean();
    }
}

void UndoHistory::Undo() {
    if (depth_ > 0 || !stack_.canUndo()) return;
    AdoptSavedState();
    const bool changesValues = StepChangesValues(stack_.index() - 1);
    stack_.undo();
    FollowCleanState(changesValues);
}

void UndoHistory::Redo() {
    if (depth_ > 0 || !stack_.canRedo()) return;
    AdoptSavedState();
    const bool changesValues = StepChangesValues(stack_.index());
    stack_.redo();
    FollowCleanState(changesValues);
}

bool UndoHistory::StepChangesValues(int index) const {
    const auto* change = dynamic_cast<const DocumentChange*>(stack_.command(index));
    return change != nullptr && change->ChangesValues();
}

void UndoHistory::FollowCleanState(bool valuesChanged) {
    if (valuesChanged) {
        doc_.SetModifiedFlag(!stack_.isClean());
    } else if (!doc_.IsModified()) {
        // Only the read-only flags moved: the document still matches its file.
        stack_.setClean();
    }
}

void UndoHistory::Clear() {
    stack_.clear();
}

void UndoHistory::OnDocumentUpdate(int hint, const DocumentHintObject* /*object*/) {
    switch (hint) {
        case HintEditStarting:
            if (depth_++ == 0) BeginStep();
            break;
        case HintEditFinished:
            if (depth_ > 0 && --depth_ == 0) EndStep();
            break;
        case HintDocumentReset:
            Clear();
            // A document replaced inside an edit: what follows starts from the new values.
            if (depth_ > 0) BeginStep();
            break;
        case HintConfigurationRead:
            // Outside an edit a whole configuration was read (a file opened, a radio read);
            // inside one, an ID-list import adds to the edit's step.
            if (depth_ == 0) Clear();
            break;
        default:
            break;
    }
}

void UndoHistory::BeginStep() {
    AdoptSavedState();
    before_ = doc_.SlotValues();
    networkBefore_ = doc_.networkReadOnly;
    remoteBefore_ = doc_.remoteAccessReadOnly;
}

void UndoHistory::EndStep() {
    const std::vector<std::u16string>& now = doc_.SlotValues();
    std::vector<CloneSoftDoc::SlotValue> before;
    std::vector<CloneSoftDoc::SlotValue> after;
    for (size_t slot = 0; slot < now.size() && slot < before_.size(); ++slot) {
        if (now[slot] == before_[slot]) continue;
        before.push_back({static_cast<int>(slot), std::move(before_[slot])});
        after.push_back({static_cast<int>(slot), now[slot]});
    }
    before_ = {};
    const ReadOnlyFlags flagsBefore{networkBefore_, remoteBefore_};
    const ReadOnlyFlags flagsAfter{doc_.networkReadOnly, doc_.remoteAccessReadOnly};
    const bool flagsChanged = flagsBefore.network != flagsAfter.network ||
                              flagsBefore.remoteAccess != flagsAfter.remoteAccess;
    if (before.empty() && !flagsChanged) return;
    stack_.push(
        new DocumentChange(doc_, std::move(before), std::move(after), flagsBefore, flagsAfter));
}

}  // namespace pelion::ui
