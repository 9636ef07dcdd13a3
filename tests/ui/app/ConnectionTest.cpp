// The COM Port menu: port choice by number and by device path, the port search, the TCP address
// and port dialogs, the stored settings and the demo radio. ConnectionCommands drives the real
// menu's actions; its dialogs are answered through the dialog seam and the radio commands run
// their steps directly on the test's thread.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CIniData.h"
#include "lang/LangText.h"
#include "radiosim/RadioSimulator.h"
#include "session/CloneSession.h"
#include "session/SerialPortNumbering.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandIds.h"
#include "ui/app/ConnectionCommands.h"
#include "ui/app/MenuTable.h"
#include "ui/app/connection/CDlgComSelect.h"
#include "ui/app/connection/ConnectionEntryDialog.h"
#include "ui/dialog/Dialogs.h"
#include "ui/edit/KEdit.h"
#include "ui/lang/MenuTranslation.h"

using namespace pelion;
using namespace pelion::ui;

namespace {

// Runs every step of a radio command at once, on the calling thread; a protected radio's
// password prompt is cancelled.
class DirectSessionUi : public SessionUi {
  public:
    // Records the command, then runs its step at once with a progress callback that ignores every
    // value. The step's return becomes the command's result.
    int RunStep(LinkCommand command, const Step& step) override {
        commands.push_back(command);
        return step([](uint32_t) {});
    }
    std::optional<std::u16string> AskPassword() override { return std::nullopt; }

    // Commands run so far, in order; init clears it before each test.
    std::vector<LinkCommand> commands;
};

// Text of the loaded language file for an id, as a QString so it can be compared with widget
// texts.
QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

// Fills a language text's placeholders with args. Expected messages are built this way so they
// match whatever the language file holds.
template <typename... Args>
QString Format(uint32_t id, const Args&... args) {
    return QString::fromStdU16String(FormatLangText(id, args...));
}

// Paths that sort before "/dev/pts/…" and name no file: the radio's pseudo-terminal comes after
// them, and opening one of them fails at once.
std::vector<std::string> FakeDevices(int count) {
    std::vector<std::string> devices;
    // Numbered from 1, so FakeDevices(8) gives pelion-test-1 to pelion-test-8, which the port
    // numbering lists as COM1 to COM8.
    for (int i = 1; i <= count; ++i)
        devices.push_back("/dev/pelion-test-" + std::to_string(i));
    return devices;
}

// Every menu item that can carry a check mark. CheckedItems reports the checked ones as decimal
// ids in this order, so expected lists must follow it too.
constexpr uint32_t kCheckable[] = {
    cmd::kComPort1,    cmd::kComPort2,     cmd::kComPort3,      cmd::kComPort4,
    cmd::kComPortMore, cmd::kComSpeed9600, cmd::kComSpeed38400, cmd::kComSpeed115200,
    cmd::kTcpAddress,  cmd::kDemoRadio,
};

}  // namespace

// Each test sets settings_ and devices_, builds ConnectionCommands over them with MakeCommands,
// runs commands by id and checks the settings, the check marks and the messages shown.
class ConnectionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuRows();
    void menuShowsDevices();
    void menuListsDevicesAgainWhenOpened();
    void checkMarks_data();
    void checkMarks();
    void moreChoosesPort_data();
    void moreChoosesPort();
    void moreListsDevices();
    void ipDialog_data();
    void ipDialog();
    void portDialog_data();
    void portDialog();
    void search_data();
    void search();
    void storedSettings_data();
    void storedSettings();
    void demoRadioIsUsed();
    void demoRadioStops_data();
    void demoRadioStops();
    void demoSettingsNeverStored();

  private:
    // Makes the commands for the current settings and device list, on the real menu.
    void MakeCommands();
    // Expects the id to exist in the menu, unlike the lookup in UpdateUi, which returns nullptr
    // for unknown ids.
    QAction* Action(uint32_t id) const { return menu_.commands.at(id); }
    void UpdateUi();
    // Answers the next entry dialog: `text` typed into its edit, then OK; Cancel when OK was
    // refused. The edit's text as the dialog opened goes into initialText_.
    void AnswerEntry(const QString& text);
    QStringList CheckedItems() const;
    QStringList MessageTexts() const;
    void ExpectMessages(const QStringList& texts) const;

    // A simulated radio on a pseudo-terminal, started once for the whole run. ptyDevice_ is its
    // path, added to devices_ by the tests that need a port with a radio behind it.
    std::unique_ptr<radiosim::RadioSimulator> ptyRadio_;
    std::string ptyDevice_;
    // The real menu bar built from the menu table; menu_ maps command and popup ids to its actions
    // and menus.
    QMenuBar bar_;
    MenuBarParts menu_;
    // The settings ConnectionCommands edits in place; tests read the result straight from here.
    ConnectionSettings settings_;
    std::vector<std::string> devices_;
    DirectSessionUi sessionUi_;
    std::unique_ptr<ConnectionCommands> commands_;
    // The edit's text as AnswerEntry's dialog opened, used to check the value each dialog offers
    // first.
    QString initialText_;
};

void ConnectionTest::initTestCase() {
    // QStandardPaths test mode is switched on before any settings are read or written, since
    // several tests store and remove the Global group.
    QStandardPaths::setTestModeEnabled(true);
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
    menu_ = BuildMenuBar(bar_);
    // The radio is started once. Its pseudo-terminal sorts after the FakeDevices paths, so it gets
    // the highest number in any list that holds both.
    ptyRadio_ = std::make_unique<radiosim::RadioSimulator>(radiosim::RadioOptions{});
    std::string error;
    QVERIFY2(ptyRadio_->StartPty(error), error.c_str());
    ptyDevice_ = ptyRadio_->DevicePath();
}

// Each test starts with no stored Global group, default ConnectionSettings, eight devices and no
// recorded commands.
void ConnectionTest::init() {
    SetDialogsForTesting(true);
    QSettings store(QString::fromLatin1(kSettingsCompany),
                    QString::fromLatin1(kSettingsApplication));
    store.remove(QStringLiteral("Global"));
    settings_ = ConnectionSettings();
    devices_ = FakeDevices(8);
    sessionUi_.commands.clear();
    initialText_.clear();
}

void ConnectionTest::cleanup() {
    // The commands are destroyed before dialog test mode ends. Destroying them can change
    // settings_, as demoSettingsNeverStored relies on.
    commands_.reset();
    SetDialogsForTesting(false);
}

void ConnectionTest::MakeCommands() {
    // The old commands are destroyed before the new ones are built, so two never work on settings_
    // at once.
    commands_.reset();
    commands_ = std::make_unique<ConnectionCommands>(
        settings_, sessionUi_, nullptr, [this] { return SerialPortNumbering(devices_); });
    // The menu items are painted from the new commands at once, so checks can run straight after
    // MakeCommands.
    UpdateUi();
}

void ConnectionTest::UpdateUi() {
    commands_->UpdateCommandUi([this](uint32_t id) -> QAction* {
        const auto found = menu_.commands.find(id);
        return found == menu_.commands.end() ? nullptr : found->second;
    });
}

void ConnectionTest::AnswerEntry(const QString& text) {
    SetDialogHandler([this, text](QDialog& dialog) {
        auto* entry = qobject_cast<ConnectionEntryDialog*>(&dialog);
        // Any other dialog is rejected without being answered.
        if (!entry) return int(QDialog::Rejected);
        initialText_ = entry->Edit()->text();
        // Cleared first, so the typed text replaces the value the dialog opened with instead of
        // extending it.
        entry->Edit()->clear();
        QTest::keyClicks(entry->Edit(), text);
        entry->OkButton()->click();
        // If OK was refused, the dialog is still open, so Cancel is clicked to close it.
        if (entry->result() != QDialog::Accepted) entry->CancelButton()->click();
        return entry->result();
    });
}

QStringList ConnectionTest::CheckedItems() const {
    QStringList checked;
    for (const uint32_t id : kCheckable) {
        if (Action(id)->isChecked()) checked << QString::number(id);
    }
    return checked;
}

QStringList ConnectionTest::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : ShownMessages())
        texts << message.text;
    return texts;
}

void ConnectionTest::ExpectMessages(const QStringList& texts) const {
    QCOMPARE(MessageTexts(), texts);
}

void ConnectionTest::menuRows() {
    QMenu* comPort = menu_.popups.at(kPopupComPort);
    QStringList items;
    for (const QAction* action : comPort->actions()) {
        // Items are listed as command ids, with '-' for separators, which fixes both the order and
        // the grouping of the COM Port menu.
        items << (action->isSeparator() ? QStringLiteral("-") : QString::number(CommandId(action)));
    }
    QCOMPARE(items.join(u' '),
             QStringLiteral("32773 32774 32777 32778 32783 - 32784 - 32785 32786 32787 - 32808 "
                            "32809 - 5390"));
    // The new entries have English texts of their own, prompts and tool tips.
    const struct {
        uint32_t id;
        const char* text;
        const char* toolTip;
    } added[] = {
        {cmd::kComSpeed115200, "Speed:115200bps", "115200 bit/s"},
        {cmd::kTcpAddress, "&TCP Address...", "TCP Address"},
        {cmd::kTcpPort, "TCP P&ort...", "TCP Port"},
        {cmd::kDemoRadio, "&Demo Radio", "Demo Radio"},
    };
    // Each new item must have its own text, tool tip and status tip, and the status tip must be
    // real text rather than one starting with ID_.
    for (const auto& entry : added) {
        QCOMPARE(Action(entry.id)->text(), QString::fromLatin1(entry.text));
        QCOMPARE(Action(entry.id)->toolTip(), QString::fromLatin1(entry.toolTip));
        QVERIFY(!Action(entry.id)->statusTip().isEmpty());
        QVERIFY(!Action(entry.id)->statusTip().startsWith(u"ID_"));
    }
    // Search and TCP Port are one-shot actions and never carry a check mark.
    QVERIFY(!Action(cmd::kComPortSearch)->isCheckable());
    QVERIFY(!Action(cmd::kTcpPort)->isCheckable());
}

void ConnectionTest::menuShowsDevices() {
    devices_ = FakeDevices(2);
    // An address is set so its item shows it. The port is never set here, so the TCP Port item
    // shows the default 41000.
    settings_.tcpAddress = u"10.0.0.9";
    MakeCommands();
    QCOMPARE(Action(cmd::kComPort1)->text(), QStringLiteral("COM1  /dev/pelion-test-1"));
    QCOMPARE(Action(cmd::kComPort2)->text(), QStringLiteral("COM2  /dev/pelion-test-2"));
    QCOMPARE(Action(cmd::kComPort3)->text(), QStringLiteral("COM3"));
    QCOMPARE(Action(cmd::kComPort4)->text(), QStringLiteral("COM4"));
    QVERIFY(Action(cmd::kComPort1)->isEnabled());
    QVERIFY(Action(cmd::kComPort2)->isEnabled());
    QVERIFY(!Action(cmd::kComPort3)->isEnabled());
    QVERIFY(!Action(cmd::kComPort4)->isEnabled());
    QCOMPARE(Action(cmd::kTcpAddress)->text(), QStringLiteral("&TCP Address...  10.0.0.9"));
    QCOMPARE(Action(cmd::kTcpPort)->text(), QStringLiteral("TCP P&ort...  41000"));
    // Every other item is always enabled.
    for (const uint32_t id :
         {cmd::kComPortMore, cmd::kComPortSearch, cmd::kComSpeed9600, cmd::kComSpeed115200,
          cmd::kTcpAddress, cmd::kTcpPort, cmd::kDemoRadio}) {
        QVERIFY2(Action(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    // A disabled item is not chosen even when its command comes.
    QVERIFY(commands_->Run(cmd::kComPort3));
    // COM1 and its path are still what the commands chose when they were built, although Run
    // reported the command as handled.
    QCOMPARE(settings_.comPortNumber, 1u);
    QCOMPARE(settings_.comPort, std::string("/dev/pelion-test-1"));
    // Commands of other menus are left to the window.
    QVERIFY(!commands_->Run(cmd::kCloneRead));
    QVERIFY(!commands_->Run(cmd::kFileNew));
}

void ConnectionTest::menuListsDevicesAgainWhenOpened() {
    devices_ = {"/dev/pelion-test-b", "/dev/pelion-test-c"};
    MakeCommands();
    QVERIFY(commands_->Run(cmd::kComPort2));
    UpdateUi();
    // 32774 is COM2 and 32786 the 38400 speed, the default.
    QCOMPARE(CheckedItems(), (QStringList{"32774", "32786"}));
    // A device plugged in before the chosen one: the chosen device keeps the mark under its new
    // number once the menu opens.
    devices_ = {"/dev/pelion-test-a", "/dev/pelion-test-b", "/dev/pelion-test-c"};
    // Opening the menu is simulated by emitting aboutToShow, which is when the devices are listed
    // again. The chosen path is now third, so its number becomes 3 and the mark moves to COM3.
    emit menu_.popups.at(kPopupComPort)->aboutToShow();
    QCOMPARE(settings_.comPort, std::string("/dev/pelion-test-c"));
    QCOMPARE(settings_.comPortNumber, 3u);
    QCOMPARE(CheckedItems(), (QStringList{"32777", "32786"}));
    QCOMPARE(Action(cmd::kComPort3)->text(), QStringLiteral("COM3  /dev/pelion-test-c"));
}

void ConnectionTest::checkMarks_data() {
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("device");
    QTest::addColumn<uint>("speed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("moreText");
    // In the expected lists, 32773, 32774, 32777 and 32778 are COM1 to COM4, 32783 is More...,
    // 32785 to 32787 are the three speeds and 32808 is TCP Address, as the rows pair them.
    const QString more = QStringLiteral("&More...");
    QTest::newRow("COM1, 38400") << 1u << "" << 38400u << "" << false
                                 << QStringList{"32773", "32786"} << more;
    QTest::newRow("COM4, 9600") << 4u << "" << 9600u << "" << false << QStringList{"32778", "32785"}
                                << more;
    QTest::newRow("COM2, 115200") << 2u << "" << 115200u << "" << false
                                  << QStringList{"32774", "32787"} << more;
    // A port above 4 has no item of its own, so More... carries the mark and shows the number and
    // path. A path with no number shows the path alone.
    QTest::newRow("COM5 through More...")
        << 5u << "" << 38400u << "" << false << QStringList{"32783", "32786"}
        << QStringLiteral("&More...  COM5 (/dev/pelion-test-5)");
    QTest::newRow("a device without a number")
        << 0u << "/dev/pelion-elsewhere" << 38400u << "" << false << QStringList{"32783", "32786"}
        << QStringLiteral("&More...  /dev/pelion-elsewhere");
    // With TCP on, neither a port nor a speed is marked.
    QTest::newRow("TCP: neither port nor speed")
        << 1u << "" << 38400u << "192.168.1.10" << true << QStringList{"32808"} << more;
}

void ConnectionTest::checkMarks() {
    QFETCH(uint, number);
    QFETCH(QString, device);
    QFETCH(uint, speed);
    QFETCH(QString, address);
    QFETCH(bool, tcp);
    QFETCH(QStringList, checked);
    QFETCH(QString, moreText);
    settings_.comPortNumber = number;
    settings_.comPort = device.toStdString();
    settings_.comSpeed = speed;
    settings_.tcpAddress = address.toStdU16String();
    settings_.tcpEnable = tcp;
    // Settings are set before the commands are built, so these marks come from construction alone.
    MakeCommands();
    QCOMPARE(CheckedItems(), checked);
    QCOMPARE(Action(cmd::kComPortMore)->text(), moreText);
}

void ConnectionTest::moreChoosesPort_data() {
    QTest::addColumn<QString>("entry");
    // A number of 2 with the COM2 path means the entry was refused and the earlier choice kept.
    // message is the language id expected in an error box.
    QTest::addColumn<uint>("number");     // chosen afterwards; 2 = unchanged
    QTest::addColumn<QString>("device");  // "pty": the radio's pseudo-terminal
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<uint>("message");  // 0: none
    const QString unchanged = QStringLiteral("/dev/pelion-test-2");
    const QStringList com2{"32774", "32786"};
    const QStringList more{"32783", "32786"};
    QTest::newRow("7") << "7" << 7u << "/dev/pelion-test-7" << more << 0u;
    QTest::newRow("1 goes back to COM1")
        << "1" << 1u << "/dev/pelion-test-1" << QStringList{"32773", "32786"} << 0u;
    // Out-of-range numbers, zero, empty text and a bare name all give text 2002. A number no
    // device has gives 5354, and a path that does not exist gives 5355.
    QTest::newRow("300") << "300" << 2u << unchanged << com2 << 2002u;
    QTest::newRow("0") << "0" << 2u << unchanged << com2 << 2002u;
    QTest::newRow("empty") << "" << 2u << unchanged << com2 << 2002u;
    QTest::newRow("a name") << "ttyUSB0" << 2u << unchanged << com2 << 2002u;
    QTest::newRow("a number no device has") << "9" << 2u << unchanged << com2 << 5354u;
    QTest::newRow("a path that does not exist")
        << "/dev/pelion-missing" << 2u << unchanged << com2 << 5355u;
    // A full path typed by hand is taken even though it has no number: number 0 and the path
    // itself.
    QTest::newRow("a pseudo-terminal typed by hand") << "pty" << 0u << "pty" << more << 0u;
}

void ConnectionTest::moreChoosesPort() {
    QFETCH(QString, entry);
    QFETCH(uint, number);
    QFETCH(QString, device);
    QFETCH(QStringList, checked);
    QFETCH(uint, message);
    const QString pty = QString::fromStdString(ptyDevice_);
    // "pty" in a row is replaced by the radio's path, which is only known at run time.
    if (entry == u"pty") entry = pty;
    if (device == u"pty") device = pty;
    settings_.tcpAddress = u"10.0.0.9";
    // TCP is on beforehand. Choosing COM2 must turn it off and keep the address, and no entry in
    // More... may turn it on again.
    settings_.tcpEnable = true;
    MakeCommands();
    QVERIFY(commands_->Run(cmd::kComPort2));
    UpdateUi();
    QCOMPARE(CheckedItems(), (QStringList{"32774", "32786"}));
    QCOMPARE(settings_.tcpEnable, false);

    AnswerEntry(entry);
    QVERIFY(commands_->Run(cmd::kComPortMore));
    UpdateUi();
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("comSelectDialog")});
    // The dialog opens with the current number, not the path.
    QCOMPARE(initialText_, QStringLiteral("2"));
    QCOMPARE(settings_.comPortNumber, number);
    QCOMPARE(QString::fromStdString(settings_.comPort), device);
    QCOMPARE(CheckedItems(), checked);
    QCOMPARE(settings_.tcpAddress, std::u16string(u"10.0.0.9"));
    QCOMPARE(settings_.tcpEnable, false);
    if (message == 0) {
        ExpectMessages({});
    } else {
        // Messages with arguments are formatted with the values used in their rows: the number 9
        // and the missing path.
        const QString text = message == 5354   ? Format(5354, 9u)
                             : message == 5355 ? Format(5355, u"/dev/pelion-missing")
                                               : Lang(message);
        ExpectMessages({text});
        QCOMPARE(ShownMessages().front().icon, MessageIcon::Error);
    }
}

void ConnectionTest::moreListsDevices() {
    devices_ = FakeDevices(3);
    // The radio's pseudo-terminal comes fourth, so the stored path alone makes it number 4 once
    // the commands are built.
    devices_.push_back(ptyDevice_);
    settings_.comPort = ptyDevice_;
    MakeCommands();
    QCOMPARE(settings_.comPortNumber, 4u);
    QStringList rows;
    SetDialogHandler([&rows](QDialog& dialog) {
        auto* select = qobject_cast<CDlgComSelect*>(&dialog);
        if (!select) return int(QDialog::Rejected);
        QTreeWidget* list = select->DeviceList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows << list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1);
        }
        // The edit first shows the current number, 4. Choosing the second row replaces it with 2,
        // and OK then selects that device.
        rows << select->Edit()->text();
        // Picking a device enters its number.
        list->setCurrentItem(list->topLevelItem(1));
        rows << select->Edit()->text();
        select->OkButton()->click();
        return select->result();
    });
    QVERIFY(commands_->Run(cmd::kComPortMore));
    QCOMPARE(rows,
             (QStringList{"COM1 /dev/pelion-test-1", "COM2 /dev/pelion-test-2",
                          "COM3 /dev/pelion-test-3",
                          QStringLiteral("COM4 ") + QString::fromStdString(ptyDevice_), "4", "2"}));
    QCOMPARE(settings_.comPortNumber, 2u);
    QCOMPARE(settings_.comPort, std::string("/dev/pelion-test-2"));
}

void ConnectionTest::ipDialog_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("address");  // afterwards
    QTest::addColumn<bool>("tcp");         // afterwards
    // Refused rows keep this address and show text 2122.
    const QString before = QStringLiteral("10.1.1.1");
    // Accepted rows lose their leading zeros, and a typed letter never reaches the edit. An empty
    // address is accepted but turns TCP off. The refused rows are multicast, zero, broadcast,
    // reserved and malformed addresses, the classes a host address may not be.
    QTest::newRow("leading zeros") << "192.168.001.010" << true << "192.168.1.10" << true;
    QTest::newRow("typed letter removed") << "10.0.0.1x" << true << "10.0.0.1" << true;
    QTest::newRow("empty turns TCP off") << "" << true << "" << false;
    QTest::newRow("multicast") << "224.0.0.1" << false << before << false;
    QTest::newRow("zero") << "0.0.0.0" << false << before << false;
    QTest::newRow("broadcast") << "255.255.255.255" << false << before << false;
    QTest::newRow("reserved") << "240.1.1.1" << false << before << false;
    QTest::newRow("three numbers") << "10.0.1" << false << before << false;
    QTest::newRow("octet above 255") << "10.0.0.256" << false << before << false;
}

void ConnectionTest::ipDialog() {
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(QString, address);
    QFETCH(bool, tcp);
    // TCP starts off. An accepted non-empty address turns it on and checks TCP Address. The port
    // is never touched, so it stays at its default 41000.
    settings_.tcpAddress = u"10.1.1.1";
    settings_.tcpEnable = false;
    MakeCommands();
    AnswerEntry(entry);
    QVERIFY(commands_->Run(cmd::kTcpAddress));
    UpdateUi();
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("ipDialog")});
    QCOMPARE(initialText_, QStringLiteral("10.1.1.1"));
    QCOMPARE(QString::fromStdU16String(settings_.tcpAddress), address);
    QCOMPARE(settings_.tcpEnable, tcp);
    QCOMPARE(Action(cmd::kTcpAddress)->isChecked(), tcp);
    QCOMPARE(settings_.tcpPort, 41000u);
    ExpectMessages(accepted ? QStringList{} : QStringList{Lang(2122)});
}

void ConnectionTest::portDialog_data() {
    QTest::addColumn<QString>("address");  // before
    QTest::addColumn<QString>("entry");
    QTest::addColumn<uint>("port");  // afterwards
    QTest::addColumn<bool>("tcp");   // afterwards
    QTest::addColumn<bool>("refused");
    // Ports 1 to 65535 are taken. Zero, 65536, empty text and letters with nothing left are
    // refused with text 2132, and 41000 is kept. TCP turns on only when there is an address, so
    // with none, 5000 is stored but TCP stays off.
    QTest::newRow("65535") << "10.1.1.1"
                           << "65535" << 65535u << true << false;
    QTest::newRow("1") << "10.1.1.1"
                       << "1" << 1u << true << false;
    QTest::newRow("without address TCP stays off") << ""
                                                   << "5000" << 5000u << false << false;
    QTest::newRow("0") << "10.1.1.1"
                       << "0" << 41000u << false << true;
    QTest::newRow("65536") << "10.1.1.1"
                           << "65536" << 41000u << false << true;
    QTest::newRow("empty") << "10.1.1.1"
                           << "" << 41000u << false << true;
    QTest::newRow("letters removed, nothing left") << "10.1.1.1"
                                                   << "abc" << 41000u << false << true;
}

void ConnectionTest::portDialog() {
    QFETCH(QString, address);
    QFETCH(QString, entry);
    QFETCH(uint, port);
    QFETCH(bool, tcp);
    QFETCH(bool, refused);
    settings_.tcpAddress = address.toStdU16String();
    settings_.tcpEnable = false;
    MakeCommands();
    AnswerEntry(entry);
    QVERIFY(commands_->Run(cmd::kTcpPort));
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("portDialog")});
    QCOMPARE(initialText_, QStringLiteral("41000"));
    QCOMPARE(settings_.tcpPort, port);
    QCOMPARE(settings_.tcpEnable, tcp);
    // The port dialog never changes the address.
    QCOMPARE(QString::fromStdU16String(settings_.tcpAddress), address);
    ExpectMessages(refused ? QStringList{Lang(2132)} : QStringList{});
}

void ConnectionTest::search_data() {
    QTest::addColumn<int>("fakeDevices");  // devices without a radio, before the radio's
    QTest::addColumn<bool>("radio");       // the radio's pseudo-terminal is listed
    QTest::addColumn<uint>("number");      // afterwards
    // The radio comes after the fake devices, so behind 8 of them it is COM9, and alone it is
    // COM1. Without a radio the number stays at the 2 set beforehand.
    QTest::newRow("no device") << 0 << false << 2u;
    QTest::newRow("devices without a radio") << 3 << false << 2u;
    QTest::newRow("radio on COM9") << 8 << true << 9u;
    QTest::newRow("radio on COM1") << 0 << true << 1u;
}

void ConnectionTest::search() {
    QFETCH(int, fakeDevices);
    QFETCH(bool, radio);
    QFETCH(uint, number);
    devices_ = FakeDevices(fakeDevices);
    if (radio) devices_.push_back(ptyDevice_);
    // The port chosen before the search, as stored by an earlier run.
    settings_.comPortNumber = 2;
    settings_.comPort = "/dev/pelion-before";
    settings_.tcpAddress = u"10.1.1.1";
    settings_.tcpEnable = true;
    MakeCommands();
    // The search runs as a single LinkCommand::Search step through sessionUi_, turns TCP off
    // either way and ends with exactly one message, either information naming the port found or an
    // error.
    QVERIFY(commands_->Run(cmd::kComPortSearch));
    UpdateUi();
    QCOMPARE(sessionUi_.commands, std::vector<LinkCommand>{LinkCommand::Search});
    QCOMPARE(settings_.tcpEnable, false);
    QCOMPARE(ShownMessages().size(), size_t{1});
    if (radio) {
        QCOMPARE(settings_.comPort, ptyDevice_);
        QCOMPARE(settings_.comPortNumber, number);
        // The expected text nests one language text inside another: 5356, filled with the number
        // and the path, goes inside 2054.
        ExpectMessages(
            {Format(2054, Format(5356, number, QString::fromStdString(ptyDevice_).toStdU16String())
                              .toStdU16String())});
        QVERIFY(MessageTexts().front().contains(QStringLiteral("COM%1").arg(number)));
        QCOMPARE(ShownMessages().front().icon, MessageIcon::Information);
    } else {
        // When no radio answers, the earlier path is kept.
        QCOMPARE(settings_.comPort, std::string("/dev/pelion-before"));
        ExpectMessages({Lang(2056)});
        QCOMPARE(ShownMessages().front().icon, MessageIcon::Error);
    }
}

void ConnectionTest::storedSettings_data() {
    QTest::addColumn<QVariantMap>("stored");
    // Rows write ComPort and ComDevice; the test writes the speed and TCP keys itself. Devices
    // before the stored one may be missing, which renumbers it. When the stored device itself is
    // absent, its path is kept with number 0 while the saved ComPort stays 3. Without ComDevice
    // the number picks the path.
    QTest::addColumn<int>("presentFrom");  // the devices present: pelion-test-<presentFrom>..8
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QVariant>("storedPort");  // "ComPort" after saving
    const QString third = QStringLiteral("/dev/pelion-test-3");
    QTest::newRow("device and number")
        << QVariantMap{{"ComPort", 3}, {"ComDevice", third}} << 1 << 3u << third << QVariant(3u);
    QTest::newRow("an earlier device unplugged: the number follows")
        << QVariantMap{{"ComPort", 3}, {"ComDevice", third}} << 2 << 2u << third << QVariant(2u);
    QTest::newRow("the device not present: kept without a number")
        << QVariantMap{{"ComPort", 3}, {"ComDevice", third}} << 4 << 0u << third << QVariant(3);
    QTest::newRow("settings of an older version: the number chooses")
        << QVariantMap{{"ComPort", 4}} << 1 << 4u << QStringLiteral("/dev/pelion-test-4")
        << QVariant(4u);
    QTest::newRow("first start: COM1")
        << QVariantMap{} << 1 << 1u << QStringLiteral("/dev/pelion-test-1") << QVariant(1u);
}

void ConnectionTest::storedSettings() {
    QFETCH(QVariantMap, stored);
    QFETCH(int, presentFrom);
    QFETCH(uint, number);
    QFETCH(QString, device);
    QFETCH(QVariant, storedPort);
    {
        // The block ends before loading, so this QSettings object is destroyed and its values
        // written before LoadConnectionSettings reads them.
        QSettings store(QString::fromLatin1(kSettingsCompany),
                        QString::fromLatin1(kSettingsApplication));
        store.beginGroup(QStringLiteral("Global"));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store.setValue(it.key(), it.value());
        store.setValue(QStringLiteral("ComSpeed"), 115200);
        store.setValue(QStringLiteral("TcpAddress"), QStringLiteral("10.2.2.2"));
        store.setValue(QStringLiteral("TcpPort"), 5001);
    }
    devices_ = FakeDevices(8);
    // Drops the first presentFrom - 1 devices. With presentFrom 4, pelion-test-4 to pelion-test-8
    // remain and the stored third device is gone.
    devices_.erase(devices_.begin(), devices_.begin() + (presentFrom - 1));
    settings_ = LoadConnectionSettings();
    MakeCommands();
    QCOMPARE(settings_.comPortNumber, number);
    QCOMPARE(QString::fromStdString(settings_.comPort), device);
    QCOMPARE(settings_.comSpeed, 115200u);
    QCOMPARE(settings_.tcpAddress, std::u16string(u"10.2.2.2"));
    QCOMPARE(settings_.tcpPort, 5001u);
    // TCP comes up off even though an address and a port were stored.
    QCOMPARE(settings_.tcpEnable, false);

    // Both the raw keys and a fresh load are read back, so the saved number follows the rule of
    // the row and the path survives the round trip.
    SaveConnectionSettings(settings_);
    QSettings store(QString::fromLatin1(kSettingsCompany),
                    QString::fromLatin1(kSettingsApplication));
    store.beginGroup(QStringLiteral("Global"));
    QCOMPARE(store.value(QStringLiteral("ComDevice")).toString(), device);
    QCOMPARE(store.value(QStringLiteral("ComPort")).toUInt(), storedPort.toUInt());
    const ConnectionSettings again = LoadConnectionSettings();
    QCOMPARE(QString::fromStdString(again.comPort), device);
    QCOMPARE(again.comSpeed, settings_.comSpeed);
    QCOMPARE(again.tcpAddress, settings_.tcpAddress);
    QCOMPARE(again.tcpPort, settings_.tcpPort);
    QCOMPARE(again.tcpEnable, settings_.tcpEnable);
}

void ConnectionTest::demoRadioIsUsed() {
    // The user's own TCP values, which the demo radio must not show in the menu or overwrite for
    // good.
    settings_.tcpAddress = u"10.0.0.5";
    settings_.tcpPort = 5000;
    MakeCommands();
    // The spy is attached before Run, so it counts the single status text sent when the demo radio
    // starts.
    QSignalSpy status(commands_.get(), &ConnectionCommands::statusTextChanged);
    QVERIFY(commands_->Run(cmd::kDemoRadio));
    UpdateUi();
    QVERIFY(commands_->DemoRadioRunning());
    const uint16_t port = commands_->DemoRadioPort();
    QVERIFY(port != 0);
    QCOMPARE(settings_.tcpEnable, true);
    QCOMPARE(settings_.tcpAddress, std::u16string(u"127.0.0.1"));
    QCOMPARE(settings_.tcpPort, uint32_t{port});
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.front().front().toString(), Format(5358, u"127.0.0.1", unsigned{port}));
    QVERIFY(status.front().front().toString().contains(QString::number(port)));
    // Only the demo radio is marked; the TCP items show the user's own address and port.
    QCOMPARE(CheckedItems(), QStringList{QString::number(cmd::kDemoRadio)});
    QCOMPARE(Action(cmd::kTcpAddress)->text(), QStringLiteral("&TCP Address...  10.0.0.5"));
    QCOMPARE(Action(cmd::kTcpPort)->text(), QStringLiteral("TCP P&ort...  5000"));

    // A radio command reaches the demo radio with these settings.
    CloneSession session(settings_, sessionUi_);
    CIniData info;
    const SessionOutcome outcome = session.Information(info);
    QCOMPARE(outcome.result, 0);
    QCOMPARE(info.GetValue(u"model", u""), std::u16string(u"Pelion #31"));

    // A dialog cancelled, or a speed chosen, leaves it running.
    SetNextDialogResult(QDialog::Rejected);
    QVERIFY(commands_->Run(cmd::kTcpAddress));
    QVERIFY(commands_->Run(cmd::kComSpeed9600));
    QVERIFY(commands_->DemoRadioRunning());
    QCOMPARE(settings_.tcpPort, uint32_t{port});
    QCOMPARE(settings_.comSpeed, 9600u);
    QCOMPARE(status.size(), 1);
}

void ConnectionTest::demoRadioStops_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<QString>("entry");  // for a dialog
    QTest::addColumn<QString>("address");
    QTest::addColumn<uint>("port");
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<QStringList>("checked");
    // Every other connection choice stops the demo radio and puts the user's values back; the rows
    // give what remains afterwards.
    const QStringList speed{"32786"};
    QTest::newRow("COM2") << uint{cmd::kComPort2} << ""
                          << "10.0.0.5" << 5000u << false << QStringList{"32774", "32786"};
    QTest::newRow("More... 5") << uint{cmd::kComPortMore} << "5"
                               << "10.0.0.5" << 5000u << false << QStringList{"32783", "32786"};
    // Search finds no radio among the fake devices, so the port stays COM1.
    QTest::newRow("Search") << uint{cmd::kComPortSearch} << ""
                            << "10.0.0.5" << 5000u << false << QStringList{"32773", "32786"};
    QTest::newRow("TCP address") << uint{cmd::kTcpAddress} << "192.168.1.20"
                                 << "192.168.1.20" << 5000u << true << QStringList{"32808"};
    QTest::newRow("TCP port") << uint{cmd::kTcpPort} << "6000"
                              << "10.0.0.5" << 6000u << true << QStringList{"32808"};
    QTest::newRow("Demo Radio again") << uint{cmd::kDemoRadio} << ""
                                      << "10.0.0.5" << 5000u << true << QStringList{"32808"};
}

void ConnectionTest::demoRadioStops() {
    QFETCH(uint, command);
    QFETCH(QString, entry);
    QFETCH(QString, address);
    QFETCH(uint, port);
    QFETCH(bool, tcp);
    QFETCH(QStringList, checked);
    // The user's own connection: TCP to 10.0.0.5:5000.
    settings_.tcpAddress = u"10.0.0.5";
    settings_.tcpPort = 5000;
    settings_.tcpEnable = true;
    MakeCommands();
    QVERIFY(commands_->Run(cmd::kDemoRadio));
    QVERIFY(commands_->DemoRadioRunning());
    // The spy is attached after the radio started, so the one change it counts is the empty status
    // text sent when it stops.
    QSignalSpy status(commands_.get(), &ConnectionCommands::statusTextChanged);
    AnswerEntry(entry);
    QVERIFY(commands_->Run(command));
    UpdateUi();
    QVERIFY(!commands_->DemoRadioRunning());
    QCOMPARE(commands_->DemoRadioPort(), uint16_t{0});
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.front().front().toString(), QString());
    QCOMPARE(QString::fromStdU16String(settings_.tcpAddress), address);
    QCOMPARE(settings_.tcpPort, port);
    QCOMPARE(settings_.tcpEnable, tcp);
    QCOMPARE(CheckedItems(), checked);
    // The dialogs open with the user's own values, not the demo radio's.
    if (command == cmd::kTcpAddress) QCOMPARE(initialText_, QStringLiteral("10.0.0.5"));
    if (command == cmd::kTcpPort) QCOMPARE(initialText_, QStringLiteral("5000"));
}

void ConnectionTest::demoSettingsNeverStored() {
    settings_.tcpAddress = u"10.0.0.5";
    settings_.tcpPort = 5000;
    settings_.tcpEnable = false;
    MakeCommands();
    // COM3 is chosen first so the saved port can be checked as well.
    QVERIFY(commands_->Run(cmd::kComPort3));
    QVERIFY(commands_->Run(cmd::kDemoRadio));
    QCOMPARE(settings_.tcpAddress, std::u16string(u"127.0.0.1"));
    // The program ends with the demo radio running: the commands go first, then the window
    // stores the settings.
    commands_.reset();
    QCOMPARE(settings_.tcpAddress, std::u16string(u"10.0.0.5"));
    QCOMPARE(settings_.tcpPort, 5000u);
    QCOMPARE(settings_.tcpEnable, false);
    // Saving after the commands are gone stores none of the demo radio's values, only the user's.
    SaveConnectionSettings(settings_);
    const ConnectionSettings stored = LoadConnectionSettings();
    QCOMPARE(stored.tcpAddress, std::u16string(u"10.0.0.5"));
    QCOMPARE(stored.tcpPort, 5000u);
    QCOMPARE(stored.tcpEnable, false);
    QCOMPARE(stored.comPort, std::string("/dev/pelion-test-3"));
    QCOMPARE(stored.comPortNumber, 3u);
}

QTEST_MAIN(ConnectionTest)
#include "ConnectionTest.moc"
