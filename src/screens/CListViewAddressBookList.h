#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The ID list: one grid row per entry with its type, its ID (or, for a telephone entry, its
// dial number) and its name. The ID and name of a free entry are empty and cannot be entered.
class CListViewAddressBookList : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewAddressBookList(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    bool IsListCellAvailable(const ScreenCell& cell) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;

  private:
    void CommitIdOrNumber(const ScreenCell& cell, const QString& text);
    void CommitName(const ScreenCell& cell, const QString& text);
};

}  // namespace pelion
