#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStyle>
#include <QTableWidget>
#include <unordered_map>
#include <vector>

#include "ui/grid/GridHash.h"
#include "ui/grid/KGridListCtrlHeader.h"

namespace pelion::ui {

// The editable grid every setting screen is built on: a row-selecting table that draws every
// cell itself and adds per-cell colours, cells merged across columns, a per-cell editable flag,
// a current column inside the selected row, keyboard navigation that skips non-editable cells,
// in-place editors supplied by the screen, column resizing by dragging cell borders, and copy
// and paste hooks. Cell texts are held by the table items.
class KGridListView : public QTableWidget {
    Q_OBJECT

  public:
    struct KCellPos {
        int row = 0;
        int col = 0;
        friend bool operator==(const KCellPos&, const KCellPos&) = default;
    };

    // The first three are used while the cell is editable, the last three while it is not.
    struct KCellColor {
        QColor textColor;
        QColor backColor;
        QColor frameColor;
        QColor textColorDisabled;
        QColor backColorDisabled;
        QColor frameColorDisabled;
    };

    // What an in-place editor reports when it closes. `changed` is set when the final text
    // differs from the text the editor started with; `text` holds at most kMaxEditText
    // characters.
    struct KEndEditInfo {
        int row = -1;
        int column = -1;
        bool changed = false;
        QString text;
    };
    static constexpr int kMaxEditText = 511;

    // The colours a cell is painted with.
    struct KCellPaint {
        QColor text;
        QColor back;
        QColor frame;
    };

    explicit KGridListView(QWidget* parent = nullptr);
    ~KGridListView() override;

    // --- Rows, columns and texts ---
    // Appends a column; `alignment` (left, right or centre) applies to its header and cells.
    int InsertColumn(const QString& title, int width, Qt::Alignment alignment = Qt::AlignLeft);
    // Inserts an empty row before `row` (appends when `row` is −1 or past the end).
    int InsertRow(int row = -1);
    void SetRowCount(int rows);
    int RowCount() const { return rowCount(); }
    int ColumnCount() const { return columnCount(); }
    void SetCellText(int row, int col, const QString& text);
    QString GetCellText(int row, int col) const;
    // Makes `row` the only selected row and the focused one (−1 clears the selection).
    void SelectRow(int row);
    bool IsRowSelected(int row) const;
    void EnsureRowVisible(int row);
    void RedrawRow(int row);

    // --- Set-up and cell attributes ---
    // One-time header set-up after the columns exist: header fonts, row height, header
    // disabled. Does nothing the second time.
    void InitHeader();
    // Span −1 reaches the grid's right edge; otherwise at least 1 and ending at or before the
    // last column.
    void SetCellSpan(int row, int col, int span);
    int GetCellSpan(int row, int col) const;
    void SetHeaderSpan(int col, int span);
    void SetHeaderColor(int col, const QColor& text, const QColor& back, const QColor& frame);
    void SetCellEditable(int row, int col, bool editable);
    bool IsCellEditable(int row, int col) const;
    // An invalid disabled colour takes the value of its enabled counterpart.
    void SetCellColor(int row, int col, const QColor& text, const QColor& back, const QColor& frame,
                      const QColor& textDisabled = QColor(), const QColor& backDisabled = QColor(),
                      const QColor& frameDisabled = QColor());
    // The enabled or disabled three by IsCellEditable; false with the outputs untouched when
    // the cell has no colour entry.
    bool GetCellColor(int row, int col, QColor& text, QColor& back, QColor& frame) const;

    // --- Current cell and editing ---
    // The first row that is both selected and focused, −1 if none.
    int GetFocusedSelectedRow() const;
    int CurColumn() const { return m_nCurColumn; }
    void SetCurColumn(int col);
    // Opens the screen's editor on an editable cell; a non-zero `firstChar` is then typed
    // into it.
    void BeginCellEdit(int row, int col, QChar firstChar = QChar());
    QWidget* Editor() const { return m_pEditor; }
    // Opens the editor of the cell again once the current event is done, an edit holding `text`
    // all selected: a value the screen refused comes back to be corrected. Nothing happens when
    // an editor is open by then or the user has moved the focus elsewhere.
    void ReopenCellEdit(int row, int col, const QString& text);
    // Called by an editor as it closes.
    void NotifyEndEdit(const KEndEditInfo& info);

    // --- Geometry and drawing helpers ---
    // The rectangle cell (row, col) is drawn in, its span applied, in viewport coordinates.
    QRect GetCellRect(int row, int col) const;
    // The rectangle an editor of the cell covers: its column, clipped to the client width.
    QRect GetEditorRect(int row, int col) const;
    // The colours cell (row, col) is painted with now, the current-cell highlight included.
    KCellPaint GetCellPaint(int row, int col) const;
    // Index 0 bold, 1 normal.
    const QFont& CellFont(int index) const { return m_cellFonts[index == 0 ? 0 : 1]; }
    KGridListCtrlHeader* Header() const { return m_header; }
    bool IsDraggingColumn() const { return m_drag.active; }

  protected:
    // --- Hooks ---
    virtual void DrawItem(QPainter& painter, int row);
    virtual bool SelectFirstEditableCell();
    // Draws cell (row, col) of a row whose column rectangles are `columnRects` and returns the
    // number of columns it covered. `itemState` carries State_Selected and State_HasFocus.
    virtual int DrawCell(QPainter& painter, int row, int col, QStyle::State itemState,
                         const std::vector<QRect>& columnRects);
    // Returns a new editor created over `rect` (viewport coordinates), or nullptr.
    virtual QWidget* CreateCellEditor(int row, int col, const QRect& rect, const QString& text);
    // Called only for a changed text, with tabs and line breaks removed.
    virtual void EndCellEdit(const KEndEditInfo& info);
    // What an editor's changed text goes through: EndCellEdit, and whatever a subclass does
    // around every commit (the screens make each one an undo step).
    virtual void CommitCellEdit(const KEndEditInfo& info) { EndCellEdit(info); }
    virtual void CopyCell();
    virtual void PasteCell();
    // Clamped by the caller: below 0 → 0, 2 and above → 1.
    virtual int GetCellFontIndex(int row, int col);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

    // The current column; −1 when none.
    int m_nCurColumn = -1;
    // The open in-place editor (not owned: editors delete themselves).
    QPointer<QWidget> m_pEditor;
    KGridListCtrlHeader* m_header = nullptr;

  private:
    struct CellPosHash {
        std::size_t operator()(const KCellPos& p) const {
            return GridKeyHash(33 * static_cast<std::int64_t>(p.row) + p.col);
        }
    };

    std::vector<QRect> ColumnRects(int row) const;
    int CellExtent(int row, int col, const std::vector<QRect>& columnRects, QRect& rect) const;
    KCellPaint CellPaint(int row, int col, bool rowSelected) const;
    bool HandleNavigationKey(QKeyEvent* e);
    void MoveToRow(int from, int to);
    void ScrollToColumnEdge(int col, bool leftEdge);
    // Makes (row, col) current coming from row `from`, scrolled as ScrollToColumnEdge does.
    void GoToCell(int from, int row, int col, bool leftEdge);
    int RowsPerPage() const;
    void TrackCurrentColumn(QMouseEvent* e);
    int BorderColumnAt(const QPoint& pos) const;
    void EndColumnDrag();
    void BeginCellEditTyped(int row, int col, const QString& typed);

    struct ColumnDrag {
        bool active = false;
        int column = -1;
        int startWidth = 0;
        QPoint startPos;
        QPoint startScroll;
    };

    std::unordered_map<KCellPos, int, CellPosHash> m_spans{kGridTableBuckets};
    std::unordered_map<KCellPos, KCellColor, CellPosHash> m_colors{kGridTableBuckets};
    std::unordered_map<KCellPos, bool, CellPosHash> m_editable{kGridTableBuckets};
    QFont m_cellFonts[2];
    bool m_headerReady = false;
    // Whether the press of the current click reached the grid; an editor that ends on a press
    // outside itself consumes that press, and its release must not select a row either.
    bool m_pressReceived = false;
    ColumnDrag m_drag;
};

// The face of the grid's fonts: the Japanese face for language id 0x0411 (or its installed
// stand-in), otherwise Arial.
QString GridFontFace();

}  // namespace pelion::ui
