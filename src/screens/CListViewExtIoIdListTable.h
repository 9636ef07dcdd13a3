#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The external I/O address table: 16 addresses (0 to 15), each naming an entry of the ID list,
// all calls, or nothing.
class CListViewExtIoIdListTable : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewExtIoIdListTable(CloneSoftDoc& doc, QWidget* parent = nullptr);

  protected:
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
    // "Null", "All" and every entry of the ID list as it is now.
    QStringList CustomChoices(const ScreenCell& cell) override;
};

}  // namespace pelion
