#pragma once

#include <filesystem>
#include <iosfwd>

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::cli {

struct CliContext;

enum class LoadOutcome { Loaded, RevertedToDefaults, Failed };

// Opens a settings file into `doc`. Warning lines go to `warnings`, a failure as one line to
// stderr.
LoadOutcome LoadDocument(const CliContext& context, CloneSoftDoc& doc,
                         const std::filesystem::path& path, std::ostream& warnings);

// As LoadDocument with warnings on stderr, for commands that work on the file's settings: a file
// that reverted to defaults holds no settings to work on and counts as a failure.
bool LoadDocumentStrict(const CliContext& context, CloneSoftDoc& doc,
                        const std::filesystem::path& path);

// Saves `doc` to `path`; a failure is reported as one line on stderr.
bool SaveDocument(const CliContext& context, CloneSoftDoc& doc, const std::filesystem::path& path);

}  // namespace pelion::cli
