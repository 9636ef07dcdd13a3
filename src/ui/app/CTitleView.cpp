/*
 * Paints the view for the tree's root: a white background, two coloured bands and four text lines,
 * each with its own style from a fixed table. The constructor fills the lines from build-time
 * product constants. paintEvent draws at fixed pixel positions, so nothing scales with the
 * widget's size.
 */
#include "ui/app/CTitleView.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>

#include "ui/app/PelionVersion.h"

namespace pelion::ui {
namespace {

// Line top in pixels, font pixel height, bold flag, pen colour and horizontal alignment.
struct LineStyle {
    int top;
    int pixelHeight;
    bool bold;
    QColor colour;
    Qt::Alignment alignment;
};

// The text box is 600 × 200 px; every line is one line high at its own top.
constexpr int kBoxWidth = 600;
constexpr int kBoxHeight = 200;

// Entry i styles lines_[i].
const std::array<LineStyle, 4> kLineStyles{{
    {11, 34, true, QColor(0x00, 0x80, 0x00), Qt::AlignHCenter},
    {47, 13, true, QColor(0x00, 0x00, 0xFF), Qt::AlignHCenter},
    {84, 20, true, QColor(0x00, 0x00, 0x00), Qt::AlignHCenter},
    {142, 16, false, QColor(0x00, 0x00, 0x00), Qt::AlignRight},
}};

// Falls back to Arial when the application font's family is empty or not installed.
QString FontFace() {
    const QString face = QApplication::font().family();
    if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
    return QStringLiteral("Arial");
}

}  // namespace

CTitleView::CTitleView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("titleView"));
    setAutoFillBackground(false);
    lines_[0] = QStringLiteral(PELION_PRODUCT);
    // For example, major 1 and minor 5 give "Version 1.05".
    lines_[1] = QString::asprintf("Version %u.%02u", unsigned{PELION_VERSION_MAJOR},
                                  unsigned{PELION_VERSION_MINOR});
    lines_[2] = QStringLiteral(PELION_FILE_DESCRIPTION);
    lines_[3] = QStringLiteral(PELION_COPYRIGHT);
}

void CTitleView::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Bands: right and bottom edges exclusive, so (1, 71)-(599, 75) is 598 × 4 px.
    p.fillRect(QRect(1, 71, 598, 4), QColor(0xFF, 0x00, 0x00));
    p.fillRect(QRect(1, 126, 598, 4), QColor(0x80, 0x00, 0x80));

    const QString face = FontFace();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const LineStyle& style = kLineStyles[i];
        QFont font(face);
        font.setPixelSize(style.pixelHeight);
        font.setBold(style.bold);
        font.setStyleStrategy(QFont::PreferAntialias);
        p.setFont(font);
        p.setPen(style.colour);
        const QRect box(0, style.top, kBoxWidth, kBoxHeight - style.top);
        p.drawText(box, static_cast<int>(style.alignment | Qt::AlignTop | Qt::TextSingleLine),
                   lines_[i]);
    }
}

}  // namespace pelion::ui
