#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The lowest and highest volume the user can set on the radio. The screen keeps the minimum
// from rising above the maximum: the document checks each value on its own only.
class CListViewVolSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewVolSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    void EndCellEdit(const KEndEditInfo& info) override;

  private:
    // Whether `text` chosen in `row` keeps the minimum at or below the maximum.
    bool KeepsOrder(int row, const QString& text) const;
};

}  // namespace pelion
