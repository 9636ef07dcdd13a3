#include "ui/app/DocumentCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <filesystem>
#include <system_error>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"
#include "lang/LangText.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

namespace fs = std::filesystem;

// The file type of the document: file dialog filters (the settings files, all files) and
// default extension.
constexpr uint32_t kMsgDocumentFilter = 5200;
constexpr char16_t kDocumentExtension[] = u"ini";

constexpr uint32_t kMsgIdListFilter = 2110;
constexpr uint32_t kMsgIdListExportFailed = 2019;
// "Save changes to %s?" with the document's path, or its title when it has none.
constexpr uint32_t kMsgAskToSave = 61699;

// Open offers every file as well; a save offers only the settings file type.
QString DocumentFilter(bool forSave) {
    const QString filters = QtFilterFromLangFilter(Lang(kMsgDocumentFilter));
    return forSave ? filters.section(QStringLiteral(";;"), 0, 0) : filters;
}

fs::path FsPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

// Why a CSV file could not be read. On POSIX systems "invalid data" and "permission denied"
// share one number: a file that opens was refused for its content.
QString CsvReadReason(int error, const QString& path) {
    if (error == kCsvInvalidData) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromStdU16String(LangLoadErrorText(kLangInvalidData));
        }
    }
    return QString::fromStdString(std::system_category().message(error));
}

}  // namespace

DocumentCommands::DocumentCommands(CloneSoftDoc& doc, QWidget* window)
    : QObject(window), doc_(doc), window_(window) {
    recentFiles_.Load();
}

bool DocumentCommands::SaveModified() {
    if (!doc_.IsModified()) return true;
    const std::u16string name = doc_.GetPathName().empty() ? doc_.GetTitle() : doc_.GetPathName();
    switch (ShowMessage(window_, QString::fromStdU16String(FormatLangText(kMsgAskToSave, name)),
                        MessageIcon::Question, MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            return SaveDocument();
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

bool DocumentCommands::NewDocument() {
    if (!SaveModified()) return false;
    doc_.OnNewDocument();
    emit documentNameChanged();
    return true;
}

void DocumentCommands::AskAndOpen() {
    const QString path = AskOpenFileName(window_, {}, DocumentFilter(false));
    if (!path.isEmpty()) OpenDocumentFile(path);
}

bool DocumentCommands::OpenDocumentFile(const QString& path) {
    if (!SaveModified()) return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The views refresh on the open's own notification.
    const OpenResult result = OpenConfigurationFile(doc_, FsPath(absolute));
    if (result.status == OpenStatus::Failed) {
        ShowMessage(window_, QString::fromStdU16String(result.message), MessageIcon::Error);
        RemoveRecentFile(absolute);
        return false;
    }
    // A reverted open left the defaults without a path: it is no recent file.
    if (result.Opened()) AddRecentFile(absolute);
    emit documentNameChanged();
    ShowImportWarnings(window_, result.warnings);
    return true;
}

bool DocumentCommands::SaveDocument() {
    if (doc_.GetPathName().empty()) return SaveDocumentAs();
    return SaveTo(QString::fromStdU16String(doc_.GetPathName()));
}

bool DocumentCommands::SaveDocumentAs() {
    const QString name =
        AskSaveFileName(window_, {}, DocumentFilter(true), QString::fromUtf16(kDocumentExtension));
    if (name.isEmpty()) return false;
    const QString absolute = QFileInfo(name).absoluteFilePath();
    if (!SaveTo(absolute)) return false;
    AddRecentFile(absolute);
    return true;
}

bool DocumentCommands::SaveTo(const QString& path) {
    const SaveResult result = SaveConfigurationFile(doc_, FsPath(path));
    if (!result.Saved()) {
        ShowMessage(window_, QString::fromStdU16String(result.message), MessageIcon::Error);
        return false;
    }
    emit documentNameChanged();
    return true;
}

void DocumentCommands::OpenRecentFile(int index) {
    const QStringList& entries = recentFiles_.Entries();
    if (index < 0 || index >= entries.size()) return;
    // A copy: opening changes the list.
    OpenDocumentFile(QString(entries[index]));
}

void DocumentCommands::ImportIdList() {
    const QString name =
        AskOpenFileName(window_, {}, QtFilterFromLangFilter(Lang(kMsgIdListFilter)));
    if (name.isEmpty()) return;
    CsvImportResult result;
    {
        // Everything the import changes is one undo step.
        const DocumentEditScope edit(doc_);
        result = ::pelion::ImportIdList(doc_, FsPath(name));
    }
    const QString file = QDir::toNativeSeparators(name);
    const QString errorText = QString::fromStdU16String(result.errorText);
    if (result.error == kCsvNoEntries) {
        // The file was read, but no record could be taken: the error, then why each record was
        // not taken.
        ShowMessage(window_, QStringLiteral("%1\n\n\"%2\"").arg(errorText, file),
                    MessageIcon::Error);
    } else if (result.error != 0) {
        ShowMessage(window_,
                    QStringLiteral("%1\n\n\"%2\": %3")
                        .arg(errorText, file, CsvReadReason(result.error, name)),
                    MessageIcon::Error);
        return;
    }
    ShowImportWarnings(window_, result.warnings);
}

void DocumentCommands::ExportIdList() {
    const QString name = AskSaveFileName(
        window_, {}, QtFilterFromLangFilter(Lang(kMsgIdListFilter)), QStringLiteral("csv"));
    if (name.isEmpty()) return;
    const CsvExportResult result = ::pelion::ExportIdList(doc_, FsPath(name));
    if (!result.ok) {
        ShowMessage(window_,
                    QStringLiteral("%1\n\n%2")
                        .arg(Lang(kMsgIdListExportFailed), QString::fromStdU16String(result.error)),
                    MessageIcon::Error);
    }
}

void DocumentCommands::AddRecentFile(const QString& path) {
    recentFiles_.Add(path);
    recentFiles_.Save();
    emit recentFilesChanged();
}

void DocumentCommands::RemoveRecentFile(const QString& path) {
    recentFiles_.Remove(path);
    recentFiles_.Save();
    emit recentFilesChanged();
}

}  // namespace pelion::ui
