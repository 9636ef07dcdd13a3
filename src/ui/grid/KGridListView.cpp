/*
 * Table view that draws each visible row itself and adds per-cell spans, colours, fonts and an
 * editable flag, kept in hash tables keyed by cell position. The selection is made of whole rows,
 * and m_nCurColumn names the current cell within the selected row; navigation keys land only on
 * editable cells, and that cell is painted in a highlight colour. BeginCellEditTyped asks the
 * CreateCellEditor hook for an editor and keeps it in m_pEditor. NotifyEndEdit clears m_pEditor
 * and passes changed text to CommitCellEdit. While an editor is open, keys, the wheel and presses
 * are held back.
 */
#include "ui/grid/KGridListView.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "lang/LangText.h"

namespace pelion::ui {

namespace {

constexpr int kCellFontPixels = 17;
constexpr int kMinRowHeight = 21;
constexpr int kTextInset = 3;
constexpr int kBorderMargin = 3;
constexpr int kMinDragWidth = 6;
constexpr uint16_t kLangIdJapanese = 0x0411;
const QColor kCurrentCellText(0xFF, 0xFF, 0xFF);
const QColor kCurrentCellBack(0x33, 0x99, 0xFF);

bool IsPrintable(const QString& text) {
    // Only the first character counts. Control characters below 0x20 and DEL do not start an edit,
    // so a "\t" never does and an "a" does.
    if (text.isEmpty()) return false;
    const char16_t c = text.front().unicode();
    return c >= 0x20 && c != 0x7F;
}

}  // namespace

QString GridFontFace() {
    // Any system language other than kLangIdJapanese gets Arial. Under kLangIdJapanese, the family
    // named by the escaped string is used when it is installed.
    if (SystemLanguageId() != kLangIdJapanese) return QStringLiteral("Arial");
    const QString japanese = QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    if (QFontDatabase::families().contains(japanese)) return japanese;
    // The stand-in shipped with the platform's Japanese fonts.
    return QStringLiteral("IPAPGothic");
}

KGridListView::KGridListView(QWidget* parent) : QTableWidget(parent) {
    // The custom header replaces the default one so that header spans and colours are painted.
    m_header = new KGridListCtrlHeader(this);
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);

    const QString face = GridFontFace();
    // Index 0 is the bold font and index 1 the normal one; GetCellFontIndex picks one per cell,
    // and the view's own font is the normal one.
    for (int i = 0; i < 2; ++i) {
        m_cellFonts[i] = QFont(face);
        m_cellFonts[i].setPixelSize(kCellFontPixels);
        m_cellFonts[i].setWeight(i == 0 ? QFont::Bold : QFont::Normal);
    }
    setFont(m_cellFonts[1]);
}

KGridListView::~KGridListView() {
    // The editor goes first, so that it cannot report to a grid that is half destroyed.
    delete m_pEditor.data();
}

// --- Rows, columns and texts ---

int KGridListView::InsertColumn(const QString& title, int width, Qt::Alignment alignment) {
    const int col = columnCount();
    insertColumn(col);
    auto* item = new QTableWidgetItem(title);
    // Only the caller's horizontal alignment is kept, and the text is centred vertically. DrawCell
    // reads this alignment back from the header item.
    item->setTextAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    setHorizontalHeaderItem(col, item);
    setColumnWidth(col, width);
    return col;
}

int KGridListView::InsertRow(int row) {
    // A negative row, or one past the end, appends a row.
    if (row < 0 || row > rowCount()) row = rowCount();
    insertRow(row);
    return row;
}

void KGridListView::SetRowCount(int rows) {
    setRowCount(rows);
}

void KGridListView::SetCellText(int row, int col, const QString& text) {
    // Positions outside the table are ignored.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
    if (QTableWidgetItem* cell = item(row, col)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    // New items lack ItemIsEditable, so the table's own editors never open; editing goes through
    // m_pEditor.
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setItem(row, col, cell);
}

QString KGridListView::GetCellText(int row, int col) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void KGridListView::SelectRow(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        clearSelection();
        return;
    }
    // The table's current column is kept, so only the row changes; m_nCurColumn is tracked
    // separately.
    const int qtColumn = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(
        model()->index(row, qtColumn),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool KGridListView::IsRowSelected(int row) const {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return false;
    // Column 0 stands for the row because the selection covers whole rows.
    return selectionModel()->isSelected(model()->index(row, 0));
}

void KGridListView::EnsureRowVisible(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    const int top = rowViewportPosition(row);
    // A row that is already fully visible causes no scroll.
    if (top >= 0 && top + rowHeight(row) <= viewport()->height()) return;
    // Only the vertical position changes, as for a list.
    const int horizontal = horizontalScrollBar()->value();
    // scrollTo may also scroll horizontally toward column 0; restoring the saved value undoes
    // that.
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

void KGridListView::RedrawRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

// --- Set-up and cell attributes ---

void KGridListView::InitHeader() {
    // Only the first call does anything.
    if (m_headerReady) return;
    m_headerReady = true;
    m_header->Setup();
    // The row height is the header height minus one, but at least 21. A 24-px header gives 23; a
    // 20-px header gives 21.
    const int rowPixels = std::max(kMinRowHeight, m_header->height() - 1);
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    // Fixed rows of one height let RowsPerPage use the first row's height for every row.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowPixels);
}

void KGridListView::SetCellSpan(int row, int col, int span) {
    // The span is stored unchecked; CellExtent and DrawItem deal with the values −1, 0 and
    // anything past the last column.
    m_spans[KCellPos{row, col}] = span;
}

int KGridListView::GetCellSpan(int row, int col) const {
    const auto it = m_spans.find(KCellPos{row, col});
    return it == m_spans.end() ? 1 : it->second;
}

void KGridListView::SetHeaderSpan(int col, int span) {
    m_header->SetHeaderSpan(col, span);
}

void KGridListView::SetHeaderColor(int col, const QColor& text, const QColor& back,
                                   const QColor& frame) {
    m_header->SetHeaderColor(col, text, back, frame);
}

void KGridListView::SetCellEditable(int row, int col, bool editable) {
    m_editable[KCellPos{row, col}] = editable;
}

bool KGridListView::IsCellEditable(int row, int col) const {
    const auto it = m_editable.find(KCellPos{row, col});
    // A cell without an entry is not editable.
    return it != m_editable.end() && it->second;
}

void KGridListView::SetCellColor(int row, int col, const QColor& text, const QColor& back,
                                 const QColor& frame, const QColor& textDisabled,
                                 const QColor& backDisabled, const QColor& frameDisabled) {
    // Each invalid disabled colour falls back to its enabled colour, so a cell set with one triple
    // looks the same either way.
    m_colors[KCellPos{row, col}] = KCellColor{text,
                                              back,
                                              frame,
                                              textDisabled.isValid() ? textDisabled : text,
                                              backDisabled.isValid() ? backDisabled : back,
                                              frameDisabled.isValid() ? frameDisabled : frame};
}

bool KGridListView::GetCellColor(int row, int col, QColor& text, QColor& back,
                                 QColor& frame) const {
    const auto it = m_colors.find(KCellPos{row, col});
    if (it == m_colors.end()) return false;
    const KCellColor& color = it->second;
    // Editable cells use the normal colours and other cells the disabled ones.
    if (IsCellEditable(row, col)) {
        text = color.textColor;
        back = color.backColor;
        frame = color.frameColor;
    } else {
        text = color.textColorDisabled;
        back = color.backColorDisabled;
        frame = color.frameColorDisabled;
    }
    return true;
}

// --- Current cell and editing ---

int KGridListView::GetFocusedSelectedRow() const {
    const QModelIndex current = currentIndex();
    // The result is −1 when there is no current index or the current row is not selected, as after
    // a Ctrl-click deselects it.
    if (!current.isValid() || !selectionModel()->isSelected(current)) return -1;
    return current.row();
}

void KGridListView::SetCurColumn(int col) {
    m_nCurColumn = col;
    viewport()->update();
}

void KGridListView::BeginCellEdit(int row, int col, QChar firstChar) {
    BeginCellEditTyped(row, col, firstChar.isNull() ? QString() : QString(firstChar));
}

void KGridListView::BeginCellEditTyped(int row, int col, const QString& typed) {
    // Nothing happens for a negative row, a cell that is not editable, or while an editor is open,
    // so at most one editor exists at a time.
    if (row < 0 || !IsCellEditable(row, col) || m_pEditor) return;
    const QRect rect = GetEditorRect(row, col);
    // The default CreateCellEditor returns nullptr, so an edit opens only when an override creates
    // an editor.
    m_pEditor = CreateCellEditor(row, col, rect, GetCellText(row, col));
    // An edit starts with its whole text selected, whatever the screen's set-up of its rules did
    // to the selection: typing replaces the text, a typed first character included.
    if (auto* line = qobject_cast<QLineEdit*>(m_pEditor.data())) line->selectAll();
    if (m_pEditor && !typed.isEmpty()) {
        const char16_t c = typed.front().unicode();
        // An ASCII character becomes its upper-case key code, so 'a' gives Qt::Key_A; other
        // characters give Key_unknown. In both cases the event's text carries the character
        // itself.
        const int key = c < 0x80 ? static_cast<int>(QChar(c).toUpper().unicode())
                                 : static_cast<int>(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        // The synthetic press goes through the editor's own key handling, so its input rules apply
        // to the first character too.
        QCoreApplication::sendEvent(m_pEditor, &press);
    }
}

void KGridListView::ReopenCellEdit(int row, int col, const QString& text) {
    // Queued: the editor that ended is still on its way out, and a message box about the value
    // may just have given the focus back.
    QMetaObject::invokeMethod(
        this,
        [this, row, col, text] {
            // A user who ended the edit by going elsewhere (another pane, another program) is
            // not pulled back.
            if (m_pEditor || !isVisible() || window()->focusWidget() != this) return;
            // If no editor opens, line is null and the text is dropped.
            BeginCellEdit(row, col);
            if (auto* line = qobject_cast<QLineEdit*>(m_pEditor.data())) {
                line->setText(text);
                line->selectAll();
            }
        },
        Qt::QueuedConnection);
}

void KGridListView::NotifyEndEdit(const KEndEditInfo& info) {
    // m_pEditor is cleared first, so a new edit can be started afterwards, for example through
    // ReopenCellEdit.
    m_pEditor = nullptr;
    if (!info.changed) return;
    KEndEditInfo cleaned = info;
    // Carriage returns, line feeds and tabs are removed, so "12\r\n" is committed as "12".
    cleaned.text.remove(QLatin1Char('\r'));
    cleaned.text.remove(QLatin1Char('\n'));
    cleaned.text.remove(QLatin1Char('\t'));
    CommitCellEdit(cleaned);
}

// --- Geometry and colours ---

std::vector<QRect> KGridListView::ColumnRects(int row) const {
    std::vector<QRect> rects;
    const int columns = columnCount();
    rects.reserve(static_cast<std::size_t>(columns));
    // Columns follow the row's left edge, so horizontal scrolling moves them together.
    int left = columns > 0 ? columnViewportPosition(0) : 0;
    const int top = rowViewportPosition(row);
    const int height = rowHeight(row);
    for (int col = 0; col < columns; ++col) {
        const int width = columnWidth(col);
        rects.emplace_back(left, top, width, height);
        left += width;
    }
    return rects;
}

int KGridListView::CellExtent(int row, int col, const std::vector<QRect>& columnRects,
                              QRect& rect) const {
    const int columns = static_cast<int>(columnRects.size());
    rect = columnRects[static_cast<std::size_t>(col)];
    const int span = GetCellSpan(row, col);
    // A span of −1 reaches the viewport's right edge, and the count of remaining columns is
    // returned.
    if (span == -1) {
        rect.setRight(viewport()->width() - 1);
        return columns - col;
    }
    if (span > 1) {
        const int last = std::min(col + span - 1, columns - 1);
        rect.setRight(columnRects[static_cast<std::size_t>(last)].right());
    }
    // The span is returned as stored, even if it is 0 or negative; DrawItem's max(1, …) still
    // moves on.
    return span;
}

QRect KGridListView::GetCellRect(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return QRect();
    QRect rect;
    CellExtent(row, col, ColumnRects(row), rect);
    return rect;
}

QRect KGridListView::GetEditorRect(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return QRect();
    // The editor covers only its own column, ignoring spans, and is clipped to the visible area. A
    // column from x = −30 to 70 gives an editor from 0 to 70.
    QRect rect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
               rowHeight(row));
    rect.setLeft(std::max(rect.left(), 0));
    rect.setRight(std::min(rect.right(), viewport()->width() - 1));
    return rect;
}

KGridListView::KCellPaint KGridListView::CellPaint(int row, int col, bool rowSelected) const {
    const QPalette& pal = palette();
    KCellPaint paint{pal.color(QPalette::Active, QPalette::Text),
                     pal.color(QPalette::Active, QPalette::Base),
                     pal.color(QPalette::Active, QPalette::Base)};
    GetCellColor(row, col, paint.text, paint.back, paint.frame);
    // The highlight applies only to the current column of a selected row when that cell is
    // editable; the frame keeps its colour.
    if (rowSelected && col == m_nCurColumn && IsCellEditable(row, col)) {
        paint.text = kCurrentCellText;
        paint.back = kCurrentCellBack;
    }
    return paint;
}

KGridListView::KCellPaint KGridListView::GetCellPaint(int row, int col) const {
    return CellPaint(row, col, IsRowSelected(row));
}

// --- Drawing ---

void KGridListView::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    painter.fillRect(e->rect(), palette().color(QPalette::Active, QPalette::Base));
    if (columnCount() == 0 || rowCount() == 0) return;
    // rowAt gives −1 outside the rows. The range then starts at row 0 or ends at the last row, so
    // an area below the last row still draws up to the last row.
    int first = rowAt(e->rect().top());
    if (first < 0) first = 0;
    int last = rowAt(e->rect().bottom());
    if (last < 0) last = rowCount() - 1;
    for (int row = first; row <= last; ++row)
        DrawItem(painter, row);
    m_header->viewport()->update();
}

void KGridListView::DrawItem(QPainter& painter, int row) {
    painter.save();
    QStyle::State state = QStyle::State_None;
    if (IsRowSelected(row)) state |= QStyle::State_Selected;
    if (currentIndex().isValid() && currentIndex().row() == row) state |= QStyle::State_HasFocus;
    painter.setPen(palette().color(QPalette::Active, QPalette::Text));
    painter.setFont(font());
    const std::vector<QRect> rects = ColumnRects(row);
    const int columns = columnCount();
    for (int col = 0; col < columns;) {
        // The max(1, …) keeps the loop going when a span is 0 or negative.
        col += std::max(1, DrawCell(painter, row, col, state, rects));
    }
    painter.restore();
}

int KGridListView::DrawCell(QPainter& painter, int row, int col, QStyle::State itemState,
                            const std::vector<QRect>& columnRects) {
    // The font index is clamped to 0 or 1. With the default GetCellFontIndex, column 0 is bold and
    // every other column normal.
    const int fontIndex = std::clamp(GetCellFontIndex(row, col), 0, 1);
    painter.setFont(m_cellFonts[fontIndex]);

    QRect rect;
    const int drawn = CellExtent(row, col, columnRects, rect);
    const KCellPaint paint = CellPaint(row, col, itemState.testFlag(QStyle::State_Selected));

    painter.fillRect(rect, paint.back);
    painter.setPen(paint.frame);
    // Only the bottom and right edges are drawn; the neighbouring cells supply the top and left
    // lines.
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());

    const QString text = GetCellText(row, col);
    if (!text.isEmpty()) {
        const QTableWidgetItem* headerItem = horizontalHeaderItem(col);
        // The alignment comes from the header item set up by InsertColumn; a column without one is
        // left-aligned.
        const Qt::Alignment horizontal =
            headerItem
                ? Qt::Alignment::fromInt(headerItem->textAlignment()) & Qt::AlignHorizontal_Mask
                : Qt::Alignment(Qt::AlignLeft);
        const QRect textRect = rect.adjusted(kTextInset, 0, -kTextInset, 0);
        const QString shown =
            painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, textRect.width()));
        painter.setPen(paint.text);
        painter.drawText(textRect, (horizontal | Qt::AlignVCenter).toInt() | Qt::TextSingleLine,
                         shown);
    }
    return drawn;
}

// --- Default hooks ---

bool KGridListView::SelectFirstEditableCell() {
    // By default no cell is chosen, so navigation from no current cell goes on with row and column
    // −1.
    return false;
}

QWidget* KGridListView::CreateCellEditor(int /*row*/, int /*col*/, const QRect& /*rect*/,
                                         const QString& /*text*/) {
    return nullptr;
}

void KGridListView::EndCellEdit(const KEndEditInfo& info) {
    // By default the result is written straight into the cell.
    SetCellText(info.row, info.column, info.text);
}

void KGridListView::CopyCell() {}

void KGridListView::PasteCell() {}

int KGridListView::GetCellFontIndex(int /*row*/, int col) {
    // Column 0 maps to the bold font, and DrawCell clamps every higher column to the normal font.
    return col;
}

// --- Keyboard ---

bool KGridListView::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab would otherwise move the focus out of the grid before keyPressEvent sees it.
        if (tab && !key->modifiers().testFlag(Qt::ControlModifier)) {
            keyPressEvent(key);
            return true;
        }
    } else if (e->type() == QEvent::WindowDeactivate) {
        // A drag ends when the window loses activation, because its release may never arrive here.
        EndColumnDrag();
    }
    return QTableWidget::event(e);
}

void KGridListView::keyPressEvent(QKeyEvent* e) {
    if (m_pEditor) {
        // Only characters go on to the editor; navigation waits until it has closed.
        if (!e->text().isEmpty()) QCoreApplication::sendEvent(m_pEditor, e);
        e->accept();
        return;
    }
    if (HandleNavigationKey(e)) {
        e->accept();
        return;
    }
    // Copy and paste are the screen's; the table's own copy of the current item would put
    // non-editable cells on the clipboard.
    if (e->matches(QKeySequence::Copy)) {
        // Copying is queued and runs after the key event has returned.
        QMetaObject::invokeMethod(
            this, [this] { CopyCell(); }, Qt::QueuedConnection);
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        QMetaObject::invokeMethod(
            this, [this] { PasteCell(); }, Qt::QueuedConnection);
        e->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl, Alt or Meta make the key a command; Shift alone does not.
    const bool command =
        (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier;
    const bool startKey =
        e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F2;
    if (!command && startKey) {
        // With no selected current row the row is −1, and BeginCellEdit does nothing.
        BeginCellEdit(GetFocusedSelectedRow(), m_nCurColumn);
        e->accept();
        return;
    }
    if (!command && IsPrintable(e->text())) {
        // The typed text goes to the new editor as its first key, replacing the selected text.
        BeginCellEditTyped(GetFocusedSelectedRow(), m_nCurColumn, e->text());
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

bool KGridListView::HandleNavigationKey(QKeyEvent* e) {
    // Home and End are the far ends of Left and Right, Page Up and Page Down of Up and Down,
    // Ctrl+Home and Ctrl+End of Shift+Tab and Tab: each lands on an editable cell, as the near
    // key does.
    enum class Move {
        Forward,
        Backward,
        Left,
        Right,
        Up,
        Down,
        RowStart,
        RowEnd,
        PageUp,
        PageDown,
        GridStart,
        GridEnd
    };
    Move move;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    switch (e->key()) {
        case Qt::Key_Tab:
            if (mods.testFlag(Qt::ControlModifier)) return false;
            move = mods.testFlag(Qt::ShiftModifier) ? Move::Backward : Move::Forward;
            break;
        case Qt::Key_Backtab:
            if (mods.testFlag(Qt::ControlModifier)) return false;
            move = Move::Backward;
            break;
        case Qt::Key_Left:
            move = Move::Left;
            break;
        case Qt::Key_Right:
            move = Move::Right;
            break;
        case Qt::Key_Up:
            move = Move::Up;
            break;
        case Qt::Key_Down:
            move = Move::Down;
            break;
        case Qt::Key_Home:
            move = ctrl ? Move::GridStart : Move::RowStart;
            break;
        case Qt::Key_End:
            move = ctrl ? Move::GridEnd : Move::RowEnd;
            break;
        case Qt::Key_PageUp:
            if (ctrl) return false;
            move = Move::PageUp;
            break;
        case Qt::Key_PageDown:
            if (ctrl) return false;
            move = Move::PageDown;
            break;
        default:
            return false;
    }

    const int r = GetFocusedSelectedRow();
    const int c = m_nCurColumn;
    // If the hook does not choose a cell, the moves go on with r and c at −1.
    if (r == -1 && c == -1 && SelectFirstEditableCell()) {
        viewport()->update();
        return true;
    }
    const int rows = rowCount();
    const int columns = columnCount();

    switch (move) {
        case Move::Forward: {
            int startCol = c + 1;
            // Searches the rest of the row, then each following row from column 0. With r = 2, c =
            // 3 and 5 columns, it checks (2,4), then (3,0) onward. Past the end nothing moves, but
            // the key is still used.
            for (int row = r; row < rows; ++row, startCol = 0) {
                for (int col = startCol; col < columns; ++col) {
                    if (!IsCellEditable(row, col)) continue;
                    m_nCurColumn = col;
                    if (row != r) {
                        MoveToRow(r, row);
                    } else {
                        RedrawRow(r);
                    }
                    return true;
                }
            }
            return true;
        }
        case Move::Backward: {
            int startCol = c - 1;
            // Mirrors Forward: the rest of the row leftward, then each earlier row from its last
            // column.
            for (int row = r; row >= 0; --row, startCol = columns - 1) {
                for (int col = startCol; col >= 0; --col) {
                    if (!IsCellEditable(row, col)) continue;
                    m_nCurColumn = col;
                    if (row != r) {
                        MoveToRow(r, row);
                    } else {
                        RedrawRow(r);
                    }
                    return true;
                }
            }
            return true;
        }
        case Move::Left:
        case Move::Right: {
            const bool left = move == Move::Left;
            int found = -1;
            if (left) {
                for (int col = c - 1; col >= 0 && found < 0; --col) {
                    if (IsCellEditable(r, col)) found = col;
                }
            } else {
                for (int col = c + 1; col < columns && found < 0; ++col) {
                    if (IsCellEditable(r, col)) found = col;
                }
            }
            // With no editable cell in that direction, the key goes on to the table.
            if (found < 0) return false;
            m_nCurColumn = found;
            ScrollToColumnEdge(found, left);
            RedrawRow(r);
            return true;
        }
        case Move::RowStart:
        case Move::RowEnd: {
            const bool start = move == Move::RowStart;
            // Without a current row, nothing moves.
            for (int i = 0; r >= 0 && i < columns; ++i) {
                const int col = start ? i : columns - 1 - i;
                if (!IsCellEditable(r, col)) continue;
                GoToCell(r, r, col, start);
                break;
            }
            return true;
        }
        case Move::PageUp:
        case Move::PageDown: {
            const int step = move == Move::PageUp ? -1 : 1;
            // Without a row, Page Down searches from the top, as Down does; Page Up has nowhere
            // to go.
            if (rows == 0 || (r < 0 && step < 0)) return true;
            // The target is r plus or minus one page, clamped to the table. With r = 3, a 10-row
            // page and 8 rows, Page Down aims at row 7.
            const int target = std::clamp(r + step * RowsPerPage(), 0, rows - 1);
            // The editable row nearest the page's end without passing it; else the first one
            // beyond it.
            int found = -1;
            // The first loop steps back from the target toward r, stopping before r; the second
            // goes on beyond the target to the table's end.
            for (int row = target; row != r && found < 0; row -= step) {
                if (IsCellEditable(row, c)) found = row;
            }
            for (int row = target + step; row >= 0 && row < rows && found < 0; row += step) {
                if (IsCellEditable(row, c)) found = row;
            }
            if (found >= 0) MoveToRow(r, found);
            return true;
        }
        case Move::GridStart:
        case Move::GridEnd: {
            const bool start = move == Move::GridStart;
            // Cells are numbered row by row, and cell / columns and cell % columns recover the row
            // and column; GridEnd counts down from the last cell. With no columns, cells is 0 and
            // the loop does not run.
            const int cells = rows * columns;
            for (int i = 0; i < cells; ++i) {
                const int cell = start ? i : cells - 1 - i;
                const int row = cell / columns;
                const int col = cell % columns;
                if (!IsCellEditable(row, col)) continue;
                GoToCell(r, row, col, start);
                break;
            }
            return true;
        }
        case Move::Up:
            // Up and Down skip rows whose cell in the current column is not editable, and stay put
            // when none is found.
            for (int row = r - 1; row >= 0; --row) {
                if (IsCellEditable(row, c)) {
                    MoveToRow(r, row);
                    break;
                }
            }
            return true;
        case Move::Down:
            for (int row = r + 1; row < rows; ++row) {
                if (IsCellEditable(row, c)) {
                    MoveToRow(r, row);
                    break;
                }
            }
            return true;
    }
    return false;
}

void KGridListView::ScrollToColumnEdge(int col, bool leftEdge) {
    // Scroll by exactly what brings the cell's near edge inside the client area.
    const int cellLeft = columnViewportPosition(col);
    const int cellRight = cellLeft + columnWidth(col);
    const int clientWidth = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    if (leftEdge) {
        // If the cell's left edge is at −40, the scroll value drops by 40, so the edge lands at 0.
        // An edge past the right side is brought to the last visible pixel.
        if (cellLeft < 0)
            bar->setValue(bar->value() + cellLeft);
        else if (cellLeft >= clientWidth)
            bar->setValue(bar->value() + cellLeft - clientWidth + 1);
    } else {
        // A right edge at 520 in a 500-px client area scrolls 20 px right.
        if (cellRight > clientWidth)
            bar->setValue(bar->value() + cellRight - clientWidth);
        else if (cellRight <= 0)
            bar->setValue(bar->value() + cellRight - 1);
    }
}

void KGridListView::GoToCell(int from, int row, int col, bool leftEdge) {
    m_nCurColumn = col;
    if (row != from) {
        MoveToRow(from, row);
    } else {
        RedrawRow(row);
    }
    ScrollToColumnEdge(col, leftEdge);
}

int KGridListView::RowsPerPage() const {
    // Rows are all one height; a page is the rows the client area shows in full.
    const int height = rowCount() > 0 ? rowHeight(0) : 0;
    // A 230-px viewport with 23-px rows gives 10 rows per page; with no rows, or zero height, a
    // page is 1.
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

void KGridListView::MoveToRow(int from, int to) {
    const int qtColumn = currentIndex().isValid() ? currentIndex().column() : 0;
    if (from >= 0) {
        // The old row is deselected and the new one added with Select, so other rows picked by
        // extended selection stay selected.
        selectionModel()->select(model()->index(from, 0),
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        RedrawRow(from);
    }
    selectionModel()->setCurrentIndex(model()->index(to, qtColumn),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EnsureRowVisible(to);
    RedrawRow(to);
}

// --- Mouse ---

void KGridListView::TrackCurrentColumn(QMouseEvent* e) {
    // Only left and right presses change the current column.
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y());
    // A press below the last row clears the current column.
    if (row < 0) {
        if (m_nCurColumn != -1) viewport()->update();
        m_nCurColumn = -1;
        return;
    }
    const int col = columnAt(pos.x());
    if (col == m_nCurColumn) return;
    // With Shift or Ctrl many rows can change selection, so the whole viewport repaints; otherwise
    // only the clicked row and the old focused row are repainted, and RedrawRow ignores −1.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        viewport()->update();
    } else {
        RedrawRow(row);
        RedrawRow(GetFocusedSelectedRow());
    }
    m_nCurColumn = col;
}

int KGridListView::BorderColumnAt(const QPoint& pos) const {
    if (rowAt(pos.y()) < 0) return -1;
    int col = columnAt(pos.x());
    // Just right of the last column, columnAt gives −1; retrying 3 px to the left catches that
    // column's right border.
    if (col < 0) col = columnAt(pos.x() - kBorderMargin);
    if (col < 0) return -1;
    const int left = columnViewportPosition(col);
    const int right = left + columnWidth(col);
    // Each edge has a 6-px zone, and a column's left edge counts as the previous column's border.
    // If column 2 spans 100 to 180, x from 177 to 182 gives 2, and x from 97 to 102 gives 1.
    if (pos.x() >= right - kBorderMargin && pos.x() < right + kBorderMargin) return col;
    if (col > 0 && pos.x() >= left - kBorderMargin && pos.x() < left + kBorderMargin)
        return col - 1;
    return -1;
}

void KGridListView::EndColumnDrag() {
    if (!m_drag.active) return;
    m_drag.active = false;
    viewport()->unsetCursor();
}

void KGridListView::mousePressEvent(QMouseEvent* e) {
    // m_pressReceived marks that the press reached this view; a release with no such press, as
    // when an editor's filter ate it, is swallowed below.
    m_pressReceived = true;
    if (!m_pEditor) {
        TrackCurrentColumn(e);
        if (e->button() == Qt::LeftButton) {
            const QPoint pos = e->position().toPoint();
            const int col = BorderColumnAt(pos);
            if (col >= 0) {
                m_drag = ColumnDrag{
                    true, col, columnWidth(col), pos,
                    QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())};
                e->accept();
                return;
            }
        }
    }
    QTableWidget::mousePressEvent(e);
}

void KGridListView::mouseDoubleClickEvent(QMouseEvent* e) {
    m_pressReceived = true;
    if (m_drag.active) {
        e->accept();
        return;
    }
    // With an editor open, the current column does not change.
    if (!m_pEditor) TrackCurrentColumn(e);
    QTableWidget::mouseDoubleClickEvent(e);
    const int row = rowAt(e->position().toPoint().y());
    if (!m_pEditor && e->button() == Qt::LeftButton &&
        !e->modifiers().testFlag(Qt::ControlModifier) && row >= 0) {
        // The base handling has already selected the clicked row, and the edit opens in the
        // current column.
        BeginCellEdit(row, m_nCurColumn);
    }
}

void KGridListView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (m_drag.active) {
        // The new width is the starting width plus the pointer's travel, but at least 6 px. A
        // start of 80 px and a move of −100 gives 6.
        setColumnWidth(m_drag.column, std::max(kMinDragWidth, m_drag.startWidth +
                                                                  (pos.x() - m_drag.startPos.x())));
        // Keep following the pointer in content coordinates when the view has scrolled.
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        if (scroll != m_drag.startScroll) {
            // If the view has scrolled 30 px to the right, startPos.x drops by 30, so the width
            // keeps following the content.
            m_drag.startPos += m_drag.startScroll - scroll;
            m_drag.startScroll = scroll;
        }
        e->accept();
        return;
    }
    if (BorderColumnAt(pos) >= 0) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else {
        viewport()->unsetCursor();
    }
    QTableWidget::mouseMoveEvent(e);
}

void KGridListView::mouseReleaseEvent(QMouseEvent* e) {
    if (m_drag.active && e->button() == Qt::LeftButton) {
        EndColumnDrag();
        e->accept();
        return;
    }
    if (!m_pressReceived) {
        e->accept();
        return;
    }
    // The flag is cleared only once every button is up.
    if (e->buttons() == Qt::NoButton) m_pressReceived = false;
    QTableWidget::mouseReleaseEvent(e);
}

void KGridListView::wheelEvent(QWheelEvent* e) {
    // While an editor is open, wheel turns do not scroll the grid.
    if (m_pEditor) {
        e->accept();
        return;
    }
    QTableWidget::wheelEvent(e);
}

}  // namespace pelion::ui
