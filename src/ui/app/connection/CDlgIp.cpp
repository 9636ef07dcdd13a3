/*
 * Asks for the radio's IPv4 address in an edit limited to 15 digits and dots. An empty entry
 * clears the address, and any other entry is validated and kept in normalised form.
 */
#include "ui/app/connection/CDlgIp.h"

#include "text/TextHelpers.h"
#include "ui/dialog/Dialogs.h"
#include "ui/edit/KEdit.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2120;
constexpr uint32_t kMsgLabel = 2121;
constexpr uint32_t kMsgInvalid = 2122;
constexpr int kMaxChars = 15;  // "255.255.255.255"

}  // namespace

CDlgIp::CDlgIp(const std::u16string& address, QWidget* parent)
    : ConnectionEntryDialog(QStringLiteral("ipDialog"), kMsgCaption, kMsgLabel, parent) {
    SetEntry(kMaxChars, QStringLiteral("0123456789."), QString::fromStdU16String(address));
}

bool CDlgIp::Accept(const QString& text) {
    if (text.isEmpty()) {
        address_.clear();
        return true;
    }
    std::u16string normalised;
    if (!ValidateIPv4(text.toStdU16String(), IpHostRules, &normalised)) {
        ShowMessage(this, ConnectionText(kMsgInvalid), MessageIcon::Error);
        return false;
    }
    address_ = std::move(normalised);
    // Writing the normalised form back makes the edit show exactly what Address() returns.
    Edit()->setText(QString::fromStdU16String(address_));
    return true;
}

}  // namespace pelion::ui
