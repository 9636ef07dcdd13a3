/*
 * Formats one pick-list line for a message from its number and the document's message text;
 * numbers outside 1 to 10 give nothing.
 */
#include "screens/MessageChoiceText.h"

#include "document/CloneSoftDoc.h"
#include "text/SafeFormat.h"

namespace pelion {

namespace {
constexpr int kMessageCount = 10;
}  // namespace

std::u16string MessageChoiceText(const CloneSoftDoc& doc, int profile, int number) {
    if (number < 1 || number > kMessageCount) return {};
    return SafeFormat(u"% 2u : %s", static_cast<unsigned>(number), doc.GetMsg(profile, number - 1));
}

}  // namespace pelion
