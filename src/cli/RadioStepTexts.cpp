#include "cli/RadioStepTexts.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "cli/CliMessages.h"
#include "lang/LangText.h"
#include "link/LinkResult.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

// The link's own result numbers, with what each adds to the command's message (0: nothing).
// On POSIX systems they coincide with unrelated errno values (13 is EACCES, 20 ENOTDIR), so the
// system's text would mislead; any other number is a system error the link passed through.
// kResultFileNotFound is not here: for a missing serial device the system's text says it.
struct LinkResultDetail {
    int result;
    uint32_t messageId;
};
constexpr LinkResultDetail kLinkResultDetails[] = {
    {kResultThreadFailed, 0},
    {kResultNotEnoughMemory, 0},
    {kResultInvalidData, 0},
    {kResultBadUnit, kMsgOtherModel},
    {kResultCrc, 0},
    {kResultHandleEof, 0},
    {kResultInvalidPassword, 0},
    {kResultInsufficientBuffer, 0},
    {kResultWaitTimeout, kMsgConnectTimedOut},
    {kResultConnectionAborted, 0},
    {kResultNotFound, 0},
    {kResultCancelled, 0},
    {kResultTimeout, kMsgNoAnswer},
    {kResultIncorrectSize, 0},
};

}  // namespace

std::u16string FailureDetail(int result) {
    const auto own =
        std::find_if(std::begin(kLinkResultDetails), std::end(kLinkResultDetails),
                     [result](const LinkResultDetail& d) { return d.result == result; });
    if (own != std::end(kLinkResultDetails)) {
        return own->messageId != 0 ? GetLangText(own->messageId) : std::u16string();
    }
    return FromUtf8(std::system_category().message(result));
}

uint32_t ProgressLabel(LinkCommand command) {
    switch (command) {
        case LinkCommand::InformationStep:
        case LinkCommand::Information:
            return kMsgProgressInformation;
        case LinkCommand::CloneRead:
            return kMsgProgressReading;
        case LinkCommand::CloneWrite:
            return kMsgProgressWriting;
        case LinkCommand::Initialization:
            return kMsgProgressInitializing;
        case LinkCommand::FirmwareUpdate:
            return kMsgProgressFirmware;
        case LinkCommand::Search:
            return kMsgProgressSearching;
    }
    return kMsgProgressInformation;
}

}  // namespace pelion::cli
