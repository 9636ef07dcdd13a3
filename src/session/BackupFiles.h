#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "link/ConnectionSettings.h"
#include "session/CloneSession.h"

// Backups of what a radio held before a command changed it: one configuration file per radio and
// time, "<radio>-<UTC time>.ini" (a second backup of the same radio within one second gets
// "-2", "-3", … before ".ini"), all in one folder.
namespace pelion {

// How many backups of one radio a folder keeps.
inline constexpr size_t kBackupsKeptPerRadio = 20;

// The backup folder cannot be made: its path, the system's reason.
inline constexpr uint32_t kMsgBackupFolderFailed = 5380;

using BackupClock = std::chrono::system_clock;

// The radio in a form fit for a file name: "ADDRESS_PORT" for TCP, otherwise the serial device
// without "/dev/" and with its folder separators (and ':') replaced by '_': "/dev/ttyUSB0" gives
// "ttyUSB0", "/dev/pts/3" "pts_3", "COM3" itself.
std::string RadioBackupName(const ConnectionSettings& connection);

// "20261213T092504Z": the UTC time of a backup as its file name shows it.
std::string BackupTimeStamp(BackupClock::time_point time);

// A file for a new backup of `radioName` at `time` in `folder`, one no file has yet.
std::filesystem::path NewBackupPath(const std::filesystem::path& folder,
                                    const std::string& radioName, BackupClock::time_point time);

struct BackupFile {
    std::filesystem::path path;
    std::string radio;             // as RadioBackupName gave it
    BackupClock::time_point time;  // from the name, to the second
    unsigned sequence = 1;         // 2, 3, … for later backups within the same second
};

// What a file name says about a backup, or nothing when it is not a backup's name.
std::optional<BackupFile> ParseBackupFileName(const std::filesystem::path& path);

// The backups in `folder`, newest first (same second: the later sequence first); other files are
// left out. A missing folder has none.
std::vector<BackupFile> ListBackups(const std::filesystem::path& folder);

// Removes the backups of `radioName` beyond the newest `keep`; the other radios' backups and
// other files stay. Returns the number removed (a file that cannot be removed stays, and is
// tried again next time).
size_t PruneBackups(const std::filesystem::path& folder, const std::string& radioName,
                    size_t keep = kBackupsKeptPerRadio);

// How a backup ended.
struct BackupOutcome {
    SessionOutcome read;         // the radio's read (not run when the folder failed)
    std::filesystem::path path;  // the file saved
    std::u16string failure;      // why there is no backup: the read's message or the file's
    bool Saved() const { return failure.empty() && read.Succeeded(); }
    // The user cancelled the read (the password prompt): there is nothing to report.
    bool Cancelled() const { return !read.Succeeded() && read.messageId == 0; }
};

// Reads the radio through `session` and saves its settings as a new backup of `radioName` in
// `folder` (made when missing), with an atomic save; then prunes that radio's backups to the
// newest `keep`. The folder is made before the radio is contacted, so a folder that cannot be
// made costs no read.
BackupOutcome BackUpRadio(CloneSession& session, const std::filesystem::path& folder,
                          const std::string& radioName,
                          BackupClock::time_point time = BackupClock::now(),
                          size_t keep = kBackupsKeptPerRadio);

// Keeps the password typed for the first radio operation of a command for the command's later
// ones (a backup read before a write asks once). Everything else goes to `ui`.
class KeptPasswordUi : public SessionUi {
  public:
    explicit KeptPasswordUi(SessionUi& ui) : ui_(ui) {}

    int RunStep(LinkCommand command, const Step& step) override {
        return ui_.RunStep(command, step);
    }
    std::optional<std::u16string> AskPassword() override {
        if (!typed_) typed_ = ui_.AskPassword();
        return typed_;
    }
    // Forgets the password: the next operation asks again (the radio refused it).
    void Forget() { typed_.reset(); }

  private:
    SessionUi& ui_;
    std::optional<std::u16string> typed_;
};

}  // namespace pelion
