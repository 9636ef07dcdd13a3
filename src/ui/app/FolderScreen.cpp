#include "ui/app/FolderScreen.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelion::ui {

FolderScreen::FolderScreen(const QString& title, QWidget* parent) : QWidget(parent) {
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

    grid_ = new QTableWidget(0, 0, this);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(grid_, 1);
}

void FolderScreen::SetTitle(const QString& title) {
    title_->setText(title);
}

QString FolderScreen::Title() const {
    return title_->text();
}

}  // namespace pelion::ui
