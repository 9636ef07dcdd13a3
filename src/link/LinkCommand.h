#pragma once

#include <cstdint>

namespace pelion {

// The main-window commands that talk to the radio, for their captions, progress ranges and
// result messages.
enum class LinkCommand {
    InformationStep,  // the information exchange before read, write, initialization, firmware
    CloneRead,
    CloneWrite,
    Initialization,
    FirmwareUpdate,
    Information,
    Search,
};

// Message ids of one command; 0 where the command shows no message.
struct LinkCommandMessages {
    uint32_t caption;          // of the progress dialog
    uint32_t initialRange;     // progress range until the operation reports its own
    uint32_t success;          // 0: the command goes on (document replaced, information dialog)
    uint32_t invalidData;      // result 13
    uint32_t invalidPassword;  // result 86
    uint32_t other;            // any other nonzero result
};

const LinkCommandMessages& MessagesOf(LinkCommand command);

// The one message a command shows for the result of its operation; 0 for none. A cancelled
// password prompt (1223) in the information step ends every command silently.
uint32_t ResultMessageId(LinkCommand command, int result);

}  // namespace pelion
