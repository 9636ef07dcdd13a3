#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <unordered_map>
#include <vector>

#include "ui/grid/GridHash.h"

namespace pelion::ui {

// The grid's header row, drawn with the grid's cell model: header cells merged across columns
// and per-column colours. It is disabled once set up, so it never reacts to the mouse; columns
// are resized through the grid body.
class KGridListCtrlHeader : public QHeaderView {
    Q_OBJECT

  public:
    struct KCellColor {
        QColor textColor;
        QColor backColor;
        QColor frameColor;
    };

    explicit KGridListCtrlHeader(QWidget* parent = nullptr);

    // Span −1 reaches the header's right edge; a span must otherwise be at least 1 and end at
    // or before the last column.
    void SetHeaderSpan(int col, int span);
    int GetHeaderSpan(int col) const;
    void SetHeaderColor(int col, const QColor& text, const QColor& back, const QColor& frame);
    // False, and `color` untouched, when the column has no colour entry.
    bool GetHeaderColor(int col, KCellColor& color) const;

    // The rectangle header cell `col` is drawn in (its span applied), in header coordinates.
    QRect HeaderCellRect(int col) const;

    // Bold 16-px header text font; and the font whose 18-px cell height gives the header its
    // height.
    const QFont& TextFont() const { return m_textFont; }
    const QFont& SizingFont() const { return m_sizingFont; }

    // Applies the sizing font and disables the header; the header height it then has decides
    // the grid's row height.
    void Setup();

  protected:
    void paintEvent(QPaintEvent* e) override;

    // Draws header cell `col` over `sectionRects` (one per column, header coordinates) and
    // returns the number of columns it covered.
    virtual int DrawHeaderCell(QPainter& painter, int col, const std::vector<QRect>& sectionRects);
    // Fills `rect` with `back` and draws 1-px `frame` lines along its bottom and right edges.
    virtual void DrawHeaderCellBackground(QPainter& painter, const QRect& rect, const QColor& back,
                                          const QColor& frame);

  private:
    struct ColumnHash {
        std::size_t operator()(int col) const { return GridKeyHash(col); }
    };

    std::vector<QRect> SectionRects() const;
    int SpanExtent(int col, const std::vector<QRect>& sectionRects, QRect& rect) const;

    std::unordered_map<int, int, ColumnHash> m_spans{kGridTableBuckets};
    std::unordered_map<int, KCellColor, ColumnHash> m_colors{kGridTableBuckets};
    QFont m_textFont;
    QFont m_sizingFont;
};

}  // namespace pelion::ui
