#include "ui/app/CLeftView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "lang/LangText.h"
#include "ui/app/TreeImages.h"

namespace pelion::ui {
namespace {

constexpr int kNodeIdRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

}  // namespace

CLeftView::CLeftView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("navigationTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));
    // The column is as wide as its labels, so that a narrow tree scrolls instead of cutting them;
    // never narrower than the tree, so that a selected row is highlighted across it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                emit nodeSelected(previous ? NodeId(previous) : -1, current);
            });
}

QTreeWidgetItem* CLeftView::AddNode(QTreeWidgetItem* parent, uint32_t textId, int image,
                                    int nodeId) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdU16String(GetLangText(textId)));
    item->setData(0, kNodeIdRole, nodeId);
    SetItemImage(item, image);
    return item;
}

int CLeftView::ContentWidth() {
    // Lays out the items a folder just opened or closed, and the scroll range with them.
    doItemsLayout();
    int width = sizeHintForColumn(0) + 2 * frameWidth();
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > bar->minimum()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    }
    return width;
}

void CLeftView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    header()->setMinimumSectionSize(viewport()->width());
}

int CLeftView::NodeId(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNodeIdRole).toInt() : -1;
}

int CLeftView::ItemImage(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : -1;
}

void CLeftView::SetItemImage(QTreeWidgetItem* item, int image) {
    item->setData(0, kImageRole, image);
    item->setIcon(0, TreeImage(image));
}

}  // namespace pelion::ui
