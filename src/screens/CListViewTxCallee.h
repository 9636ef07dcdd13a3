#pragma once

#include <string>

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Call destination: default ID type, default ID and the talk group of the ID list.
class CListViewTxCallee : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewTxCallee(CloneSoftDoc& doc, QWidget* parent = nullptr);

    // Text of talk-group index `index` (0 = none, n = ID-list entry n - 1). For the list
    // (forList) only "user_group" entries have a text; for the cell every index has one.
    std::u16string TalkGroupChoiceText(int index, bool forList) const;

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
