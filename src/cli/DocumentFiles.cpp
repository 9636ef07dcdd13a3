#include "cli/DocumentFiles.h"

#include <ostream>

#include "cli/CliContext.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "text/Utf8.h"

namespace pelion::cli {

LoadOutcome LoadDocument(const CliContext& context, CloneSoftDoc& doc,
                         const std::filesystem::path& path, std::ostream& warnings) {
    const OpenResult result = OpenConfigurationFile(doc, path);
    if (result.status == OpenStatus::Failed) {
        context.Error(ToUtf8(result.message));
        return LoadOutcome::Failed;
    }
    for (const std::u16string& line : result.warnings)
        warnings << ToUtf8(line) << '\n';
    return result.status == OpenStatus::Reverted ? LoadOutcome::RevertedToDefaults
                                                 : LoadOutcome::Loaded;
}

bool LoadDocumentStrict(const CliContext& context, CloneSoftDoc& doc,
                        const std::filesystem::path& path) {
    switch (LoadDocument(context, doc, path, context.err)) {
        case LoadOutcome::Loaded:
            return true;
        case LoadOutcome::RevertedToDefaults:
            context.Error(path, u"invalid ID list entry: the file's settings were not loaded");
            return false;
        case LoadOutcome::Failed:
            return false;
    }
    return false;
}

bool SaveDocument(const CliContext& context, CloneSoftDoc& doc, const std::filesystem::path& path) {
    const SaveResult result = SaveConfigurationFile(doc, path);
    if (!result.Saved()) context.Error(ToUtf8(result.message));
    return result.Saved();
}

}  // namespace pelion::cli
