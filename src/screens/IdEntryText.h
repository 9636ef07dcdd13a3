#pragma once

#include <string>

namespace pelion {

class CloneSoftDoc;

// The line that names ID-list entry `number` (1-based, entry number - 1 is its element index)
// wherever a screen lists or shows entries: the entry number, its name and its ID (or, for a
// telephone entry, its dial number), worded by the entry's type. A free entry shows only its
// number. Number 0 stands for "no entry" and gives the text of "All"; a negative number gives
// the empty text.
std::u16string IdEntryText(const CloneSoftDoc& doc, int profile, int number);

}  // namespace pelion
