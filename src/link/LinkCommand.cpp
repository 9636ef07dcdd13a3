/*
 * Maps each link command to its table of message ids and picks the single message that a result
 * shows. MessagesOf returns a function-local static table that lives for the whole program.
 * ResultMessageId checks the result for success, invalid data, invalid password and cancellation,
 * and otherwise falls back to the command's message for other results.
 */
#include "link/LinkCommand.h"

#include "link/LinkResult.h"

namespace pelion {

const LinkCommandMessages& MessagesOf(LinkCommand command) {
    static constexpr LinkCommandMessages kInformationStep{2052, 3, 0, 2055, 2055, 2055};
    static constexpr LinkCommandMessages kCloneRead{2050, 1925, 0, 2057, 2066, 2055};
    static constexpr LinkCommandMessages kCloneWrite{2050, 100, 2059, 2061, 2066, 2055};
    static constexpr LinkCommandMessages kInitialization{2070, 100, 2071, 2072, 2066, 2055};
    static constexpr LinkCommandMessages kFirmwareUpdate{2051, 8, 2058, 2062, 2066, 2055};
    static constexpr LinkCommandMessages kInformation{2052, 3, 0, 2055, 2055, 2055};
    // Success is 2054, formatted with the port found.
    static constexpr LinkCommandMessages kSearch{2053, 100, 2054, 2056, 2056, 2056};
    switch (command) {
        case LinkCommand::InformationStep:
            return kInformationStep;
        case LinkCommand::CloneRead:
            return kCloneRead;
        case LinkCommand::CloneWrite:
            return kCloneWrite;
        case LinkCommand::Initialization:
            return kInitialization;
        case LinkCommand::FirmwareUpdate:
            return kFirmwareUpdate;
        case LinkCommand::Information:
            return kInformation;
        case LinkCommand::Search:
            return kSearch;
    }
    // Reached only for a value outside the enumerators, such as an integer cast to LinkCommand; it
    // falls back to the information step's table.
    return kInformationStep;
}

uint32_t ResultMessageId(LinkCommand command, int result) {
    const LinkCommandMessages& messages = MessagesOf(command);
    switch (result) {
        case kResultSuccess:
            return messages.success;
        case kResultInvalidData:
            return messages.invalidData;
        case kResultInvalidPassword:
            return messages.invalidPassword;
        case kResultCancelled:
            // Cancellation is silent only for InformationStep. Every other command shows its
            // other-result message for 1223.
            if (command == LinkCommand::InformationStep) return 0;
            break;
        default:
            break;
    }
    // Also reached for success, invalid data or invalid password whenever the result matches none
    // of the cases above; for example, result 1460 during CloneRead gives that command's other
    // message.
    return messages.other;
}

}  // namespace pelion
