/*
 * Builds a placeholder page: a bold white-on-blue title label over either a word-wrapped notice or
 * an empty read-only grid, never both. The constructor chooses the body once, from whether the
 * notice is empty. Title and SetTitle go through the title label, and Notice gives an empty string
 * when the page has no notice label.
 */
#include "ui/app/FolderScreen.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelion::ui {

FolderScreen::FolderScreen(const QString& title, const QString& notice, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("folderScreen"));
    title_ = new QLabel(title, this);
    title_->setObjectName(QStringLiteral("folderScreenTitle"));
    title_->setMargin(4);
    title_->setAutoFillBackground(true);
    QPalette bar = title_->palette();
    bar.setColor(QPalette::Window, QColor(0x3A, 0x6E, 0xA5));
    bar.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(bar);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    // A non-empty notice fills the space under the title, and the early return leaves grid_ null.
    if (!notice.isEmpty()) {
        notice_ = new QLabel(notice, this);
        notice_->setObjectName(QStringLiteral("screenNotice"));
        notice_->setWordWrap(true);
        notice_->setMargin(12);
        notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notice_->setAutoFillBackground(true);
        layout->addWidget(notice_, 1);
        return;
    }
    // A table with no rows, columns or headers. NoEditTriggers keeps it read-only, while
    // StrongFocus still lets it take focus by click or Tab.
    grid_ = new QTableWidget(0, 0, this);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(grid_, 1);
}

void FolderScreen::SetTitle(const QString& title) {
    title_->setText(title);
}

QString FolderScreen::Title() const {
    return title_->text();
}

QString FolderScreen::Notice() const {
    return notice_ ? notice_->text() : QString();
}

}  // namespace pelion::ui
