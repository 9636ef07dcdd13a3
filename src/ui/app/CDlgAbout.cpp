#include "ui/app/CDlgAbout.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "lang/LangText.h"
#include "ui/app/PelionVersion.h"
#include "ui/app/TreeImages.h"
#include "ui/app/TreeTable.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgCaption = 2010;
constexpr uint32_t kMsgOk = 100;
constexpr uint32_t kMsgQtVersion = 5201;
// Room a title bar takes beside the caption: the window icon and the buttons at its ends.
constexpr int kTitleBarExtra = 160;

}  // namespace

CDlgAbout::CDlgAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QString::fromStdU16String(GetLangText(kMsgCaption)));

    auto* icon = new QLabel(this);
    icon->setPixmap(TreeImage(kImageRoot).pixmap(32, 32));
    product_ = new QLabel(QStringLiteral(PELION_PRODUCT), this);
    version_ = new QLabel(QString::asprintf("Ver %u.%02u", unsigned{PELION_VERSION_MAJOR},
                                            unsigned{PELION_VERSION_MINOR}),
                          this);
    copyright_ = new QLabel(QStringLiteral(PELION_COPYRIGHT), this);
    qtVersion_ = new QLabel(QString::fromStdU16String(FormatLangText(
                                kMsgQtVersion, QString::fromLatin1(qVersion()).toStdU16String())),
                            this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromStdU16String(GetLangText(kMsgOk)),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(product_, 0, 1);
    layout->addWidget(version_, 1, 1);
    layout->addWidget(qtVersion_, 2, 1);
    layout->addWidget(copyright_, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    // The box is as small as its lines, but never narrower than its caption needs: a window
    // manager cuts a caption that does not fit.
    QFont captionFont = font();
    captionFont.setBold(true);
    const int captionWidth =
        QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + kTitleBarExtra;
    layout->setColumnMinimumWidth(1, captionWidth - icon->sizeHint().width());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace pelion::ui
