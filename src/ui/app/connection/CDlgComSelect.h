#pragma once

#include <cstdint>
#include <string>

#include "link/ConnectionSettings.h"
#include "session/SerialPortNumbering.h"
#include "ui/app/connection/ConnectionEntryDialog.h"

class QTreeWidget;

namespace pelion::ui {

// COM Port > More...: a port number from 1 to 256 that a present serial device has, or the path
// of a serial device typed by hand (a pseudo-terminal, /dev/serial/by-id/...). The present
// devices are listed with their numbers; picking one enters its number. Other numbers are
// refused with message 2002, a number no device has and a path that does not exist with
// messages of their own.
class CDlgComSelect : public ConnectionEntryDialog {
    Q_OBJECT

  public:
    static constexpr uint32_t kHighestNumber = 256;

    CDlgComSelect(const SerialPortNumbering& ports, const ConnectionSettings& current,
                  QWidget* parent = nullptr);

    QTreeWidget* DeviceList() const { return list_; }

    // After OK: the device chosen and its number (0 for a device the list does not hold).
    const std::string& Device() const { return device_; }
    uint32_t Number() const { return number_; }

  protected:
    bool Accept(const QString& text) override;

  private:
    const SerialPortNumbering& ports_;
    QTreeWidget* list_ = nullptr;
    std::string device_;
    uint32_t number_ = 0;
};

}  // namespace pelion::ui
