/*
 * Lets the user choose a serial port by its number or by a device path. The constructor lists the
 * known devices, numbered from 1, under the entry field, and picking a row writes its number into
 * the entry. Accept then checks the typed text: a number must lie in 1..kHighestNumber and name a
 * present device, and any other text must be an existing absolute path. On success it stores the
 * device path and its number for the caller. On failure it shows an error and returns false, so
 * the dialog stays open.
 */
#include "ui/app/connection/CDlgComSelect.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "lang/LangText.h"
#include "ui/dialog/Dialogs.h"
#include "ui/edit/KEdit.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2000;
constexpr uint32_t kMsgLabel = 2001;
constexpr uint32_t kMsgInvalid = 2002;
constexpr uint32_t kMsgPortName = 5351;    // "COM%u"
constexpr uint32_t kMsgPortColumn = 5352;  // list header
constexpr uint32_t kMsgDeviceColumn = 5353;
constexpr uint32_t kMsgNoDevice = 5354;    // a number no present device has
constexpr uint32_t kMsgNoSuchPath = 5355;  // a typed path that does not exist
constexpr uint32_t kMsgDeviceList = 5359;  // label above the list
// Device paths are ASCII; a by-id path is long, but nowhere near this.
constexpr int kMaxChars = 255;
// This is the number of list rows that stay visible without scrolling.
constexpr int kListRows = 6;

// Builds the characters '!' to '~', which is printable ASCII without the space; SetEntry gets
// these as the characters the entry takes.
QString PrintableAscii() {
    QString chars;
    for (char16_t c = u'!'; c <= u'~'; ++c)
        chars += QChar(c);
    return chars;
}

// Empty text does not count as digits, so an empty entry goes to the path branch and fails its '/'
// check.
bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

CDlgComSelect::CDlgComSelect(const SerialPortNumbering& ports, const ConnectionSettings& current,
                             QWidget* parent)
    : ConnectionEntryDialog(QStringLiteral("comSelectDialog"), kMsgCaption, kMsgLabel, parent),
      ports_(ports) {
    auto* listLabel = new QLabel(ConnectionText(kMsgDeviceList), this);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("deviceList"));
    listLabel->setBuddy(list_);
    list_->setColumnCount(2);
    list_->setHeaderLabels({ConnectionText(kMsgPortColumn), ConnectionText(kMsgDeviceColumn)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Row n shows device n-1 of the list and keeps n in its user data, which the selection handler
    // reads back.
    for (uint32_t number = 1; number <= ports_.Devices().size(); ++number) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdU16String(FormatLangText(kMsgPortName, number)),
                    QString::fromStdString(ports_.Devices()[number - 1])});
        item->setData(0, Qt::UserRole, number);
    }
    // The minimum height is the header plus six rows, each row the font height plus 6 pixels of
    // padding.
    const int rowHeight = list_->fontMetrics().height() + 6;
    list_->setMinimumHeight(list_->header()->sizeHint().height() + kListRows * rowHeight);
    Body()->addWidget(listLabel);
    Body()->addWidget(list_);

    // Picking a device enters its number; a double click also confirms it.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) Edit()->setText(QString::number(item->data(0, Qt::UserRole).toUInt()));
    });
    connect(list_, &QTreeWidget::itemActivated, this, [this] { Ok(); });

    // The current port by its number; a device without one by its path.
    const QString initial = current.comPortNumber != 0 || current.comPort.empty()
                                ? QString::number(current.comPortNumber)
                                : QString::fromStdString(current.comPort);
    // The initial text above is the number unless that number is 0 and a path is set. Number 0
    // with "/dev/ttyUSB0" shows the path, and number 0 with no path shows "0". The blocker keeps
    // the selection from writing into the entry, so the initial text set by SetEntry is what
    // appears.
    if (const uint32_t number = ports_.NumberOf(current.comPort); number != 0) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(number) - 1));
    }
    // The entry takes at most 255 characters, all from the printable ASCII set.
    SetEntry(kMaxChars, PrintableAscii(), initial);
}

bool CDlgComSelect::Accept(const QString& entry) {
    const QString text = entry.trimmed();
    // Four or more digits become 0 and fail the range check, so "012" is port 12 while "0012" is
    // invalid.
    if (AllDigits(text)) {
        // Leading zeros are harmless; a long run of digits is simply out of range.
        const uint32_t number = text.size() > 3 ? 0 : text.toUInt();
        if (number < 1 || number > kHighestNumber) {
            ShowMessage(this, ConnectionText(kMsgInvalid), MessageIcon::Error);
            return false;
        }
        // A number in range may still have no present device behind it, which gets its own
        // message.
        const std::optional<std::string> device = ports_.DeviceOf(number);
        if (!device) {
            ShowMessage(this, QString::fromStdU16String(FormatLangText(kMsgNoDevice, number)),
                        MessageIcon::Error);
            return false;
        }
        device_ = *device;
        number_ = number;
        return true;
    }
    // Any text that is not all digits must be an absolute path; relative names and mixed text are
    // rejected.
    if (!text.startsWith(u'/')) {
        ShowMessage(this, ConnectionText(kMsgInvalid), MessageIcon::Error);
        return false;
    }
    // The path must exist at the time of the check, but it need not appear in the list.
    if (!QFileInfo::exists(text)) {
        ShowMessage(
            this, QString::fromStdU16String(FormatLangText(kMsgNoSuchPath, text.toStdU16String())),
            MessageIcon::Error);
        return false;
    }
    device_ = text.toStdString();
    // number_ takes whatever number the ports give this path; 0 is the value the constructor
    // treats as having no number.
    number_ = ports_.NumberOf(device_);
    return true;
}

}  // namespace pelion::ui
