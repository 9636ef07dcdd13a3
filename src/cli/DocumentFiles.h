#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::cli {

struct CliContext;

enum class LoadOutcome { Loaded, RevertedToDefaults, Failed };

struct LoadReport {
    LoadOutcome outcome = LoadOutcome::Failed;
    std::u16string encoding;  // how the file was read, unless Failed
    size_t warningCount = 0;  // lines written to the warnings stream
};

// Opens a settings file into `doc`. Each warning line of the open goes to `warnings`, once; a
// failure to open is one line on stderr. A file that reverted to its defaults says so in its own
// warning lines (the invalid ID-list entries).
LoadReport LoadDocument(const CliContext& context, CloneSoftDoc& doc,
                        const std::filesystem::path& path, std::ostream& warnings);

// As LoadDocument with warnings on stderr, for commands that work on the file's settings: a file
// that reverted to defaults holds no settings to work on and counts as a failure.
bool LoadDocumentStrict(const CliContext& context, CloneSoftDoc& doc,
                        const std::filesystem::path& path);

// Saves `doc` to `path`; a failure is reported as one line on stderr.
bool SaveDocument(const CliContext& context, CloneSoftDoc& doc, const std::filesystem::path& path);

// The ID-list entries that are not free (have an ID type).
unsigned CountIdEntriesInUse(const CloneSoftDoc& doc);

// Why a file could not be saved at `path` (the folder is missing or not writable, the target is
// a folder or read-only), or the empty text when it can. Leaves nothing behind: an existing
// target is only opened, and the probe file made in a new target's folder is removed again.
std::u16string WhyCannotSave(const std::filesystem::path& path);

}  // namespace pelion::cli
