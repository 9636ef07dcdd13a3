#include "ui/app/CompareCommands.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/SettingCatalogue.h"
#include "document/SettingsDiff.h"
#include "lang/LangText.h"
#include "session/CloneSession.h"
#include "ui/app/CDlgCompare.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/FindCommands.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgDocumentFilter = 5200;
constexpr uint32_t kMsgFileTitle = 5367;  // file name
constexpr uint32_t kMsgRadioTitle = 5368;
constexpr uint32_t kMsgFileColumn = 5371;
constexpr uint32_t kMsgRadioColumn = 5372;
constexpr uint32_t kMsgSameAsFile = 5376;  // file name
constexpr uint32_t kMsgSameAsRadio = 5377;
constexpr uint32_t kMsgNotOnAScreen = 5379;

// The differences of two files without the file information line: the file composes it from
// settings that are compared themselves, and a document not yet saved has none.
SettingsDiff WithoutComposedValues(SettingsDiff diff) {
    std::erase_if(diff.differences, [](const SettingDifference& d) {
        const std::optional<SettingElement> element = FindSettingByKey(d.key);
        return element && GetSettingDef(element->id).Has(kComposedInFile);
    });
    return diff;
}

// Entries of lists have no label of their own in the difference: they get the label of their
// cell ("ID List: Name 002") where a screen shows them.
void LabelListCells(SettingsDiff& diff, const std::vector<IndexedScreen>& index) {
    std::map<QString, QString> labels;
    for (const IndexedScreen& screen : index) {
        for (const ScreenCellInfo& cell : screen.cells) {
            if (!cell.listCell || cell.key.isEmpty()) continue;
            labels.emplace(cell.key, QStringLiteral("%1: %2").arg(screen.title, cell.label));
        }
    }
    for (SettingDifference& d : diff.differences) {
        if (d.label != d.key) continue;
        const auto found = labels.find(QString::fromStdU16String(d.key));
        if (found != labels.end()) d.label = found->second.toStdU16String();
    }
}

}  // namespace

CompareCommands::CompareCommands(const CloneSoftDoc& doc, ConnectionSettings& connection,
                                 SessionUi& ui, CMainFrame& frame)
    : QObject(&frame), doc_(doc), connection_(connection), ui_(ui), frame_(frame) {}

bool CompareCommands::Run(uint32_t commandId) {
    if (commandId == cmd::kFileCompare) {
        CompareWithFile();
    } else if (commandId == cmd::kCloneCompare) {
        CompareWithRadio();
    } else {
        return false;
    }
    return true;
}

void CompareCommands::CompareWithFile() {
    const QString path =
        AskOpenFileName(&frame_, {}, QtFilterFromLangFilter(Lang(kMsgDocumentFilter)));
    if (!path.isEmpty()) CompareWithFile(path);
}

bool CompareCommands::CompareWithFile(const QString& path) {
    // The file goes into a document of its own: this one stays as it is.
    CloneSoftDoc other;
    const OpenResult result =
        OpenConfigurationFile(other, std::filesystem::path(path.toStdU16String()));
    if (result.status == OpenStatus::Failed) {
        ShowMessage(&frame_, QString::fromStdU16String(result.message), MessageIcon::Error);
        return false;
    }
    const std::u16string name = QDir::toNativeSeparators(path).toStdU16String();
    ShowDifferences(WithoutComposedValues(DiffSettings(doc_, other)),
                    QString::fromStdU16String(
                        FormatLangText(kMsgFileTitle, QFileInfo(path).fileName().toStdU16String())),
                    Lang(kMsgFileColumn),
                    QString::fromStdU16String(FormatLangText(kMsgSameAsFile, name)));
    return true;
}

void CompareCommands::CompareWithRadio() {
    CloneSoftDoc radio;
    CloneSession session(connection_, ui_);
    std::vector<std::u16string> warnings;
    const SessionOutcome outcome = session.Read(radio, &warnings);
    if (!outcome.Succeeded()) {
        // A cancelled read has nothing to say.
        if (outcome.messageId != 0) {
            ShowMessage(&frame_, QString::fromStdU16String(outcome.message), MessageIcon::Error);
        }
        return;
    }
    // Values the radio does not report back are its defaults: they are not compared.
    SettingsDiffOptions options;
    options.b = DiffSource::Radio;
    ShowDifferences(DiffSettings(doc_, radio, options), Lang(kMsgRadioTitle), Lang(kMsgRadioColumn),
                    Lang(kMsgSameAsRadio));
}

void CompareCommands::ShowDifferences(const SettingsDiff& diff, const QString& title,
                                      const QString& otherCaption, const QString& sameText) {
    if (dialog_) dialog_->close();
    if (diff.Equal()) {
        ShowMessage(&frame_, sameText, MessageIcon::Information);
        return;
    }
    SettingsDiff shown = diff;
    LabelListCells(shown, ScreenCellIndexOf(frame_, doc_));
    dialog_ = new CDlgCompare(shown, title, otherCaption, &frame_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &CDlgCompare::goToKey, this, [this](const QString& key) {
        if (!GoToSettingKey(frame_, doc_, key)) {
            ShowMessage(dialog_, Lang(kMsgNotOnAScreen), MessageIcon::Information);
        }
    });
    dialog_->show();
    dialog_->raise();
}

}  // namespace pelion::ui
