#pragma once

#include <QTreeWidget>
#include <cstdint>

namespace pelion::ui {

// The navigation tree. Every item carries its node id (which screen it shows) and the index of
// its image in the tree's image list.
class CLeftView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit CLeftView(QWidget* parent = nullptr);

    // Appends an item under `parent` (the top level when null) with the language text `textId`.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, uint32_t textId, int image, int nodeId);

    // The width that shows the labels of every item now visible (those inside collapsed folders
    // are not), with their indentation, icons, the frame and a vertical scroll bar when needed.
    int ContentWidth();

    static int NodeId(const QTreeWidgetItem* item);
    static int ItemImage(const QTreeWidgetItem* item);
    static void SetItemImage(QTreeWidgetItem* item, int image);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  signals:
    // The selection moved from the item of node `oldNodeId` (-1 for none) to `current`.
    void nodeSelected(int oldNodeId, QTreeWidgetItem* current);
};

}  // namespace pelion::ui
