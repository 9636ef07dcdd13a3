#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The status filter's 200 user IDs, ten to a grid row. The IDs can be edited only while the
// status filter is on; an ID may appear once in the table.
class CListViewFunctionTrxInfoFilterList : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFunctionTrxInfoFilterList(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    bool IsListCellAvailable(const ScreenCell& cell) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
    int GetCellFontIndex(int row, int col) override;

  private:
    // Whether another element than `element` holds the user ID `id`.
    bool IsHeldElsewhere(int element, int id) const;
    // Shows the message in a plain box and opens the cell's editor again with `text`, to be
    // corrected.
    void Refuse(const ScreenCell& cell, uint32_t messageId, const QString& text);
};

}  // namespace pelion
