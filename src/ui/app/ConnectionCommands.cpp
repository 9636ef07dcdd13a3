#include "ui/app/ConnectionCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "lang/LangText.h"
#include "link/CCloneSoftSerialPort.h"
#include "radiosim/RadioSimulator.h"
#include "session/CloneSession.h"
#include "text/Utf8.h"
#include "ui/app/CommandIds.h"
#include "ui/app/connection/CDlgComSelect.h"
#include "ui/app/connection/CDlgIp.h"
#include "ui/app/connection/CDlgPort.h"
#include "ui/dialog/Dialogs.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgItemDetail = 5350;  // a menu item and what it stands for
constexpr uint32_t kMsgPortAndDevice = 5356;
constexpr uint32_t kMsgDemoFailed = 5357;
constexpr uint32_t kMsgDemoInUse = 5358;

constexpr std::array<uint32_t, 4> kComPortCommands{cmd::kComPort1, cmd::kComPort2, cmd::kComPort3,
                                                   cmd::kComPort4};
// Numbers from here on are chosen through More... and carry its check mark.
constexpr uint32_t kFirstMorePort = kComPortCommands.size() + 1;

struct SpeedCommand {
    uint32_t id;
    uint32_t bitRate;
};
constexpr std::array<SpeedCommand, 3> kSpeedCommands{{
    {cmd::kComSpeed9600, 9600},
    {cmd::kComSpeed38400, 38400},
    {cmd::kComSpeed115200, 115200},
}};

constexpr char kDemoAddress[] = "127.0.0.1";
// The menu text an item was built with, before a detail was added to it.
constexpr char kBaseTextProperty[] = "pelionBaseText";

// A serial link whose port search tries the devices of the numbering the menu shows, in the
// order of their numbers, instead of listing the ports again.
class NumberedPortsLink : public CCloneSoftSerialPort {
  public:
    explicit NumberedPortsLink(std::vector<std::string> devices) : devices_(std::move(devices)) {}

  protected:
    std::vector<std::string> SearchCandidates() override { return devices_; }

  private:
    std::vector<std::string> devices_;
};

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Sets a COM Port menu item: its own text with `detail` beside it (nothing when empty), enabled
// state and check mark.
void SetItem(QAction* action, const QString& detail, bool enabled, std::optional<bool> checked) {
    QVariant base = action->property(kBaseTextProperty);
    if (!base.isValid()) {
        base = action->text();
        action->setProperty(kBaseTextProperty, base);
    }
    const QString text =
        detail.isEmpty()
            ? base.toString()
            : Text(FormatLangText(
                  kMsgItemDetail, base.toString().toStdU16String(),
                  QString(detail).replace(u'&', QStringLiteral("&&")).toStdU16String()));
    if (action->text() != text) action->setText(text);
    action->setEnabled(enabled);
    if (checked) {
        action->setCheckable(true);
        action->setChecked(*checked);
    }
}

// "COM9 (/dev/ttyUSB8)", or the device alone when it has no number.
QString PortName(uint32_t number, const std::string& device) {
    if (number == 0) return QString::fromStdString(device);
    return Text(FormatLangText(kMsgPortAndDevice, number, FromUtf8(device)));
}

QActionGroup* MakeChoiceGroup(QObject* parent) {
    auto* group = new QActionGroup(parent);
    // Nothing marked is a state of its own (TCP on: no port, no speed).
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    return group;
}

void Join(QActionGroup* group, QAction* action) {
    if (action->actionGroup() != group) group->addAction(action);
}

bool EntryConfirmed(ConnectionEntryDialog& dialog) {
    return RunDialog(dialog) == QDialog::Accepted && dialog.EntryTaken();
}

}  // namespace

ConnectionCommands::ConnectionCommands(ConnectionSettings& settings, SessionUi& sessionUi,
                                       QWidget* parent, PortSource ports)
    : QObject(parent),
      settings_(settings),
      sessionUi_(sessionUi),
      window_(parent),
      source_(std::move(ports)),
      ports_(source_()),
      connectionGroup_(MakeChoiceGroup(this)),
      speedGroup_(MakeChoiceGroup(this)) {
    ReconcileComPort(settings_, ports_);
    // The window saves the settings after the event loop has ended: by then the user's own TCP
    // settings must be back.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &ConnectionCommands::StopDemoRadio);
    }
}

ConnectionCommands::~ConnectionCommands() {
    // The window may be half destroyed already: nobody is told.
    StopDemo(false);
}

bool ConnectionCommands::Run(uint32_t commandId) {
    for (size_t i = 0; i < kComPortCommands.size(); ++i) {
        if (commandId == kComPortCommands[i]) {
            ChoosePort(static_cast<uint32_t>(i) + 1);
            return true;
        }
    }
    for (const SpeedCommand& speed : kSpeedCommands) {
        if (commandId == speed.id) {
            // The bit rate belongs to the serial line alone: TCP and the demo radio stay.
            settings_.comSpeed = speed.bitRate;
            return true;
        }
    }
    switch (commandId) {
        case cmd::kComPortMore:
            ChooseMore();
            return true;
        case cmd::kComPortSearch:
            Search();
            return true;
        case cmd::kTcpAddress:
            AskTcpAddress();
            return true;
        case cmd::kTcpPort:
            AskTcpPort();
            return true;
        case cmd::kDemoRadio:
            if (demo_) {
                StopDemoRadio();
            } else {
                StartDemoRadio();
            }
            return true;
        default:
            return false;
    }
}

void ConnectionCommands::UpdateCommandUi(const std::function<QAction*(uint32_t)>& commandAction) {
    if (!commandAction) return;
    commandAction_ = commandAction;
    const bool serial = !settings_.tcpEnable;
    const uint32_t chosen = settings_.comPortNumber;
    for (size_t i = 0; i < kComPortCommands.size(); ++i) {
        QAction* action = commandAction(kComPortCommands[i]);
        if (!action) continue;
        HookComMenu(action);
        Join(connectionGroup_, action);
        const uint32_t number = static_cast<uint32_t>(i) + 1;
        const std::optional<std::string> device = ports_.DeviceOf(number);
        SetItem(action, device ? QString::fromStdString(*device) : QString(), device.has_value(),
                serial && chosen == number);
    }
    if (QAction* more = commandAction(cmd::kComPortMore)) {
        const bool unnumbered = chosen == 0 && !settings_.comPort.empty();
        const bool checked = serial && (chosen >= kFirstMorePort || unnumbered);
        Join(connectionGroup_, more);
        SetItem(more, checked ? PortName(chosen, settings_.comPort) : QString(), true, checked);
    }
    if (QAction* search = commandAction(cmd::kComPortSearch)) {
        SetItem(search, QString(), true, std::nullopt);
    }
    for (const SpeedCommand& speed : kSpeedCommands) {
        if (QAction* action = commandAction(speed.id)) {
            Join(speedGroup_, action);
            SetItem(action, QString(), true, serial && settings_.comSpeed == speed.bitRate);
        }
    }
    const TcpChoice user = UserTcp();
    if (QAction* address = commandAction(cmd::kTcpAddress)) {
        Join(connectionGroup_, address);
        SetItem(address, Text(user.address), true, !demo_ && settings_.tcpEnable);
    }
    if (QAction* port = commandAction(cmd::kTcpPort)) {
        SetItem(port, QString::number(user.port), true, std::nullopt);
    }
    if (QAction* demo = commandAction(cmd::kDemoRadio)) {
        Join(connectionGroup_, demo);
        SetItem(demo, QString(), true, demo_ != nullptr);
    }
}

void ConnectionCommands::HookComMenu(QAction* action) {
    if (menuHooked_) return;
    // The devices are listed again whenever the menu opens, so that one plugged in since shows;
    // the window brings the items up to date on the same signal, possibly before this.
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            connect(menu, &QMenu::aboutToShow, this, [this] {
                RefreshPorts();
                const std::function<QAction*(uint32_t)> commandAction = commandAction_;
                UpdateCommandUi(commandAction);
            });
            menuHooked_ = true;
        }
    }
}

void ConnectionCommands::RefreshPorts() {
    ports_ = source_();
    ReconcileComPort(settings_, ports_);
}

uint16_t ConnectionCommands::DemoRadioPort() const {
    return demo_ ? demo_->Port() : 0;
}

void ConnectionCommands::ChoosePort(uint32_t number) {
    // The item of a number without a device is disabled; nothing is chosen then.
    if (!ports_.DeviceOf(number)) return;
    StopDemoRadio();
    ChooseComPort(settings_, ports_, number);
}

void ConnectionCommands::ChooseMore() {
    RefreshPorts();
    CDlgComSelect dialog(ports_, settings_, window_);
    if (!EntryConfirmed(dialog)) return;
    StopDemoRadio();
    ChooseComDevice(settings_, ports_, dialog.Device());
}

void ConnectionCommands::Search() {
    StopDemoRadio();
    RefreshPorts();
    const std::vector<std::string> devices = ports_.Devices();
    CloneSession session(settings_, sessionUi_, [devices](const ConnectionSettings&) {
        return std::make_unique<NumberedPortsLink>(devices);
    });
    const SessionOutcome outcome = session.Search();
    if (!outcome.Succeeded()) {
        // The port stays as it was; TCP is off.
        if (outcome.messageId != 0) {
            ShowMessage(window_, Text(outcome.message), MessageIcon::Error);
        }
        return;
    }
    ChooseComDevice(settings_, ports_, settings_.comPort);
    const QString port = PortName(settings_.comPortNumber, settings_.comPort);
    ShowMessage(window_, Text(FormatLangText(outcome.messageId, port.toStdU16String())),
                MessageIcon::Information);
}

void ConnectionCommands::AskTcpAddress() {
    const TcpChoice user = UserTcp();
    CDlgIp dialog(user.address, window_);
    if (EntryConfirmed(dialog)) ChooseTcp(dialog.Address(), user.port);
}

void ConnectionCommands::AskTcpPort() {
    const TcpChoice user = UserTcp();
    CDlgPort dialog(user.port, window_);
    if (EntryConfirmed(dialog)) ChooseTcp(user.address, dialog.Port());
}

void ConnectionCommands::ChooseTcp(std::u16string address, uint32_t port) {
    StopDemoRadio();
    settings_.tcpAddress = std::move(address);
    settings_.tcpPort = port;
    // Only an address switches TCP on; without one the COM port stays in use.
    settings_.tcpEnable = !settings_.tcpAddress.empty();
}

void ConnectionCommands::StartDemoRadio() {
    auto radio = std::make_unique<radiosim::RadioSimulator>(radiosim::RadioOptions{});
    std::string error;
    if (!radio->StartTcp(kDemoAddress, 0, error)) {
        ShowMessage(window_, Text(FormatLangText(kMsgDemoFailed, FromUtf8(error))),
                    MessageIcon::Error);
        return;
    }
    beforeDemo_ = UserTcp();
    demo_ = std::move(radio);
    settings_.tcpAddress = FromUtf8(kDemoAddress);
    settings_.tcpPort = demo_->Port();
    settings_.tcpEnable = true;
    emit statusTextChanged(Text(FormatLangText(kMsgDemoInUse, FromUtf8(kDemoAddress),
                                               static_cast<unsigned>(demo_->Port()))));
}

void ConnectionCommands::StopDemoRadio() {
    StopDemo(true);
}

void ConnectionCommands::StopDemo(bool notify) {
    if (!demo_) return;
    demo_->Stop();
    demo_.reset();
    settings_.tcpAddress = beforeDemo_.address;
    settings_.tcpPort = beforeDemo_.port;
    settings_.tcpEnable = beforeDemo_.enable;
    if (notify) emit statusTextChanged(QString());
}

ConnectionCommands::TcpChoice ConnectionCommands::UserTcp() const {
    if (demo_) return beforeDemo_;
    return {settings_.tcpAddress, settings_.tcpPort, settings_.tcpEnable};
}

}  // namespace pelion::ui
