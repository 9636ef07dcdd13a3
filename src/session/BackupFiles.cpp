/*
 * Names, finds and rotates radio backup files of the form "<radio>-<stamp>[-<n>].ini", where the
 * stamp is a UTC time to the second. BackUpRadio runs the whole path: it makes the folder, has the
 * session read into a fresh document, saves that under a name from NewBackupPath, and then prunes
 * the radio's older backups. ListBackups and PruneBackups read names back through
 * ParseBackupFileName, so a file whose name does not parse is never listed or removed.
 */
#include "session/BackupFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr std::string_view kExtension = ".ini";
constexpr size_t kStampLength = 16;  // "YYYYMMDDTHHMMSSZ"

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives 0 when from_chars fails or overflows, since value is then left as initialised.
unsigned Number(std::string_view digits) {
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The time a stamp stands for, or nothing when `stamp` is no valid "YYYYMMDDTHHMMSSZ".
std::optional<BackupClock::time_point> ParseStamp(std::string_view stamp) {
    // Field places: year 0-3, month 4-5, day 6-7, 'T' at 8, hours, minutes and seconds at 9-14,
    // and 'Z' at 15.
    if (stamp.size() != kStampLength || stamp[8] != 'T' || stamp[15] != 'Z' ||
        !AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9, 6))) {
        return std::nullopt;
    }
    const year_month_day date{year{static_cast<int>(Number(stamp.substr(0, 4)))},
                              month{Number(stamp.substr(4, 2))}, day{Number(stamp.substr(6, 2))}};
    const unsigned h = Number(stamp.substr(9, 2));
    const unsigned m = Number(stamp.substr(11, 2));
    const unsigned s = Number(stamp.substr(13, 2));
    // ok() refuses month 13 or day 31 in a 30-day month; a second of 60 is refused as well.
    if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{m} + seconds{s};
}

}  // namespace

std::string RadioBackupName(const ConnectionSettings& connection) {
    // A TCP radio is named "<address>_<port>"; a serial one is named by its port.
    if (connection.tcpEnable) {
        return ToUtf8(connection.tcpAddress) + "_" + std::to_string(connection.tcpPort);
    }
    std::string name = connection.comPort;
    // "/dev/ttyUSB0" becomes "ttyUSB0". Separators left after that become '_', so
    // "/dev/serial/by-id/x" gives "serial_by-id_x".
    if (name.starts_with("/dev/")) name.erase(0, 5);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
    return name;
}

std::string BackupTimeStamp(BackupClock::time_point time) {
    // The time of day is the offset from that day's midnight, floored to whole seconds, so
    // fractions are dropped and the text has 16 characters for four-digit years.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text,
                  "%04d%02u%02u"
                  "T%02d%02d%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

fs::path NewBackupPath(const fs::path& folder, const std::string& radioName,
                       BackupClock::time_point time) {
    const std::string stem = radioName + "-" + BackupTimeStamp(time);
    fs::path file = folder / FromUtf8(stem + std::string(kExtension));
    std::error_code error;
    // Tries "-2", "-3" and onward until a name is free. If exists reports an error, it returns
    // false and that name is used.
    for (unsigned n = 2; fs::exists(file, error); ++n)
        file = folder / FromUtf8(stem + "-" + std::to_string(n) + std::string(kExtension));
    return file;
}

std::optional<BackupFile> ParseBackupFileName(const fs::path& path) {
    const std::string name = ToUtf8(PathText(path.filename()));
    if (!name.ends_with(kExtension)) return std::nullopt;
    std::string_view stem(name);
    stem.remove_suffix(kExtension.size());
    BackupFile backup;
    backup.path = path;
    // "-2", "-3", …: only after a time stamp, so that a radio name ending in digits stays whole.
    if (const size_t dash = stem.rfind('-');
        dash != std::string_view::npos && AllDigits(stem.substr(dash + 1)) &&
        stem.size() - dash - 1 <= 9 && dash > kStampLength &&
        ParseStamp(stem.substr(dash - kStampLength, kStampLength))) {
        // The suffix has at most nine digits, so the number fits in an unsigned.
        backup.sequence = Number(stem.substr(dash + 1));
        // "-0" and "-1" are refused because NewBackupPath starts its numbers at 2.
        if (backup.sequence < 2) return std::nullopt;
        stem = stem.substr(0, dash);
    }
    // "<radio>-" before the stamp, with a radio name of one character at least.
    if (stem.size() < kStampLength + 2 || stem[stem.size() - kStampLength - 1] != '-') {
        return std::nullopt;
    }
    // The stem is now "<radio>-<stamp>"; the radio is everything before the last 17 characters.
    const std::optional<BackupClock::time_point> time =
        ParseStamp(stem.substr(stem.size() - kStampLength));
    if (!time) return std::nullopt;
    backup.time = *time;
    backup.radio = std::string(stem.substr(0, stem.size() - kStampLength - 1));
    return backup;
}

std::vector<BackupFile> ListBackups(const fs::path& folder) {
    std::vector<BackupFile> backups;
    std::error_code error;
    // An error opening or stepping through the folder ends the loop and yields what was collected
    // so far, possibly nothing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (std::optional<BackupFile> backup = ParseBackupFileName(it->path())) {
            backups.push_back(std::move(*backup));
        }
    }
    // Newest stamp first; within one second the higher sequence, which was written later, comes
    // first. The path breaks remaining ties so the order is fixed.
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.time != b.time) return a.time > b.time;
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        return a.path < b.path;
    });
    return backups;
}

size_t PruneBackups(const fs::path& folder, const std::string& radioName, size_t keep) {
    size_t kept = 0;
    size_t removed = 0;
    for (const BackupFile& backup : ListBackups(folder)) {
        // A keep of 0 removes every backup of the radio; other radios' files are skipped and never
        // counted.
        if (backup.radio != radioName || ++kept <= keep) continue;
        std::error_code error;
        if (fs::remove(backup.path, error)) ++removed;
    }
    return removed;
}

BackupOutcome BackUpRadio(CloneSession& session, const fs::path& folder,
                          const std::string& radioName, BackupClock::time_point time, size_t keep) {
    BackupOutcome outcome;
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories gives no error when the folder already exists, so a plain file of that
    // name is caught here.
    if (!error && !fs::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        outcome.failure =
            FormatLangText(kMsgBackupFolderFailed, PathText(folder), FromUtf8(error.message()));
        return outcome;
    }
    // The radio is read into a local document, not the one the screens edit.
    CloneSoftDoc held;
    outcome.read = session.Read(held);
    if (!outcome.read.Succeeded()) {
        outcome.failure = outcome.read.message;
        return outcome;
    }
    const fs::path path = NewBackupPath(folder, radioName, time);
    if (const SaveResult saved = SaveConfigurationFile(held, path); !saved.Saved()) {
        outcome.failure = saved.message;
        return outcome;
    }
    outcome.path = path;
    // Runs only after the save succeeded, so a failed read or save leaves the old backups in
    // place; the removal count is not used.
    PruneBackups(folder, radioName, keep);
    return outcome;
}

}  // namespace pelion
