/*
 * Shows warning lines in a one-column list under a warning icon and text, and lets the user save
 * them to a text file without closing the dialog. The dialog keeps a reference to the caller's
 * vector, not a copy, so that vector must live as long as the dialog. ShowImportWarnings meets
 * this by building the dialog as a local around the lines it is given. Save encodes the lines
 * through AnsiText and writes them with QFile.
 */
#include "ui/app/CDlgImportWarning.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lang/LangText.h"
#include "text/CodePage.h"
#include "ui/dialog/Dialogs.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2149;
constexpr uint32_t kMsgLabel = 2150;
constexpr uint32_t kMsgColumn = 2151;
constexpr uint32_t kMsgSave = 2152;
constexpr uint32_t kMsgDefaultExtension = 2159;
constexpr uint32_t kMsgFilter = 2160;
constexpr uint32_t kMsgClose = 102;
constexpr uint32_t kMsgSaveFailed = 2020;
constexpr int kColumnWidth = 700;
// 438 × 285 dialog units at the usual dialog font.
constexpr QSize kDialogSize(766, 463);

// Each line in the ANSI code page, then CR LF. A character the code page lacks becomes "?".
QByteArray AnsiText(const std::vector<std::u16string>& lines) {
    QByteArray text;
    for (const std::u16string& line : lines) {
        std::string bytes;
        // When EncodeCodePage reports failure, the line falls back to Qt's local 8-bit encoding,
        // so no line is dropped.
        if (!EncodeCodePage(AnsiCodePage(), line, bytes)) {
            bytes = QString::fromStdU16String(line).toLocal8Bit().toStdString();
        }
        text.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        // Every line, the last included, ends with CR LF.
        text.append("\r\n");
    }
    return text;
}

}  // namespace

CDlgImportWarning::CDlgImportWarning(const std::vector<std::u16string>& lines, QWidget* parent)
    : QDialog(parent), lines_(lines) {
    setObjectName(QStringLiteral("importWarningDialog"));
    setWindowTitle(Lang(kMsgCaption));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    label_ = new QLabel(Lang(kMsgLabel), this);
    label_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("warningList"));
    list_->setColumnCount(1);
    list_->setHeaderLabels({Lang(kMsgColumn)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // Without stretch the column keeps kColumnWidth even when the list is narrower, and the list
    // then scrolls horizontally.
    list_->header()->setStretchLastSection(false);
    list_->setColumnWidth(0, kColumnWidth);
    for (const std::u16string& line : lines_) {
        new QTreeWidgetItem(list_, {QString::fromStdU16String(line)});
    }

    save_ = new QPushButton(Lang(kMsgSave), this);
    close_ = new QPushButton(Lang(kMsgClose), this);
    // Close is the default button and accepts the dialog.
    close_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, &CDlgImportWarning::Save);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(label_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(kDialogSize);
}

void CDlgImportWarning::Save() {
    const QString name = AskSaveFileName(this, {}, QtFilterFromLangFilter(Lang(kMsgFilter)),
                                         Lang(kMsgDefaultExtension));
    if (name.isEmpty()) return;
    const QByteArray text = AnsiText(lines_);
    QFile file(name);
    // Truncate replaces any old contents; a short write or a failed flush counts as a failure, and
    // the error box quotes QFile's reason with the native path.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
        file.flush()) {
        return;
    }
    ShowMessage(this,
                QStringLiteral("%1\n\n\"%2\": %3")
                    .arg(Lang(kMsgSaveFailed), QDir::toNativeSeparators(name), file.errorString()),
                MessageIcon::Error);
}

void ShowImportWarnings(QWidget* parent, const std::vector<std::u16string>& lines) {
    // No warnings means no dialog.
    if (lines.empty()) return;
    CDlgImportWarning dialog(lines, parent);
    RunDialog(dialog);
}

}  // namespace pelion::ui
