/*
 * Gives the display line of one ID-list entry, choosing the wording by the entry's type string and
 * reading its name and ID, or dial number, from the document.
 */
#include "screens/IdEntryText.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"

namespace pelion {
namespace {

constexpr uint32_t kAllText = 2531;
constexpr uint32_t kGroupEntry = 2580;
constexpr uint32_t kIndividualEntry = 2581;
constexpr uint32_t kTalkGroupEntry = 2582;
constexpr uint32_t kTelephoneEntry = 2583;
constexpr uint32_t kFreeEntry = 2584;

}  // namespace

std::u16string IdEntryText(const CloneSoftDoc& doc, int profile, int number) {
    if (number < 0) return {};
    if (number == 0) return GetLangText(kAllText);
    // Number 5 reads element 4 of the list.
    const int entry = number - 1;
    const auto n = static_cast<unsigned>(number);
    // An entry beyond the list reads as free: the document gives the empty type for it.
    const std::u16string& type = doc.GetIdType(profile, entry);
    if (type == u"indi")
        return FormatLangText(kIndividualEntry, n, doc.GetName(profile, entry),
                              doc.GetId(profile, entry));
    if (type == u"group")
        return FormatLangText(kGroupEntry, n, doc.GetName(profile, entry),
                              doc.GetId(profile, entry));
    if (type == u"user_group")
        return FormatLangText(kTalkGroupEntry, n, doc.GetName(profile, entry),
                              doc.GetId(profile, entry));
    // A telephone entry shows its dial number from GetNumber where the other types show GetId.
    if (type == u"tel")
        return FormatLangText(kTelephoneEntry, n, doc.GetName(profile, entry),
                              doc.GetNumber(profile, entry));
    // Any type not matched above, the empty one included, gets the free wording with the number
    // alone.
    return FormatLangText(kFreeEntry, n);
}

}  // namespace pelion
