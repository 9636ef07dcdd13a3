#pragma once

// Result numbers of the link operations. They keep the numbering of the Windows error codes the
// radio tools have always shown, so that a number a dealer reads out means the same everywhere.
// System errors of opening, configuring or writing a port or socket pass through unchanged
// (errno values on POSIX systems).
namespace pelion {

constexpr int kResultSuccess = 0;
constexpr int kResultThreadFailed = 1;           // the reception thread did not start
constexpr int kResultFileNotFound = 2;           // firmware file or serial device missing
constexpr int kResultNotEnoughMemory = 8;        // clone text buffer
constexpr int kResultInvalidData = 13;           // malformed or refused transfer
constexpr int kResultBadUnit = 20;               // the radio's model code differs
constexpr int kResultCrc = 23;                   // received clone text fails its CRC
constexpr int kResultHandleEof = 38;             // firmware file shorter than its size
constexpr int kResultInvalidPassword = 86;       // password rejected by the radio
constexpr int kResultInsufficientBuffer = 122;   // firmware buffer or link object
constexpr int kResultWaitTimeout = 258;          // TCP connect or send did not complete
constexpr int kResultConnectionAborted = 10053;  // connect event without a connection
constexpr int kResultNotFound = 1168;            // port search found no radio
constexpr int kResultCancelled = 1223;           // password prompt cancelled
constexpr int kResultTimeout = 1460;             // no reply in time / serial output stalled
constexpr int kResultIncorrectSize = 1462;       // firmware file empty or too large

}  // namespace pelion
