/*
 * Draws the navigation tree's icons in code. TreeImageStrip paints each picture into its own
 * 16-pixel cell of one strip filled with the transparent colour, and TreeImage cuts one cell out
 * and masks that colour away. The position of each drawing function in the strip is the image
 * index the tree uses, from kImageRoot to kImageScreenReadOnly. The read-only images are the plain
 * folder and screen with the padlock painted over them. Cells after the drawn ones hold only the
 * fill colour, so they come out fully transparent.
 */
#include "ui/app/TreeImages.h"

#include <QBitmap>
#include <QPainter>
#include <array>

#include "ui/app/TreeTable.h"

namespace pelion::ui {
namespace {

constexpr int kSize = 16;
// This fills the whole strip and is the colour TreeImage masks out, so any picture pixel drawn in
// exactly this colour would vanish.
const QColor kTransparent(0xFF, 0x00, 0xFF);

void DrawRoot(QPainter& p) {
    // A hand-held radio: antenna, body, display, keypad.
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawLine(5, 0, 5, 4);
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRoundedRect(3, 4, 9, 11, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8F, 0xD3, 0xFF));
    p.drawRect(5, 6, 5, 3);
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    // The keypad is three columns by two rows of single-pixel keys, at x 5, 7 and 9 and y 10 and
    // 12.
    for (int y = 10; y <= 12; y += 2) {
        for (int x = 5; x <= 9; x += 2)
            p.drawRect(x, y, 1, 1);
    }
}

void DrawFolder(QPainter& p) {
    p.setPen(QColor(0xA0, 0x7A, 0x10));
    p.setBrush(QColor(0xF2, 0xC9, 0x4C));
    p.drawRect(1, 3, 6, 2);
    p.drawRect(1, 5, 13, 9);
    p.setPen(QColor(0xFF, 0xE8, 0x9C));
    p.drawLine(2, 6, 13, 6);
}

void DrawScreen(QPainter& p) {
    // A sheet with grid lines: a page of settings.
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 11, 14);
    p.setPen(QColor(0x40, 0x70, 0xC0));
    for (int y = 4; y <= 12; y += 3)
        p.drawLine(4, y, 11, y);
    p.drawLine(7, 3, 7, 13);
}

void DrawLock(QPainter& p) {
    // A red padlock in the lower right corner.
    p.setPen(QColor(0x80, 0x00, 0x00));
    p.setBrush(Qt::NoBrush);
    p.drawRect(10, 7, 3, 4);
    // The body overlaps the bottom of the open shackle rectangle, so the two read as one lock.
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.drawRect(9, 10, 6, 5);
}

}  // namespace

QPixmap TreeImageStrip() {
    // The strip is 144 × 16 pixels, nine cells wide, though only the first five are drawn below.
    QPixmap strip(kSize * kTreeImageCount, kSize);
    strip.fill(kTransparent);
    QPainter p(&strip);
    const std::array<void (*)(QPainter&), 5> draw{DrawRoot, DrawFolder,
                                                  [](QPainter& q) {
                                                      DrawFolder(q);
                                                      DrawLock(q);
                                                  },
                                                  DrawScreen,
                                                  [](QPainter& q) {
                                                      DrawScreen(q);
                                                      DrawLock(q);
                                                  }};
    for (size_t i = 0; i < draw.size(); ++i) {
        // save and restore undo each translation, so every drawing function works in its own 0..15
        // coordinates.
        p.save();
        p.translate(static_cast<int>(i) * kSize, 0);
        draw[i](p);
        p.restore();
    }
    return strip;
}

QIcon TreeImage(int index) {
    if (index < 0 || index >= kTreeImageCount) return {};
    // The strip is painted once, on the first call, and every later call reuses it.
    static const QPixmap strip = TreeImageStrip();
    QPixmap image = strip.copy(index * kSize, 0, kSize, kSize);
    image.setMask(image.createMaskFromColor(kTransparent, Qt::MaskInColor));
    return QIcon(image);
}

}  // namespace pelion::ui
