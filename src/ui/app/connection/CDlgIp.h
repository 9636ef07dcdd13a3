#pragma once

#include <string>

#include "ui/app/connection/ConnectionEntryDialog.h"

namespace pelion::ui {

// The radio's IP address for TCP: empty (the COM port is used) or an IPv4 address a host can
// have. OK normalises the address ("192.168.001.010" becomes "192.168.1.10"); any other entry
// is refused with message 2122.
class CDlgIp : public ConnectionEntryDialog {
    Q_OBJECT

  public:
    CDlgIp(const std::u16string& address, QWidget* parent = nullptr);

    // After OK: the address entered, normalised, or empty.
    const std::u16string& Address() const { return address_; }

  protected:
    bool Accept(const QString& text) override;

  private:
    std::u16string address_;
};

}  // namespace pelion::ui
