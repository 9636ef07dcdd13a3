/*
 * Opens and saves the document as a configuration file. Opening reads the bytes within the size
 * limit, decodes them, finds the identifier and the first "[Config]" CR LF, and parses the text
 * after that line into a CIniData map. The map then goes to the document's ReadConfiguration; if
 * that read fails, the document reverts to its defaults. Saving goes the other way: the header
 * lines and the document's key=value lines are joined with CR LF and encoded as UTF-16LE with a
 * byte order mark. Any failure becomes a result with a language-file message naming the path and a
 * reason.
 */
#include "document/ConfigurationFile.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/CodePage.h"
#include "text/ReplaceFileContents.h"
#include "text/StdioFile.h"
#include "text/TextFileDecoding.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace fs = std::filesystem;
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

// The open and save errors: the file's path and the reason.
constexpr uint32_t kMsgCannotOpen = 5040;
constexpr uint32_t kMsgCannotSave = 5041;
// Reasons of our own, where the system gives none.
constexpr uint32_t kMsgFileTooLarge = 5042;
constexpr uint32_t kMsgFileEmpty = 5043;
constexpr uint32_t kMsgFileIncomplete = 5044;
constexpr uint32_t kMsgNotConfiguration = 5045;
constexpr uint32_t kMsgLineFeedOnly = 5046;

// A configuration file whose "[Config]" line ends in a line feed alone: the file has been saved
// by an editor that changed its line ends, which a refusal should say.
bool HasLineFeedOnlySection(std::string_view bytes) {
    // This second decode runs only after a NotConfiguration refusal. The identifier must also be
    // present, so a foreign file that happens to hold "[Config]" LF still gets the general
    // message.
    DecodedTextFile decoded;
    DecodeTextFile(bytes, decoded);
    return decoded.text.find(kConfigurationIdentifier) != std::u16string::npos &&
           decoded.text.find(u"[Config]\n") != std::u16string::npos;
}

std::u16string SystemReason(const std::error_code& error) {
    return FromUtf8(error.message());
}

// --- Open ---

struct ReadFailure {
    OpenError error = OpenError::None;
    std::error_code systemError;
    std::u16string reason;
};

// The whole file, read without going beyond kConfigurationFileMaxBytes.
ReadFailure ReadFileBytes(const fs::path& path, std::string& bytes) {
    std::error_code error;
    // Checking the status first refuses a folder before any open is tried.
    const fs::file_status status = fs::status(path, error);
    if (error) return {OpenError::CannotRead, error, SystemReason(error)};
    if (fs::is_directory(status)) {
        const auto isFolder = std::make_error_code(std::errc::is_a_directory);
        return {OpenError::CannotRead, isFolder, SystemReason(isFolder)};
    }
    // A file that is not regular (a pipe, for example) has no known size, so expected stays 0. Its
    // size is then judged only after the read.
    std::uintmax_t expected = 0;
    const bool regular = fs::is_regular_file(status);
    if (regular) {
        expected = fs::file_size(path, error);
        if (error) return {OpenError::CannotRead, error, SystemReason(error)};
        if (expected == 0) return {OpenError::Empty, {}, u"the file is empty"};
        if (expected > kConfigurationFileMaxBytes) {
            return {OpenError::TooLarge, {}, GetLangText(kMsgFileTooLarge)};
        }
    }

    // Clearing errno first means a value left by an earlier call is not reported as the reason
    // this open failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = LastErrorCode();
        return {OpenError::CannotRead, error, SystemReason(error)};
    }
    bytes.clear();
    if (regular) bytes.reserve(static_cast<size_t>(expected));
    char chunk[64 * 1024];
    // The condition is checked before each chunk, so the read stops at most one chunk past the
    // limit. For example, at exactly 64 MiB one more 64 KiB chunk is read, the size passes the
    // limit, and the check below refuses the file.
    while (bytes.size() <= kConfigurationFileMaxBytes) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        // The last chunk is appended first, since gcount holds its partial length even when eof or
        // failure ends the loop.
        if (!in) break;
    }
    if (in.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return {OpenError::CannotRead, error, SystemReason(error)};
    }
    if (bytes.size() > kConfigurationFileMaxBytes) {
        return {OpenError::TooLarge, {}, GetLangText(kMsgFileTooLarge)};
    }
    if (bytes.empty()) return {OpenError::Empty, {}, GetLangText(kMsgFileEmpty)};
    // A regular file that shrank between file_size and the read is refused, not half-read.
    if (regular && bytes.size() < expected) {
        return {OpenError::CannotRead, {}, GetLangText(kMsgFileIncomplete)};
    }
    return {};
}

SaveResult SaveFailure(const fs::path& path, SaveError kind, std::error_code error) {
    SaveResult result;
    result.error = kind;
    result.systemError = error;
    result.message = FormatLangText(kMsgCannotSave, PathText(path), SystemReason(error));
    return result;
}

}  // namespace

OpenError ParseConfigurationFile(std::string_view bytes, CIniData& map, std::u16string* encoding) {
    // These checks are repeated because the function also takes bytes that did not come from
    // ReadFileBytes.
    if (bytes.empty()) return OpenError::Empty;
    if (bytes.size() > kConfigurationFileMaxBytes) return OpenError::TooLarge;
    DecodedTextFile decoded;
    DecodeTextFile(bytes, decoded);
    if (encoding != nullptr) *encoding = TextFileEncodingName(decoded);
    const std::u16string& text = decoded.text;
    const size_t section = text.find(kConfigurationSectionLine);
    if (text.find(kConfigurationIdentifier) == std::u16string::npos ||
        section == std::u16string::npos) {
        return OpenError::NotConfiguration;
    }
    // The map sees only the text after the first section line; anything before it, the identifier
    // included, is never parsed.
    map.ParseText(std::u16string_view(text).substr(section + kConfigurationSectionLine.size()));
    return OpenError::None;
}

OpenResult OpenConfigurationFile(CloneSoftDoc& doc, const fs::path& path) {
    OpenResult result;
    std::string bytes;
    ReadFailure failure = ReadFileBytes(path, bytes);
    CIniData map;
    if (failure.error == OpenError::None) {
        // The map is filled only when the bytes were read completely.
        failure.error = ParseConfigurationFile(bytes, map, &result.encoding);
        if (failure.error == OpenError::NotConfiguration) {
            failure.reason = GetLangText(HasLineFeedOnlySection(bytes) ? kMsgLineFeedOnly
                                                                       : kMsgNotConfiguration);
        }
    }
    if (failure.error != OpenError::None) {
        result.error = failure.error;
        result.systemError = failure.systemError;
        result.message = FormatLangText(kMsgCannotOpen, PathText(path), failure.reason);
        return result;
    }

    ConfigurationReadResult read = doc.ReadConfiguration(map, true);
    // The flag is cleared in both branches, because ReadConfiguration and ApplyDefaults store
    // values without calling the setters.
    doc.SetModifiedFlag(false);
    if (read.ok) {
        doc.SetPathName(PathText(path));
        result.status = OpenStatus::Opened;
    } else {
        // The partly read values are dropped, so no half-applied file stays in the document.
        doc.ApplyDefaults();
        doc.SetPathName({});
        result.status = OpenStatus::Reverted;
    }
    result.warnings = std::move(read.warnings);
    // The views learn of the read only now that the document has its path and flag.
    WarningListHint hint;
    hint.lines = result.warnings;
    doc.UpdateAllViews(HintConfigurationRead, &hint);
    return result;
}

std::string ConfigurationFileBytes(const CloneSoftDoc& doc) {
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, true);

    std::u16string text;
    const auto appendLine = [&text](std::u16string_view line) {
        text.append(line);
        text.append(kLineEnd);
    };
    appendLine(u";" + std::u16string(kConfigurationIdentifier));
    appendLine(u";" + std::u16string(kConfigurationAppName));
    // The section line is cut by its last two characters, CR LF, because appendLine adds kLineEnd
    // itself. The result is exactly kConfigurationSectionLine, which the parser looks for.
    appendLine(kConfigurationSectionLine.substr(0, kConfigurationSectionLine.size() - 2));
    for (const std::u16string& line : lines)
        appendLine(line);

    return EncodeUtf16LeWithBom(text);
}

SaveResult SaveConfigurationFile(CloneSoftDoc& doc, const fs::path& path) {
    // A target that is a folder is reported as IsFolder; every other error code from
    // ReplaceFileContents counts as CannotWrite.
    if (const std::error_code error = ReplaceFileContents(path, ConfigurationFileBytes(doc))) {
        return SaveFailure(
            path, error == std::errc::is_a_directory ? SaveError::IsFolder : SaveError::CannotWrite,
            error);
    }
    // The path and the modified flag change only after the new contents are in place.
    doc.SetPathName(PathText(path));
    doc.SetModifiedFlag(false);
    return {};
}

}  // namespace pelion
