/*
 * Names the language-file text numbers the command-line tool passes to GetLangText and
 * FormatLangText, grouped by command. The values are fixed by the language file, so a number here
 * must match the entry there, and a changed number shows another text. Some numbers in the ranges
 * below have no name in this header.
 */
#pragma once

#include <cstdint>

// Language-file texts of pelion-cli (lang/pelion.0409.txt, 5100..5199). The arguments each
// takes are listed beside the texts there.
namespace pelion::cli {

// Texts of check, get, set, keys and the ID-list import.
inline constexpr uint32_t kMsgCheckClean = 5100;
inline constexpr uint32_t kMsgCheckWarnings = 5101;
inline constexpr uint32_t kMsgUnknownSettingKey = 5102;
inline constexpr uint32_t kMsgNoKeyMatches = 5103;
inline constexpr uint32_t kMsgNotAPair = 5104;
inline constexpr uint32_t kMsgSetRefused = 5105;
inline constexpr uint32_t kMsgSetNothingSaved = 5106;
inline constexpr uint32_t kMsgIdListImported = 5107;
inline constexpr uint32_t kMsgFileReadAs = 5108;

// Connection, password, confirmation, firmware image and radio read and write texts; 5114 has no
// name here.
inline constexpr uint32_t kMsgConnectionMissing = 5110;
inline constexpr uint32_t kMsgBadTcpPort = 5111;
inline constexpr uint32_t kMsgHostNotFound = 5112;
inline constexpr uint32_t kMsgPasswordNeeded = 5113;
inline constexpr uint32_t kMsgConfirmQuestion = 5115;
inline constexpr uint32_t kMsgConfirmNeedsTerminal = 5116;
inline constexpr uint32_t kMsgNotConfirmed = 5117;
inline constexpr uint32_t kMsgImageEmpty = 5118;
inline constexpr uint32_t kMsgImageTooLarge = 5119;
inline constexpr uint32_t kMsgNotRegularFile = 5120;
inline constexpr uint32_t kMsgReadTargetUnwritable = 5121;
inline constexpr uint32_t kMsgReadSummary = 5122;
inline constexpr uint32_t kMsgNetworkLeftOut = 5123;
inline constexpr uint32_t kMsgWriteMayBePartial = 5124;
inline constexpr uint32_t kMsgOtherModel = 5125;
inline constexpr uint32_t kMsgConnectTimedOut = 5126;
inline constexpr uint32_t kMsgNoAnswer = 5127;

// One progress text for each kind of radio operation, from 5130 to 5135.
inline constexpr uint32_t kMsgProgressInformation = 5130;
inline constexpr uint32_t kMsgProgressReading = 5131;
inline constexpr uint32_t kMsgProgressWriting = 5132;
inline constexpr uint32_t kMsgProgressFirmware = 5133;
inline constexpr uint32_t kMsgProgressInitializing = 5134;
inline constexpr uint32_t kMsgProgressSearching = 5135;

// Verify, backup and diff texts; the report texts declared further down, 5146 and 5147, belong to
// this block by number.
inline constexpr uint32_t kMsgNotCompared = 5140;
inline constexpr uint32_t kMsgVerifyFailed = 5141;
inline constexpr uint32_t kMsgVerified = 5142;
inline constexpr uint32_t kMsgBackupSaved = 5143;
inline constexpr uint32_t kMsgBackupUnsaveable = 5144;
inline constexpr uint32_t kMsgDiffNeedsB = 5145;

// pelion-cli fleet.
inline constexpr uint32_t kMsgFleetQuoteNotClosed = 5150;
// Fleet texts run without a gap from 5150 to 5182: list parsing errors first, then results,
// receipts, column headings and waiting.
inline constexpr uint32_t kMsgFleetTextAfterQuote = 5151;
inline constexpr uint32_t kMsgFleetNoAddressColumn = 5152;
inline constexpr uint32_t kMsgFleetUnknownColumn = 5153;
inline constexpr uint32_t kMsgFleetColumnTwice = 5154;
inline constexpr uint32_t kMsgFleetCellCount = 5155;
inline constexpr uint32_t kMsgFleetNoAddress = 5156;
inline constexpr uint32_t kMsgFleetUnknownEncoding = 5157;
inline constexpr uint32_t kMsgFleetNoRadios = 5158;
inline constexpr uint32_t kMsgFleetNetworkColumn = 5159;
inline constexpr uint32_t kMsgFleetSameRadio = 5160;
inline constexpr uint32_t kMsgFleetBadShard = 5161;
inline constexpr uint32_t kMsgFleetWritten = 5162;
inline constexpr uint32_t kMsgFleetWrittenVerified = 5163;
inline constexpr uint32_t kMsgFleetReadInto = 5164;
inline constexpr uint32_t kMsgFleetVerifyDiffers = 5165;
inline constexpr uint32_t kMsgFleetSummary = 5166;
inline constexpr uint32_t kMsgFleetReceipts = 5167;
inline constexpr uint32_t kMsgFleetStopping = 5168;
inline constexpr uint32_t kMsgFleetCheckClean = 5169;
inline constexpr uint32_t kMsgFleetCheckProblems = 5170;
inline constexpr uint32_t kMsgFleetRowProblem = 5171;
inline constexpr uint32_t kMsgFleetProgressTotal = 5172;
inline constexpr uint32_t kMsgFleetReceiptsUnwritable = 5173;
inline constexpr uint32_t kMsgFleetColumnRow = 5174;
inline constexpr uint32_t kMsgFleetColumnAddress = 5175;
inline constexpr uint32_t kMsgFleetColumnResult = 5176;
inline constexpr uint32_t kMsgFleetColumnStage = 5177;
inline constexpr uint32_t kMsgFleetColumnVerify = 5178;
inline constexpr uint32_t kMsgFleetColumnDetails = 5179;
inline constexpr uint32_t kMsgFleetWaiting = 5180;
inline constexpr uint32_t kMsgFleetReceiptsIncomplete = 5181;
inline constexpr uint32_t kMsgFleetNotWritable = 5182;

// report: the PDF file cannot be written (file, reason); saved (settings file, PDF file, screens,
// values that differ from their defaults).
inline constexpr uint32_t kMsgReportUnwritable = 5146;
// Declared after the fleet group but numbered inside the 5140 block.
inline constexpr uint32_t kMsgReportSaved = 5147;

// Texts the program's own commands show, used as they are.
inline constexpr uint32_t kMsgIdListDuplicate = 2074;
// Numbers below 5100, taken from the program's own texts.
inline constexpr uint32_t kMsgEnterPassword = 2041;
inline constexpr uint32_t kMsgConfirmFirmware = 2063;
inline constexpr uint32_t kMsgConfirmInitialization = 2073;

}  // namespace pelion::cli
