/*
 * Holds every setting of a settings document as text in one flat array, with one slot per element
 * laid out in catalogue order by Layout. SlotOf maps a setting, profile and element to a slot, or
 * to -1, and the getters and setters go through it. SetValue validates into a scratch buffer,
 * applies the side effects tied to setting flags, counts accepted and refused sets, and marks the
 * document modified. The class also resets and checks the ID list, notifies a list of observers,
 * and derives the title from the path.
 */
#include "document/CloneSoftDoc.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

namespace pelion {
namespace {

// Where each setting's elements start in the document's value array; the last entry is the
// total number of values.
struct SlotLayout {
    // first[i] is where setting i's elements start, so first[i+1] - first[i] is that setting's
    // element count.
    std::array<int, kSettingCount + 1> first{};
};

// Built once, on first use, from the catalogue and shared by every document. Settings with element
// counts 1, 3 and 2 would give starts 0, 1, 4 and a total of 6.
const SlotLayout& Layout() {
    static const SlotLayout layout = [] {
        SlotLayout l;
        int next = 0;
        for (int position = 0; position < kSettingCount; ++position) {
            l.first[static_cast<size_t>(position)] = next;
            next += AllSettingDefs()[static_cast<size_t>(position)].ElementCount();
        }
        l.first[kSettingCount] = next;
        return l;
    }();
    return layout;
}

// Returned for slots that do not exist, so GetValue can always hand back a reference.
const std::u16string& EmptyText() {
    static const std::u16string empty;
    return empty;
}

// Results of GetSetmodeResetBit, kept as objects so they can be returned by reference and compared
// against.
const std::u16string kBitSet = u"1";
const std::u16string kBitClear = u"0";

}  // namespace

// The array is sized to the layout's total before ApplyDefaults fills every slot.
CloneSoftDoc::CloneSoftDoc() : values_(static_cast<size_t>(Layout().first[kSettingCount])) {
    ApplyDefaults();
}

// A profile setting accepts only profile 0. Plain-indexed and profile-indexed settings add the
// element's slot within the setting. Any other accessor uses the setting's first slot whatever
// element is given. -1 means there is no such slot.
int CloneSoftDoc::SlotOf(SettingId id, int profile, int element) const {
    const SettingDef& def = GetSettingDef(id);
    if (def.IsProfile() && profile != 0) return -1;
    int slot = 0;
    if (def.accessor == AccessorKind::PlainIndexed ||
        def.accessor == AccessorKind::ProfileIndexed) {
        slot = ElementSlot(def, element);
        if (slot < 0) return -1;
    }
    return Layout().first[static_cast<size_t>(id)] + slot;
}

const std::u16string& CloneSoftDoc::GetValue(SettingId id, int profile, int element) const {
    const int slot = SlotOf(id, profile, element);
    return slot < 0 ? EmptyText() : values_[static_cast<size_t>(slot)];
}

// Throws for a null text. Otherwise it counts the outcome: a nonzero result as accepted, 0 as
// refused.
int CloneSoftDoc::SetValue(SettingId id, int profile, int element, TextArg text) {
    if (text.IsNull()) throw std::invalid_argument("setting text must not be null");
    const int result = StoreValue(id, profile, element, text);
    ++(result != 0 ? acceptedSets_ : refusedSets_);
    return result;
}

int CloneSoftDoc::StoreValue(SettingId id, int profile, int element, TextArg text) {
    const int slot = SlotOf(id, profile, element);
    if (slot < 0) return 0;
    const SettingDef& def = GetSettingDef(id);
    std::u16string& stored = values_[static_cast<size_t>(slot)];
    const std::u16string_view given = text.View();

    // "0" for the top of the ID list always brings the all-call entry back into view, whatever
    // becomes of the change itself.
    if (def.Has(kSetsAllCallDisp) && given == u"0") {
        // This slot is written directly, without validation, without the modified flag and without
        // the set counters.
        values_[static_cast<size_t>(SlotOf(SettingId::AllCallDisp, profile, 0))] = u"on";
    }
    // An unchanged value succeeds without validation and without marking the document modified,
    // unless the setting is flagged to be stored every time.
    if (given == stored && !def.Has(kAlwaysStore)) return 1;

    // Validated into a reused buffer: reading a whole file calls this some 3,000 times.
    if (!ValidateSettingText(ElementRuleOf(def, element), given, scratch_)) return 0;
    if (def.Has(kSetsGps)) {
        // Bit 0 of the GPS notice mask mirrors the GPS switch (whose setter reuses the buffer).
        std::u16string accepted = scratch_;
        // The given mask's parity decides the switch: 5 turns GPS on, 4 turns it off.
        SetGps(profile, ReadDecimal(given) % 2 != 0 ? u"on" : u"off");
        // Assigned after SetGps returns, so the mask slot keeps the text validated for it.
        stored = std::move(accepted);
    } else {
        stored.assign(scratch_);
    }
    // Set on every validated store, including a same-value store of an always-stored setting.
    modified_ = true;
    return 1;
}

// Looks up a configuration key and returns its profile 0 value, or nullptr when the catalogue has
// no such key.
const std::u16string* CloneSoftDoc::FindValueByKey(std::u16string_view key) const {
    const auto element = FindSettingByKey(key);
    if (!element) return nullptr;
    return &GetValue(element->id, 0, element->element);
}

// Copies only the values and the two read-only flags; the path, the modified flag, the counters
// and the observers stay as they are.
void CloneSoftDoc::CopySettingsFrom(const CloneSoftDoc& other) {
    values_ = other.values_;
    networkReadOnly = other.networkReadOnly;
    remoteAccessReadOnly = other.remoteAccessReadOnly;
}

// Like SetValue on profile 0, except that an unknown key returns 0 without counting a refusal.
int CloneSoftDoc::SetValueByKey(std::u16string_view key, TextArg text) {
    if (text.IsNull()) throw std::invalid_argument("setting text must not be null");
    const auto element = FindSettingByKey(key);
    if (!element) return 0;
    return SetValue(element->id, 0, element->element, text);
}

// Reads the reset setting as a decimal mask whose two low values carry the bits: 3 sets both, 2
// only bit 1, 1 only bit 0. Any other number, such as 4, reads both bits as "0".
const std::u16string& CloneSoftDoc::GetSetmodeResetBit(int profile, int bit) const {
    if (profile != 0 || bit < 0 || bit > 1) return EmptyText();
    const int32_t mask = ReadDecimal(GetSetmodeReset(profile));
    const bool set = bit == 0 ? (mask == 1 || mask == 3) : (mask == 2 || mask == 3);
    return set ? kBitSet : kBitClear;
}

// Only profile 0 with bit 0 or 1 is accepted. An accepted call is counted before the text is read
// and returns 1.
int CloneSoftDoc::SetSetmodeResetBit(int profile, int bit, TextArg text) {
    if (text.IsNull()) throw std::invalid_argument("setting text must not be null");
    if (profile != 0 || bit < 0 || bit > 1) {
        ++refusedSets_;
        return 0;
    }
    ++acceptedSets_;
    const auto value = static_cast<uint32_t>(ReadDecimal(text.View()));
    const uint32_t other = GetSetmodeResetBit(profile, 1 - bit) == kBitSet ? 1 : 0;
    // The other bit is kept: setting bit 1 to 1 while bit 0 reads "1" gives (1 * 2) | 1 = 3.
    const uint32_t mask = bit == 0 ? (other * 2) | value : (value * 2) | other;
    std::u16string newText = FormatUnsigned(mask);
    std::u16string& stored = values_[static_cast<size_t>(SlotOf(SettingId::SetmodeReset, 0, 0))];
    // The document is marked modified only when the mask text actually changes.
    if (newText != stored) {
        stored = std::move(newText);
        modified_ = true;
    }
    return 1;
}

// Writes saved slot values back and skips indexes outside the array. The document is marked
// modified even when nothing was written.
void CloneSoftDoc::RestoreSlots(const std::vector<SlotValue>& values) {
    for (const SlotValue& entry : values) {
        if (entry.slot < 0 || static_cast<size_t>(entry.slot) >= values_.size()) continue;
        values_[static_cast<size_t>(entry.slot)] = entry.value;
    }
    modified_ = true;
}

// Fills every slot with its element's default, setting by setting in layout order, then sets both
// read-only flags.
void CloneSoftDoc::ApplyDefaults() {
    const SlotLayout& layout = Layout();
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingDef& def = AllSettingDefs()[static_cast<size_t>(position)];
        const int first = layout.first[static_cast<size_t>(position)];
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            values_[static_cast<size_t>(first + slot)] =
                ElementDefault(def, ElementIndexAt(def, slot));
        }
    }
    networkReadOnly = true;
    remoteAccessReadOnly = true;
}

// Resets the entry's fields in kIdEntryFields order. The first field without a slot for this
// profile and entry ends the loop, and the fields after it keep their values.
void CloneSoftDoc::ResetIdEntry(int profile, int entry) {
    for (SettingId field : kIdEntryFields) {
        const int slot = SlotOf(field, profile, entry);
        if (slot < 0) return;
        values_[static_cast<size_t>(slot)] = ElementDefault(GetSettingDef(field), entry);
    }
}

// The call ID and the profile 0 display name, joined by " : ".
std::u16string CloneSoftDoc::ComposeFileInfoName() const {
    return GetCallId() + u" : " + GetDispName(0);
}

void CloneSoftDoc::ResetIdList() {
    for (int entry = 0; entry < kIdListEntries; ++entry)
        ResetIdEntry(0, entry);
}

// Both "group" and "user_group" count as group entries.
bool CloneSoftDoc::IsGroupEntry(int entry) const {
    const std::u16string& type = GetIdType(0, entry);
    return type == u"group" || type == u"user_group";
}

// Builds the key that detects duplicate ID entries. A "tel" entry gives "tel@" plus its number.
// Any other entry gives its type, "@" and its ID, with user groups folded into "group", so a
// user_group with ID 12 gives "group@12". An empty type, or a tel entry without a number, has no
// identity and is never a duplicate.
bool CloneSoftDoc::IdEntryIdentity(int entry, std::u16string& identity) const {
    const std::u16string& type = GetIdType(0, entry);
    if (type.empty()) return false;
    if (type == u"tel") {
        const std::u16string& number = GetNumber(0, entry);
        if (number.empty()) return false;
        identity = u"tel@" + number;
        return true;
    }
    // Groups and user groups share one name space.
    identity = (IsGroupEntry(entry) ? std::u16string(u"group") : type) + u"@" + GetId(0, entry);
    return true;
}

// Returns 0 and sets firstDuplicate to the later entry of the first repeated identity. It returns
// 1 when nothing repeats, and for any profile but 0; in both cases firstDuplicate is left
// untouched.
int CloneSoftDoc::FindDuplicateIdEntry(int profile, int& firstDuplicate) const {
    if (profile != 0) return 1;
    std::unordered_set<std::u16string> seen;
    seen.reserve(kIdListEntries);
    std::u16string identity;
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        if (!IdEntryIdentity(entry, identity)) continue;
        if (!seen.insert(identity).second) {
            firstDuplicate = entry;
            return 0;
        }
    }
    return 1;
}

// Forgets the path, clears the modified flag, restores the defaults and tells every observer the
// document was reset; it always returns true.
bool CloneSoftDoc::OnNewDocument() {
    pathName_.clear();
    modified_ = false;
    ApplyDefaults();
    UpdateAllViews(HintDocumentReset);
    return true;
}

std::u16string CloneSoftDoc::GetTitle() const {
    // Without a path the title is "Untitled". Otherwise it is the text after the last slash or
    // backslash, so "dir/name.ini" gives "name.ini".
    if (pathName_.empty()) return u"Untitled";
    const size_t slash = pathName_.find_last_of(u"/\\");
    return slash == std::u16string::npos ? pathName_ : pathName_.substr(slash + 1);
}

// Adding the same observer twice keeps one entry, so it is notified once per update.
void CloneSoftDoc::AddObserver(DocumentObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

// Removing an observer that is not in the list changes nothing.
void CloneSoftDoc::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// An observer removed during the walk is still called in this round, and one added during it is
// first called in the next.
void CloneSoftDoc::UpdateAllViews(int hint, const DocumentHintObject* object) {
    // A view may detach itself while it is notified: walk a copy.
    const std::vector<DocumentObserver*> views = observers_;
    for (DocumentObserver* view : views)
        view->OnDocumentUpdate(hint, object);
}

}  // namespace pelion
