#pragma once

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// Bluetooth: the master switch, the connection (automatic connection, audio link, PTT
// microphone, audio output), the audio of the Bluetooth device (volume link, echo and noise
// canceller) and the headset. Every row but the master switch is available only while
// Bluetooth is on; the echo canceller gain and delay also need the echo canceller.
class CListViewFunctionBluetooth : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewFunctionBluetooth(CloneSoftDoc& doc, QWidget* parent = nullptr);

    // Fills every value cell from the document and applies the availability of the rows.
    void RefreshFromDocument() override;
    // The one place that fills the cells and applies the rules: the refresh runs it, and the
    // commits of the two switches re-apply the rules they trigger.
    virtual void UpdateBluetoothRows();

  protected:
    bool IsRowAvailable(int row) const override;
};

}  // namespace pelion
