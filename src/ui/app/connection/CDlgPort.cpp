/*
 * Asks for the radio's TCP port in an edit of at most five digits and keeps it only when it lies
 * between 1 and 65535.
 */
#include "ui/app/connection/CDlgPort.h"

#include "text/TextHelpers.h"
#include "ui/dialog/Dialogs.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2130;
constexpr uint32_t kMsgLabel = 2131;
constexpr uint32_t kMsgInvalid = 2132;
constexpr int kMaxChars = 5;  // "65535"
constexpr int32_t kHighestPort = 65535;

}  // namespace

CDlgPort::CDlgPort(uint32_t port, QWidget* parent)
    : ConnectionEntryDialog(QStringLiteral("portDialog"), kMsgCaption, kMsgLabel, parent) {
    SetEntry(kMaxChars, QStringLiteral("0123456789"), QString::number(port));
}

bool CDlgPort::Accept(const QString& text) {
    const int32_t port = ReadDecimal(text.toStdU16String());
    // Five digits allow values up to 99999, so the upper bound must be checked here: "70000" and
    // "0" are both refused.
    if (port < 1 || port > kHighestPort) {
        ShowMessage(this, ConnectionText(kMsgInvalid), MessageIcon::Error);
        return false;
    }
    port_ = static_cast<uint32_t>(port);
    return true;
}

}  // namespace pelion::ui
