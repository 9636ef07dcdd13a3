/*
 * Wraps the settings-file open and save for the command-line commands, turning their results into
 * a report, stderr lines and booleans; also counts ID-list entries in use and probes whether a
 * path can be written. LoadDocument is the base: LoadDocumentStrict calls it with stderr as the
 * warnings stream and accepts only a full load.
 */
#include "cli/DocumentFiles.h"

#include <ostream>
#include <random>
#include <string>
#include <system_error>

#include "cli/CliContext.h"
#include "cli/CliMessages.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "text/StdioFile.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace fs = std::filesystem;

LoadReport LoadDocument(const CliContext& context, CloneSoftDoc& doc, const fs::path& path,
                        std::ostream& warnings) {
    const OpenResult result = OpenConfigurationFile(doc, path);
    LoadReport report;
    // On failure the report keeps its defaults: outcome Failed, no encoding, zero warnings; the
    // failed open's warnings are not printed.
    if (result.status == OpenStatus::Failed) {
        context.Error(ToUtf8(result.message));
        return report;
    }
    for (const std::u16string& line : result.warnings)
        warnings << ToUtf8(line) << '\n';
    // Any status other than Failed and Reverted counts as Loaded.
    report.outcome = result.status == OpenStatus::Reverted ? LoadOutcome::RevertedToDefaults
                                                           : LoadOutcome::Loaded;
    report.encoding = result.encoding;
    report.warningCount = result.warnings.size();
    return report;
}

bool LoadDocumentStrict(const CliContext& context, CloneSoftDoc& doc, const fs::path& path) {
    // A reverted file has named its invalid entries in its warnings already.
    return LoadDocument(context, doc, path, context.err).outcome == LoadOutcome::Loaded;
}

bool SaveDocument(const CliContext& context, CloneSoftDoc& doc, const fs::path& path) {
    const SaveResult result = SaveConfigurationFile(doc, path);
    if (!result.Saved()) context.Error(ToUtf8(result.message));
    return result.Saved();
}

unsigned CountIdEntriesInUse(const CloneSoftDoc& doc) {
    unsigned inUse = 0;
    // Only table 0 is counted; an entry is in use when its ID type text is not empty.
    for (int entry = 0; entry < kIdListEntries; ++entry)
        inUse += doc.GetIdType(0, entry).empty() ? 0 : 1;
    return inUse;
}

std::u16string WhyCannotSave(const fs::path& path) {
    const auto reason = [](const std::error_code& error) { return FromUtf8(error.message()); };
    std::error_code error;
    // The error_code overload does not throw; a status call that fails leaves a status for which
    // the checks below are false, so a missing path falls through to the new-file case.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return reason(std::make_error_code(std::errc::is_a_directory));
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return GetLangText(kMsgNotRegularFile);
        // Opening for update changes nothing; it asks whether the file may be written.
        const FilePtr file(OpenStdioFile(path, "r+b"));
        // An empty text means writable; otherwise the reason is the system's message for the
        // open's error.
        return file ? std::u16string() : reason(LastErrorCode());
    }
    // A new file: whether one can be made in its folder.
    std::random_device seed;
    // A bare file name probes the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A random name keeps the probe off existing files, and "x" makes the open fail instead of
    // replacing a file that already has that name.
    const fs::path probe =
        folder / (".pelion-cli-" + std::to_string(std::mt19937(seed())()) + ".tmp");
    FilePtr created(OpenStdioFile(probe, "wbx"));
    if (!created) return reason(LastErrorCode());
    created.reset();
    // The probe is closed before removal; a failed removal is ignored through `error`.
    fs::remove(probe, error);
    return {};
}

}  // namespace pelion::cli
