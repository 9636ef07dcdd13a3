#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "document/CIniData.h"

// Configuration files (".ini"): opening one into the document and saving the document as one.
// The file is UTF-16LE with a byte order mark: an identifier line, the application name line,
// "[Config]", then the configuration text, every line ending with CR LF.
namespace pelion {

class CloneSoftDoc;

// Language-file messages of the reader's warning lines. 2155..2157: entry number, text as read,
// text as kept. 2158: entry number, key of the rejected field ("id_01_05"), value as read.
inline constexpr uint32_t kMsgIdNameShortened = 2155;
inline constexpr uint32_t kMsgIdMessageShortened = 2156;
inline constexpr uint32_t kMsgIdStatusShortened = 2157;
inline constexpr uint32_t kMsgIdInvalidIdEntry = 2158;
// Lines of a file not taken as written. 5020: key, value as read, what the setting accepts, value
// kept. 5021: key, value (no such setting). 5022: key, number of lines, value used.
inline constexpr uint32_t kMsgValueRefused = 5020;
inline constexpr uint32_t kMsgUnknownKey = 5021;
inline constexpr uint32_t kMsgRepeatedKey = 5022;
// 5023: key of a scrambled value that holds none (the value stays empty).
inline constexpr uint32_t kMsgScrambledUnreadable = 5023;

// Marks a file as a configuration file wherever it stands in the text.
inline constexpr std::u16string_view kConfigurationIdentifier =
    u"{E80D745B-961F-49B9-8D5D-9CB1443F9ADB}";
inline constexpr std::u16string_view kConfigurationAppName = u"Pelion";
// The configuration text starts after the first "[Config]" CR LF.
inline constexpr std::u16string_view kConfigurationSectionLine = u"[Config]\r\n";
// Larger files are refused without being read (a real file is well below 1 MiB).
inline constexpr std::uintmax_t kConfigurationFileMaxBytes = std::uintmax_t{64} * 1024 * 1024;

enum class OpenStatus : uint8_t {
    Opened,    // the file's settings are in the document, which now has the file's path
    Reverted,  // an ID-list entry was invalid: every setting is back at its default and the
               // document has no path, so that Save asks for a name instead of overwriting
    Failed,    // nothing was read; the document is unchanged
};

enum class OpenError : uint8_t {
    None,
    CannotRead,        // missing, a folder, no permission, read error or short read
    Empty,             // 0 bytes
    TooLarge,          // above kConfigurationFileMaxBytes
    NotConfiguration,  // no identifier, or no "[Config]" CR LF, before the first NUL
};

struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    OpenError error = OpenError::None;
    std::error_code systemError;  // CannotRead: the system's reason, when there is one
    std::u16string message;       // Failed: the file and what is wrong with it, for the user
    std::u16string encoding;      // how the text was read ("UTF-16LE", "UTF-8", "code page 932")
    // The reader's warning lines: shortened names and texts (2155..2157) and, when Reverted,
    // the invalid ID-list entries (2158). Once the open has finished (path, modified flag and,
    // when Reverted, the defaults in place) the views receive one HintConfigurationRead with
    // the same lines as its object; a Failed open notifies nobody.
    std::vector<std::u16string> warnings;

    bool Opened() const { return status == OpenStatus::Opened; }
};

enum class SaveError : uint8_t {
    None,
    IsFolder,     // the target is a folder
    CannotWrite,  // the folder or file cannot be written, or the disk is full
};

struct SaveResult {
    SaveError error = SaveError::None;
    std::error_code systemError;
    std::u16string message;  // the file and what went wrong, for the user

    bool Saved() const { return error == SaveError::None; }
};

// Reads `path` into `doc` (ReadConfiguration from a file). Opened: the document takes the path
// and is unmodified. Failed: the document is untouched.
OpenResult OpenConfigurationFile(CloneSoftDoc& doc, const std::filesystem::path& path);

// Writes `doc` to `path`. The text goes to a new file in the same folder first, which replaces
// `path` only once it is completely on disk: a failed save leaves an existing file as it was.
// On success the document takes the path and is unmodified; on failure it is untouched.
SaveResult SaveConfigurationFile(CloneSoftDoc& doc, const std::filesystem::path& path);

// The exact bytes SaveConfigurationFile writes for `doc`.
std::string ConfigurationFileBytes(const CloneSoftDoc& doc);

// Checks the bytes of a configuration file and parses its configuration text into `map`:
// UTF-16LE after a byte order mark FF FE, UTF-8 after EF BB BF or when the bytes are UTF-8
// beyond doubt, otherwise the ANSI code page (DecodeTextFile); the text ends at the first NUL.
// Returns None, Empty, TooLarge or NotConfiguration; `encoding`, when given, receives the name
// of the encoding read.
OpenError ParseConfigurationFile(std::string_view bytes, CIniData& map,
                                 std::u16string* encoding = nullptr);

}  // namespace pelion
