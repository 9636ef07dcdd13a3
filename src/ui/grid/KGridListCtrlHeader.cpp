/*
 * Paints the grid's header row itself instead of through QHeaderView's section painting. Each
 * column may have a span and a colour entry, kept in hash tables keyed by column. paintEvent walks
 * the columns from left to right; DrawHeaderCell draws one cell stretched over its span and
 * returns how many columns it covered, so merged columns are skipped. SectionRects and SpanExtent
 * provide the geometry that both the drawing and HeaderCellRect use. The bold text font draws the
 * titles, and a sizing font derived from an 18-px cell height gives the header its height in
 * Setup.
 */
#include "ui/grid/KGridListCtrlHeader.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "ui/grid/KGridListView.h"

namespace pelion::ui {

namespace {

constexpr int kHeaderTextPixels = 16;
constexpr int kHeaderCellHeight = 18;
constexpr int kTextInset = 3;
constexpr int kMaxHeaderText = 511;

// The largest pixel size whose line height (ascent + descent) is at most `cellHeight`: the
// font a cell height describes.
QFont FontWithCellHeight(QFont font, int cellHeight) {
    // Counts down from cellHeight until the line height fits. If size 18 measured 21 px high and
    // size 15 measured 18 px high, for example, 15 would be returned.
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight) return font;
    }
    // When no size above 1 px fits, 1 px is used.
    font.setPixelSize(1);
    return font;
}

}  // namespace

KGridListCtrlHeader::KGridListCtrlHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    m_textFont = QFont(GridFontFace());
    m_textFont.setPixelSize(kHeaderTextPixels);
    m_textFont.setWeight(QFont::Bold);
    // The sizing font keeps the text font's face and bold weight; only its pixel size changes.
    m_sizingFont = FontWithCellHeight(m_textFont, kHeaderCellHeight);
    setSectionsMovable(false);
    setSectionsClickable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(1);
}

void KGridListCtrlHeader::Setup() {
    // The font has to be set before sizeHint is read, because the hint's height follows the font.
    setFont(m_sizingFont);
    setFixedHeight(sizeHint().height());
    // Once disabled, the header ignores the mouse.
    setEnabled(false);
}

void KGridListCtrlHeader::SetHeaderSpan(int col, int span) {
    // The span is stored without a range check and takes effect at the next repaint.
    m_spans[col] = span;
    viewport()->update();
}

int KGridListCtrlHeader::GetHeaderSpan(int col) const {
    const auto it = m_spans.find(col);
    // A column without an entry spans one column.
    return it == m_spans.end() ? 1 : it->second;
}

void KGridListCtrlHeader::SetHeaderColor(int col, const QColor& text, const QColor& back,
                                         const QColor& frame) {
    m_colors[col] = KCellColor{text, back, frame};
    viewport()->update();
}

bool KGridListCtrlHeader::GetHeaderColor(int col, KCellColor& color) const {
    const auto it = m_colors.find(col);
    if (it == m_colors.end()) return false;
    color = it->second;
    return true;
}

std::vector<QRect> KGridListCtrlHeader::SectionRects() const {
    std::vector<QRect> rects;
    const int sections = count();
    rects.reserve(static_cast<std::size_t>(sections));
    for (int i = 0; i < sections; ++i) {
        // Each rectangle starts at the section's viewport position, which is negative for sections
        // scrolled off to the left.
        rects.emplace_back(sectionViewportPosition(i), 0, sectionSize(i), viewport()->height());
    }
    return rects;
}

int KGridListCtrlHeader::SpanExtent(int col, const std::vector<QRect>& sectionRects,
                                    QRect& rect) const {
    const int columns = static_cast<int>(sectionRects.size());
    rect = sectionRects[static_cast<std::size_t>(col)];
    const int span = GetHeaderSpan(col);
    // A span of −1 reaches the viewport's right edge and covers every remaining column; with 5
    // columns, column 2 covers 3.
    if (span == -1) {
        rect.setRight(viewport()->width() - 1);
        return columns - col;
    }
    if (span > 1) {
        // The end is clamped to the last column; with 5 columns, column 3 with span 4 ends at
        // column 4.
        const int last = std::min(col + span - 1, columns - 1);
        rect.setRight(sectionRects[static_cast<std::size_t>(last)].right());
    }
    // Spans of 0 or less, other than −1, count as one column, so painting still moves on.
    return std::max(span, 1);
}

QRect KGridListCtrlHeader::HeaderCellRect(int col) const {
    const std::vector<QRect> rects = SectionRects();
    if (col < 0 || col >= static_cast<int>(rects.size())) return QRect();
    QRect rect;
    SpanExtent(col, rects, rect);
    return rect;
}

void KGridListCtrlHeader::paintEvent(QPaintEvent* /*e*/) {
    QPainter painter(viewport());
    // The whole viewport is filled first, so the area right of the last section is blank.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Active, QPalette::Base));
    painter.setFont(m_textFont);
    const std::vector<QRect> rects = SectionRects();
    const int columns = static_cast<int>(rects.size());
    for (int col = 0; col < columns;) {
        // The max(1, …) keeps the loop moving even if an override returns 0.
        col += std::max(1, DrawHeaderCell(painter, col, rects));
    }
}

int KGridListCtrlHeader::DrawHeaderCell(QPainter& painter, int col,
                                        const std::vector<QRect>& sectionRects) {
    QRect rect;
    const int drawn = SpanExtent(col, sectionRects, rect);
    const QPalette& pal = palette();
    QColor text = pal.color(QPalette::Active, QPalette::Text);
    QColor back = pal.color(QPalette::Active, QPalette::Base);
    // Without a colour entry, the frame is the background colour, so no grid line shows.
    QColor frame = back;
    KCellColor color;
    if (GetHeaderColor(col, color)) {
        text = color.textColor;
        back = color.backColor;
        frame = color.frameColor;
    }
    DrawHeaderCellBackground(painter, rect, back, frame);
    // Without a model there is no title; a title is cut to kMaxHeaderText characters before it is
    // elided.
    const QString title = model() ? model()
                                        ->headerData(col, orientation(), Qt::DisplayRole)
                                        .toString()
                                        .left(kMaxHeaderText)
                                  : QString();
    if (!title.isEmpty()) {
        const QVariant alignData = model()->headerData(col, orientation(), Qt::TextAlignmentRole);
        // Only the horizontal part of the alignment role is used; the text is always centred
        // vertically.
        const Qt::Alignment horizontal =
            alignData.isValid()
                ? Qt::Alignment::fromInt(alignData.toInt()) & Qt::AlignHorizontal_Mask
                : Qt::Alignment(Qt::AlignLeft);
        // The text keeps 3 px from each side and is elided with a trailing ellipsis when it does
        // not fit.
        const QRect textRect = rect.adjusted(kTextInset, 0, -kTextInset, 0);
        painter.setPen(text);
        const QString shown =
            painter.fontMetrics().elidedText(title, Qt::ElideRight, std::max(0, textRect.width()));
        painter.drawText(textRect, (horizontal | Qt::AlignVCenter).toInt() | Qt::TextSingleLine,
                         shown);
    }
    return drawn;
}

void KGridListCtrlHeader::DrawHeaderCellBackground(QPainter& painter, const QRect& rect,
                                                   const QColor& back, const QColor& frame) {
    painter.fillRect(rect, back);
    painter.setPen(frame);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
}

}  // namespace pelion::ui
