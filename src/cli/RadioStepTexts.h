#pragma once

#include <cstdint>
#include <string>

#include "link/LinkCommand.h"

namespace pelion::cli {

// A write reports progress position 1 once connected, 2 after its start frame and from 3 on one
// position per settings block sent; from the first block on the radio holds new data.
inline constexpr uint32_t kFirstWriteBlockPosition = 3;

// What a failed radio operation's result says beyond the command's message: the system's text
// for a system error, the link's own detail (a radio of another model, a connect time-out, no
// answer), or the empty text.
std::u16string FailureDetail(int result);

// The language-file text that names a step of `command` beside its progress ("Reading", …).
uint32_t ProgressLabel(LinkCommand command);

}  // namespace pelion::cli
