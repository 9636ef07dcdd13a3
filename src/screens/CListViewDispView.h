#pragma once

#include <string>

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// What the radio's display shows (standby item, time zone, name, destination, date format,
// history, talk group and network selection, icons) and the backlight and contrast of the radio
// and of the speaker microphone.
class CListViewDispView : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewDispView(CloneSoftDoc& doc, QWidget* parent = nullptr);

    // The text of a UTC offset of `minutes` (-840 to 840): "-09:30", "00:00", "+05:45".
    static std::u16string UtcOffsetText(int minutes);

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
};

}  // namespace pelion
