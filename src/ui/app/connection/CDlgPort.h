#pragma once

#include <cstdint>

#include "ui/app/connection/ConnectionEntryDialog.h"

namespace pelion::ui {

// The radio's TCP port, 1 to 65535; any other entry is refused with message 2132.
class CDlgPort : public ConnectionEntryDialog {
    Q_OBJECT

  public:
    CDlgPort(uint32_t port, QWidget* parent = nullptr);

    // After OK: the port entered.
    uint32_t Port() const { return port_; }

  protected:
    bool Accept(const QString& text) override;

  private:
    uint32_t port_ = 0;
};

}  // namespace pelion::ui
