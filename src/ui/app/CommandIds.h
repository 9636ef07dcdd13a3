#pragma once

#include <cstdint>

// Command ids of the main window's menus and toolbar. Each also names its texts in the
// language table (see ui/lang/MenuTranslation.h).
namespace pelion::ui::cmd {

inline constexpr uint32_t kFileNew = 57600;
inline constexpr uint32_t kFileOpen = 57601;
inline constexpr uint32_t kFileSave = 57603;
inline constexpr uint32_t kFileSaveAs = 57604;
inline constexpr uint32_t kIdListImport = 32804;
inline constexpr uint32_t kIdListExport = 32805;
// The recent files take the ids kRecentFile1 .. kRecentFile1 + kRecentFileCount - 1.
inline constexpr uint32_t kRecentFile1 = 57616;
inline constexpr int kRecentFileCount = 8;
inline constexpr uint32_t kAppExit = 57665;

inline constexpr uint32_t kComPort1 = 32773;
inline constexpr uint32_t kComPort2 = 32774;
inline constexpr uint32_t kComPort3 = 32777;
inline constexpr uint32_t kComPort4 = 32778;
inline constexpr uint32_t kComPortMore = 32783;
inline constexpr uint32_t kComPortSearch = 32784;
inline constexpr uint32_t kComSpeed9600 = 32785;
inline constexpr uint32_t kComSpeed38400 = 32786;
inline constexpr uint32_t kComSpeed115200 = 32787;
inline constexpr uint32_t kTcpAddress = 32808;
inline constexpr uint32_t kTcpPort = 32809;
// Starts or stops the simulated radio built into the program. A number of the program's own
// message range, so that its prompt (5390) and menu text (105390) follow the usual rule.
inline constexpr uint32_t kDemoRadio = 5390;

inline constexpr uint32_t kCloneRead = 32793;
inline constexpr uint32_t kCloneWrite = 32794;
inline constexpr uint32_t kCloneInformation = 32795;
inline constexpr uint32_t kCloneInitialization = 32797;
inline constexpr uint32_t kFirmwareUpdate = 32796;

inline constexpr uint32_t kReadOnlyNetwork = 32810;
inline constexpr uint32_t kReadOnlyRemoteAccess = 32816;

// Editing, finding, comparing, backups and the report. Numbers of the program's own message
// range, so that their prompts (53nn) and menu texts (1053nn) follow the usual rule.
inline constexpr uint32_t kEditUndo = 5300;
inline constexpr uint32_t kEditRedo = 5301;
inline constexpr uint32_t kEditCopy = 5302;
inline constexpr uint32_t kEditPaste = 5303;
inline constexpr uint32_t kEditFind = 5304;
inline constexpr uint32_t kEditFindNext = 5305;
inline constexpr uint32_t kFileCompare = 5306;
inline constexpr uint32_t kCloneCompare = 5307;
inline constexpr uint32_t kFileRestoreBackup = 5308;
inline constexpr uint32_t kFilePrint = 5309;
inline constexpr uint32_t kFileExportPdf = 5310;

inline constexpr uint32_t kViewToolBar = 59392;
inline constexpr uint32_t kViewStatusBar = 59393;

inline constexpr uint32_t kHelpHelp = 32788;
inline constexpr uint32_t kAppAbout = 57664;

}  // namespace pelion::ui::cmd
