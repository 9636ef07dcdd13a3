/*
 * Builds the menu and toolbar icons by painting simple shapes in code rather than loading image
 * files. MakeCommandIcon paints each icon at 16, 24 and 32 pixels, and scales the painter so that
 * every drawing works in coordinates on a 16-unit grid. Draw picks one drawing function per
 * CommandIcon value. Each drawing function sets its own pen and brush, so no state carries over
 * from one icon to the next.
 */
#include "ui/app/CommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pelion::ui {
namespace {

// Drawn on a 16 × 16 grid; the larger toolbar size scales the same drawing.
constexpr int kGrid = 16;
// Each size gets its own pixmap, so QIcon can pick the one closest to the size it is shown at; 24
// pixels gives a scale of 24/16 = 1.5.
constexpr int kSizes[] = {16, 24, 32};

void DrawSheet(QPainter& p) {
    // A page with its upper right corner folded.
    QPainterPath page;
    page.moveTo(3, 1);
    page.lineTo(10, 1);
    page.lineTo(13, 4);
    page.lineTo(13, 15);
    page.lineTo(3, 15);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    // The fold is a triangle over the cut corner, from (10,1) down to (13,4), the same edge the
    // page outline cuts.
    p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(10, 4), QPointF(13, 4)}));
}

void DrawOpenFolder(QPainter& p) {
    p.setPen(QPen(QColor(0xA0, 0x7A, 0x10), 1));
    p.setBrush(QColor(0xF2, 0xC9, 0x4C));
    p.drawRect(QRectF(1, 3, 5, 2));
    p.drawRect(QRectF(1, 5, 11, 9));
    // The front flap, tilted open.
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(15, 8), QPointF(12, 14), QPointF(1, 14)}));
}

void DrawDisk(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
    p.setBrush(QColor(0x40, 0x60, 0xB0));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));  // label
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRectF(4, 10, 8, 4));  // shutter
}

// A green arrow across the image, pointing left or right.
void DrawArrow(QPainter& p, bool left) {
    QPolygonF arrow({QPointF(1, 8), QPointF(7, 2), QPointF(7, 5.5), QPointF(15, 5.5),
                     QPointF(15, 10.5), QPointF(7, 10.5), QPointF(7, 14)});
    if (!left) {
        // Mirrors the arrow across the grid: the tip at x=1 moves to 16-1 = 15, and the tail at 15
        // moves to 1.
        for (QPointF& point : arrow)
            point.setX(kGrid - point.x());
    }
    p.setPen(QPen(QColor(0x10, 0x60, 0x10), 1));
    p.setBrush(QColor(0x30, 0xB0, 0x30));
    p.drawPolygon(arrow);
}

void DrawInformation(QPainter& p) {
    p.setPen(QPen(QColor(0x10, 0x40, 0x90), 1));
    p.setBrush(QColor(0x30, 0x70, 0xD0));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The letter i as two shapes, so that no font is needed.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.5, 2, 2));
    p.drawRect(QRectF(7, 7, 2, 6));
}

// A blue arrow that turns back over its tail: to the left for Undo, to the right for Redo.
void DrawTurnArrow(QPainter& p, bool back) {
    QPainterPath tail;
    tail.moveTo(6, 6);
    tail.quadTo(13.5, 6, 13.5, 13.5);
    QPolygonF head({QPointF(1, 6), QPointF(6.5, 1.5), QPointF(6.5, 10.5)});
    if (!back) {
        // Translating and then scaling by -1 maps each x to 16-x, which turns the Undo drawing
        // into Redo. The transform stays on the painter, but MakeCommandIcon ends the painter
        // right after this drawing.
        p.translate(kGrid, 0);
        p.scale(-1, 1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x20, 0x50, 0xB0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    p.setPen(QPen(QColor(0x10, 0x30, 0x80), 1));
    p.setBrush(QColor(0x30, 0x70, 0xD0));
    p.drawPolygon(head);
}

// The switch has no default case, so a value without a case draws nothing and leaves a transparent
// image.
void Draw(QPainter& p, CommandIcon icon) {
    switch (icon) {
        case CommandIcon::New:
            DrawSheet(p);
            break;
        case CommandIcon::Open:
            DrawOpenFolder(p);
            break;
        case CommandIcon::Save:
            DrawDisk(p);
            break;
        case CommandIcon::Read:
            DrawArrow(p, true);
            break;
        case CommandIcon::Write:
            DrawArrow(p, false);
            break;
        case CommandIcon::Information:
            DrawInformation(p);
            break;
        case CommandIcon::Undo:
            DrawTurnArrow(p, true);
            break;
        case CommandIcon::Redo:
            DrawTurnArrow(p, false);
            break;
    }
}

}  // namespace

QIcon MakeCommandIcon(CommandIcon icon) {
    QIcon result;
    for (const int size : kSizes) {
        QPixmap image(size, size);
        // A new QPixmap's content is undefined, so it is cleared to transparent to keep the area
        // around the shapes see-through.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // For example, at 32 pixels the factor is 2, so grid point (13,4) is drawn at (26,8).
        p.scale(static_cast<double>(size) / kGrid, static_cast<double>(size) / kGrid);
        Draw(p, icon);
        // Ends painting on the pixmap before the pixmap is added to the icon.
        p.end();
        result.addPixmap(image);
    }
    return result;
}

}  // namespace pelion::ui
