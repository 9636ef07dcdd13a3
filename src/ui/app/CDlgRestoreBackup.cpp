/*
 * Lists backup files so that the user can pick one. The constructor keeps the backups vector and
 * adds one tree row per entry in its order, so row i stands for backups_[i], which SelectedPath
 * relies on. Open is enabled only while a row is current, and Open or a double click accepts; the
 * caller then reads SelectedPath.
 */
#include "ui/app/CDlgRestoreBackup.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>

#include "lang/LangText.h"
#include "text/Utf8.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 5382;
constexpr uint32_t kMsgLabel = 5383;  // "%s": the folder
constexpr uint32_t kMsgRadioColumn = 5384;
constexpr uint32_t kMsgTimeColumn = 5385;
constexpr uint32_t kMsgFileColumn = 5386;
constexpr uint32_t kMsgOpen = 5387;
constexpr uint32_t kMsgCancel = 101;
constexpr QSize kDialogSize(720, 420);

}  // namespace

QString BackupLocalTime(BackupClock::time_point time) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    // duration_cast drops sub-second parts (90.7 s after the epoch counts as 90 s); the seconds
    // are read as UTC and shown in the machine's local time zone.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

CDlgRestoreBackup::CDlgRestoreBackup(const QString& folder, std::vector<BackupFile> backups,
                                     QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
    setObjectName(QStringLiteral("restoreBackupDialog"));
    setWindowTitle(Lang(kMsgCaption));

    label_ = new QLabel(QString::fromStdU16String(FormatLangText(
                            kMsgLabel, QDir::toNativeSeparators(folder).toStdU16String())),
                        this);
    label_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("backupList"));
    list_->setHeaderLabels({Lang(kMsgRadioColumn), Lang(kMsgTimeColumn), Lang(kMsgFileColumn)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    for (const BackupFile& backup : backups_) {
        new QTreeWidgetItem(list_,
                            {QString::fromStdString(backup.radio), BackupLocalTime(backup.time),
                             QString::fromStdU16String(PathText(backup.path.filename()))});
    }
    // Each column sizes itself to its contents, so long file names are not cut.
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With no backups topLevelItem(0) is null, so no row is current and Open starts disabled.
    list_->setCurrentItem(list_->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(Lang(kMsgOpen), QDialogButtonBox::AcceptRole);
    buttons->addButton(Lang(kMsgCancel), QDialogButtonBox::RejectRole);
    open_->setDefault(true);
    open_->setEnabled(list_->currentItem() != nullptr);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { open_->setEnabled(current != nullptr); });
    // A double click lands on a row, so it accepts with a row that SelectedPath can resolve.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(kDialogSize);
}

QString CDlgRestoreBackup::SelectedPath() const {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // With no current row indexOfTopLevelItem gives -1, and the result is empty.
    if (row < 0 || static_cast<size_t>(row) >= backups_.size()) return {};
    return QString::fromStdU16String(PathText(backups_[static_cast<size_t>(row)].path));
}

}  // namespace pelion::ui
