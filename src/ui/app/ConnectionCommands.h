#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/ConnectionSettings.h"
#include "session/SerialPortNumbering.h"

class QAction;
class QActionGroup;
class QWidget;

namespace pelion {
class SessionUi;
namespace radiosim {
class RadioSimulator;
}
}  // namespace pelion

namespace pelion::ui {

// The COM Port menu: which serial device or TCP address the radio commands use, the port
// search, the bit rate, and the demo radio (the simulated radio started inside the program).
//
// Serial ports are device paths; the menu, the dialogs, the search and the stored settings show
// them by number through one SerialPortNumbering of the devices present: COM1 to COM4 are the
// first four devices by path (an item is disabled when no device has its number), More...
// takes any number of a present device or a device path typed by hand. The check mark of
// More... stands for every serial device that is not COM1 to COM4: a number from 5 on and a
// device without a number (typed by hand, or stored and not present now), so that exactly one
// port item is marked whenever TCP is off. Its text then shows that device.
//
// The demo radio is a choice of connection like the others: while it runs, TCP points at it
// (127.0.0.1 and the port it took) and the user's own TCP settings are kept here; choosing any
// other connection stops it and gives them back first. They are also given back when the
// application quits and when this object is destroyed, so the demo's address is never what the
// program stores.
class ConnectionCommands : public QObject {
    Q_OBJECT

  public:
    // The serial devices present; tests give a list of their own.
    using PortSource = std::function<SerialPortNumbering()>;

    // Lists the present devices and recomputes the port number of the stored device.
    ConnectionCommands(ConnectionSettings& settings, SessionUi& sessionUi, QWidget* parent,
                       PortSource ports = &SerialPortNumbering::Present);
    ~ConnectionCommands() override;

    // Runs one command of the COM Port menu; false for any other command.
    bool Run(uint32_t commandId);
    // Check marks, texts and enabled states of the COM Port menu's commands (a command
    // `commandAction` has no action for is left out).
    void UpdateCommandUi(const std::function<QAction*(uint32_t)>& commandAction);

    // Lists the devices again; the chosen device keeps its place and gets its new number.
    void RefreshPorts();
    const SerialPortNumbering& Ports() const { return ports_; }

    bool DemoRadioRunning() const { return demo_ != nullptr; }
    // The port the demo radio listens on (127.0.0.1), 0 when it does not run.
    uint16_t DemoRadioPort() const;
    // Stops the demo radio and gives the TCP settings of before back; nothing when it does not
    // run.
    void StopDemoRadio();

  signals:
    // The status bar's text about the connection: the demo radio in use, or empty.
    void statusTextChanged(const QString& text);

  private:
    struct TcpChoice {
        std::u16string address;
        uint32_t port = 0;
        bool enable = false;
    };

    void ChoosePort(uint32_t number);
    void ChooseMore();
    void Search();
    void AskTcpAddress();
    void AskTcpPort();
    // TCP to `address` (an empty one switches it off) and `port`, instead of the demo radio.
    void ChooseTcp(std::u16string address, uint32_t port);
    void StartDemoRadio();
    void StopDemo(bool notify);
    // The TCP settings as the user chose them (those of before the demo radio while it runs).
    TcpChoice UserTcp() const;
    void HookComMenu(QAction* action);

    ConnectionSettings& settings_;
    SessionUi& sessionUi_;
    QWidget* window_;
    PortSource source_;
    SerialPortNumbering ports_;
    std::unique_ptr<radiosim::RadioSimulator> demo_;
    TcpChoice beforeDemo_;
    std::function<QAction*(uint32_t)> commandAction_;
    bool menuHooked_ = false;
    // The connection items and the speed items are each one choice: shown as such (radio
    // marks), with the check marks still set by UpdateCommandUi alone.
    QActionGroup* connectionGroup_;
    QActionGroup* speedGroup_;
};

}  // namespace pelion::ui
