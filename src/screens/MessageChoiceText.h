#pragma once

#include <string>

namespace pelion {

class CloneSoftDoc;

// The line that names message `number` (1 … 10; message number - 1 is its element index)
// wherever a screen lets the user pick one of the ten messages: the number right-aligned in two
// places, " : " and the message text (" 3 : Call me"). The line is given also for an empty
// message, so that every number can be chosen. Any other number gives the empty text.
std::u16string MessageChoiceText(const CloneSoftDoc& doc, int profile, int number);

}  // namespace pelion
