/*
 * Shows the radio information in a fixed-size dialog whose card FirmVerArea paints from the
 * dialog's own fields: the title, three labels, three values and two fonts. The constructor fills
 * those fields, and the area reads them by reference, through friendship, on every paint. The
 * layout's fixed-size constraint sizes the dialog to the card plus the OK row and keeps the user
 * from resizing it.
 */
#include "ui/app/CDlgFirmVer.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/LangText.h"
#include "ui/app/PelionVersion.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgTitle = 2030;
constexpr uint32_t kMsgOk = 100;
// Label text ids in the same order as the values array the constructor receives, one per row.
constexpr uint32_t kRowLabels[CDlgFirmVer::kRows] = {2032, 2033, 2036};

// The drawn area: 205 × 55 dialog units at the usual dialog font.
constexpr QSize kAreaSize(308, 89);
// A pixel size, not a point size, so the text keeps to the card's fixed pixel geometry instead of
// following the point-to-pixel conversion.
constexpr int kFontPixels = 16;
constexpr int kBandHeight = 18;
constexpr int kTitleIndent = 4;
constexpr int kRowsTop = 28;
constexpr int kRowHeight = 18;
constexpr int kLabelColumnExtra = 5;  // beyond the widest label
constexpr int kValueOffset = 7;       // from the widest label's width
constexpr QColor kTeal(0, 128, 128);
constexpr QColor kGray(128, 128, 128);

}  // namespace

// The owner-drawn card of the dialog.
class FirmVerArea : public QWidget {
  public:
    FirmVerArea(const CDlgFirmVer& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
        setObjectName(QStringLiteral("firmVerArea"));
        setFixedSize(kAreaSize);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);

        // The band leaves a 1 px white edge on the left, top and right of the card.
        const QRect band(1, 1, width() - 2, kBandHeight);
        painter.fillRect(band, kTeal);
        painter.setFont(dialog_.bold_);
        painter.setPen(Qt::white);
        painter.drawText(band.adjusted(kTitleIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         dialog_.title_);

        const QFontMetrics boldMetrics(dialog_.bold_);
        int widest = 0;
        // The label column's width follows the widest label in the bold font, measured again on
        // each paint.
        for (const QString& label : dialog_.labels_)
            widest = std::max(widest, boldMetrics.horizontalAdvance(label));
        for (int row = 0; row < CDlgFirmVer::kRows; ++row) {
            // Rows start at 28, 46 and 64 and end at 82, inside the card's 89 px height.
            const int top = kRowsTop + row * kRowHeight;
            painter.setFont(dialog_.bold_);
            painter.setPen(kTeal);
            painter.drawText(QRect(0, top, widest + kLabelColumnExtra, kRowHeight),
                             Qt::AlignRight | Qt::AlignVCenter,
                             dialog_.labels_[static_cast<size_t>(row)]);
            painter.setFont(dialog_.normal_);
            painter.setPen(Qt::black);
            // Labels end right-aligned at widest + 5 and values start at widest + 7, a 2 px gap;
            // with a widest label of 100 px, labels fill 0..105 and values start at 107.
            const int valueLeft = widest + kValueOffset;
            painter.drawText(QRect(valueLeft, top, width() - valueLeft, kRowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             dialog_.values_[static_cast<size_t>(row)]);
            // A 1 px gray rule on each row's last pixel line, at y = 45, 63 and 81.
            painter.fillRect(QRect(1, top + kRowHeight - 1, width() - 2, 1), kGray);
        }
    }

  private:
    const CDlgFirmVer& dialog_;
};

QFont CDlgFirmVer::InfoFont(bool bold) {
    QFont font;
    // The families are tried in order, and the first one that is installed is used; the style hint
    // below covers the case where none is.
    if (SystemLanguageId() == kLangIdJapanese) {
        // The Windows face first; elsewhere a Japanese Gothic face that is installed.
        font.setFamilies({QStringLiteral("MS PGothic"), QString::fromUtf16(u"ＭＳ Ｐゴシック"),
                          QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                          QStringLiteral("Noto Sans CJK JP")});
    } else {
        // Arial, or a face with Arial's metrics.
        font.setFamilies(
            {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

CDlgFirmVer::CDlgFirmVer(const std::array<QString, kRows>& values, QWidget* parent)
    : QDialog(parent),
      title_(Lang(kMsgTitle)),
      values_(values),
      bold_(InfoFont(true)),
      normal_(InfoFont(false)) {
    setObjectName(QStringLiteral("firmVerDialog"));
    setWindowTitle(QStringLiteral(PELION_PRODUCT));
    // The labels are filled after the area's fields are set up but before the first paint, which
    // is the only time the area reads them.
    for (int row = 0; row < kRows; ++row)
        labels_[static_cast<size_t>(row)] = Lang(kRowLabels[row]);

    area_ = new FirmVerArea(*this, this);
    ok_ = new QPushButton(Lang(kMsgOk), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace pelion::ui
