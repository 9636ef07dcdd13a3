#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/CIniData.h"
#include "document/DocumentObserver.h"
#include "document/SettingCatalogue.h"
#include "document/TextArg.h"

namespace pelion {

// What a configuration read gives back: ok is false when an ID-list entry had to be reset; the
// warning lines name shortened texts and, from a file, the entries that were reset.
struct ConfigurationReadResult {
    bool ok = true;
    std::vector<std::u16string> warnings;
};

// The settings document: every setting of the radio as a UTF-16 text, always present, changed
// only through validating setters. Setter results: 1 = accepted or unchanged, 0 = rejected (the
// stored value and the modified flag stay as they were). A null text is a programming error and
// throws std::invalid_argument.
class CloneSoftDoc {
  public:
    CloneSoftDoc();
    CloneSoftDoc(const CloneSoftDoc&) = delete;
    CloneSoftDoc& operator=(const CloneSoftDoc&) = delete;

    // --- Generic access by catalogue entry; `profile` is ignored for plain settings and
    // `element` for single settings. ---
    const std::u16string& GetValue(SettingId id, int profile, int element) const;
    int SetValue(SettingId id, int profile, int element, TextArg text);
    // By configuration-text key ("tac_01", "name_01_07", "iccid2"); unknown keys are rejected.
    const std::u16string* FindValueByKey(std::u16string_view key) const;
    int SetValueByKey(std::u16string_view key, TextArg text);

    // --- Per-setting accessors, generated from the catalogue ---
#define PELION_PLAIN(Name, ...)                       \
    const std::u16string& Get##Name() const {         \
        return GetValue(SettingId::Name, 0, 0);       \
    }                                                 \
    int Set##Name(TextArg text) {                     \
        return SetValue(SettingId::Name, 0, 0, text); \
    }
#define PELION_PLAIN_INDEXED(Name, ...)                   \
    const std::u16string& Get##Name(int index) const {    \
        return GetValue(SettingId::Name, 0, index);       \
    }                                                     \
    int Set##Name(int index, TextArg text) {              \
        return SetValue(SettingId::Name, 0, index, text); \
    }
#define PELION_PROFILE(Name, ...)                           \
    const std::u16string& Get##Name(int profile) const {    \
        return GetValue(SettingId::Name, profile, 0);       \
    }                                                       \
    int Set##Name(int profile, TextArg text) {              \
        return SetValue(SettingId::Name, profile, 0, text); \
    }
#define PELION_PROFILE_INDEXED(Name, ...)                             \
    const std::u16string& Get##Name(int profile, int element) const { \
        return GetValue(SettingId::Name, profile, element);           \
    }                                                                 \
    int Set##Name(int profile, int element, TextArg text) {           \
        return SetValue(SettingId::Name, profile, element, text);     \
    }
#define PELION_PROFILE_FIXED(Name, ...)                  \
    const std::u16string& Get##Name(int profile) const { \
        return GetValue(SettingId::Name, profile, 0);    \
    }
#include "document/SettingCatalogue.inc"

    // --- setmode_reset as two bits ("1" or "0") ---
    const std::u16string& GetSetmodeResetBit(int profile, int bit) const;
    int SetSetmodeResetBit(int profile, int bit, TextArg text);

    // Takes every setting value and both read-only flags of `other`, as they are: for documents
    // made from one template (fleet work). Path, modified flag and views stay this document's.
    void CopySettingsFrom(const CloneSoftDoc& other);

    // --- Defaults and the ID list ---
    // Every value back to its default without the setters or the modified flag; both read-only
    // flags set.
    void ApplyDefaults();
    void ResetIdEntry(int profile, int entry);
    void ResetIdList();
    bool IsGroupEntry(int entry) const;
    // 1 when no two ID-list entries share an identity; otherwise 0 with the 0-based index of
    // the first duplicate in `firstDuplicate`.
    int FindDuplicateIdEntry(int profile, int& firstDuplicate) const;
    // The identity under which an entry counts for duplicates ("indi@00012", "group@00003",
    // "tel@0123"), or false when the entry takes no part (free, or "tel" without a number).
    bool IdEntryIdentity(int entry, std::u16string& identity) const;

    // --- Configuration text (ConfigurationWriter.cpp, ConfigurationReader.cpp) ---
    // Fills `lines` with the document's key=value lines: for a file (toFile) or for the radio.
    void WriteConfiguration(std::vector<std::u16string>& lines, bool toFile) const;
    // Applies a configuration text. The views are not notified: the caller does that once the
    // read has finished (path and modified flag set), with the result's warning lines.
    ConfigurationReadResult ReadConfiguration(const CIniData& map, bool fromFile);
    // "<call_id> : <disp_name>": what a file stores as cs_file_info_name and what a read from
    // the radio sets it to.
    std::u16string ComposeFileInfoName() const;

    // --- Document flags (never part of the configuration text) ---
    bool networkReadOnly = true;
    bool remoteAccessReadOnly = true;

    // --- Lifecycle ---
    // File New: forgets the path, clears the modified flag, applies the defaults and tells the
    // views to refresh.
    bool OnNewDocument();
    bool IsModified() const {
        return modified_;
    }
    void SetModifiedFlag(bool modified = true) {
        modified_ = modified;
    }
    const std::u16string& GetPathName() const {
        return pathName_;
    }
    void SetPathName(std::u16string path) {
        pathName_ = std::move(path);
    }
    // The file name of the path without folder, or "Untitled" for a new document.
    std::u16string GetTitle() const;

    // --- Undo support ---
    // Every stored value, one slot per element of each setting in catalogue order. Comparing
    // two of these finds every value a change touched, side effects of the setters included.
    const std::vector<std::u16string>& SlotValues() const {
        return values_;
    }
    struct SlotValue {
        int slot = 0;
        std::u16string value;
    };
    // Puts back values that SlotValues() held before: each was stored by a setter once, so
    // none is validated again. Sets the modified flag; the caller notifies the views
    // (HintValuesRestored). Slots out of range are ignored.
    void RestoreSlots(const std::vector<SlotValue>& values);
    // How many setter calls accepted (or found unchanged) and refused a text so far: lets a
    // caller that commits through a screen learn the document's verdict.
    uint64_t AcceptedSetCount() const {
        return acceptedSets_;
    }
    uint64_t RefusedSetCount() const {
        return refusedSets_;
    }

    // --- Views ---
    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);
    void UpdateAllViews(int hint, const DocumentHintObject* object = nullptr);

  private:
    // Index into values_ of one element, or -1 when an index is out of bounds.
    int SlotOf(SettingId id, int profile, int element) const;
    int StoreValue(SettingId id, int profile, int element, TextArg text);

    std::vector<std::u16string> values_;
    std::u16string scratch_;  // the validated form of the text being set
    std::vector<DocumentObserver*> observers_;
    std::u16string pathName_;
    bool modified_ = false;
    uint64_t acceptedSets_ = 0;
    uint64_t refusedSets_ = 0;
};

// Brackets a change that may take several setter calls, so that an undo history records it as
// one step: the views hear HintEditStarting now and HintEditFinished when the scope ends.
class DocumentEditScope {
  public:
    explicit DocumentEditScope(CloneSoftDoc& doc) : doc_(doc) {
        doc_.UpdateAllViews(HintEditStarting);
    }
    ~DocumentEditScope() { doc_.UpdateAllViews(HintEditFinished); }
    DocumentEditScope(const DocumentEditScope&) = delete;
    DocumentEditScope& operator=(const DocumentEditScope&) = delete;

  private:
    CloneSoftDoc& doc_;
};

}  // namespace pelion
