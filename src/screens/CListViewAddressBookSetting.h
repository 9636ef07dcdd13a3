#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Address book options: whether the ID list is used, the entry shown at its top and whether
// "All" is shown in it.
class CListViewAddressBookSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewAddressBookSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);

    void RefreshFromDocument() override;

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
    void EndCellEdit(const KEndEditInfo& info) override;

  private:
    // Rows 2 and 3 follow the ID-list switch; "All" can only be hidden while another entry is
    // at the top of the list.
    void ApplyOptionRules();
};

}  // namespace pelion
