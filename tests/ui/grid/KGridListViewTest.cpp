/*
 * Drives a grid list view through keys, mouse, wheel and clipboard events and checks where the
 * selection, current column, cell editor and cell text end up. Each case runs a fresh `TestGrid`,
 * which keeps the base behaviour but records every end-of-edit, draw, copy and paste call so the
 * checks can count them. `Build` must run first: it lays out the columns, fills the rows and gives
 * the window focus, because key clicks only reach a focused, active window. Most tests are
 * data-driven, so each `_data` function's columns are read back by name in its test through
 * `QFETCH` and `QTEST`.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"
#include "ui/grid/KGridListView.h"

using pelion::ui::KGridListCtrlCombo;
using pelion::ui::KGridListCtrlEdit;
using pelion::ui::KGridListView;

using CellList = QList<QPoint>;  // x = row, y = column

namespace {

// Distinct enabled and disabled colour triples, so each colour case can tell which of the six
// values the grid picked.
const QColor kText(0x10, 0x20, 0x30);
const QColor kBack(0xF0, 0xF0, 0xF0);
const QColor kFrame(0x80, 0x80, 0x80);
const QColor kTextOff(0x80, 0x80, 0x80);
const QColor kBackOff(0xE8, 0xE8, 0xE8);
const QColor kFrameOff(0x40, 0x40, 0x40);

// A screen-like grid: first editable cell selection as the screen base does it, an edit or a
// combo per cell, and a record of every hook call.
class TestGrid : public KGridListView {
  public:
    // Chooses which editor `CreateCellEditor` hands back, so the same grid can test both the line
    // edit and the combo paths.
    enum class Kind { Edit, Combo };

    Kind editorKind = Kind::Edit;
    // The combo's list in this order. The Escape test depends on "Auto" following "On", and the
    // choice test on "On" following "Off", so one Down key moves between them.
    QStringList choices{QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")};
    // Runs only on the line-edit path, after the editor is made with the cell text. Tests use it
    // to imitate a screen's own set-up of the editor.
    std::function<void(KGridListCtrlEdit&)> configureEdit;
    // One entry per end-of-edit call that reached the grid, pushed before the base handles it, so
    // a test can check both the count and the row, column, text and changed flag.
    std::vector<KEndEditInfo> ends;
    // Row and column of every cell painted, kept in painting order; the span test reads row 0 back
    // from it.
    std::vector<QPoint> drawn;
    // Counters only. The overrides below replace the base copy and paste, so a test sees whether
    // the key reached the hook without touching the clipboard.
    int copies = 0;
    int pastes = 0;

    // Scans rows top to bottom and, within a row, columns left to right, so the first hit is the
    // left-most editable cell of the top-most row that has one. With editable cells {0,1}, {0,2}
    // and {2,1} that is row 0, column 1. Returns false and changes nothing when no cell is
    // editable.
    bool SelectFirstEditableCell() override {
        for (int row = 0; row < RowCount(); ++row) {
            for (int col = 0; col < ColumnCount(); ++col) {
                if (!IsCellEditable(row, col)) continue;
                // The current column is written before the row is selected, so the cell is
                // complete once `SelectRow` runs.
                m_nCurColumn = col;
                SelectRow(row);
                return true;
            }
        }
        return false;
    }
    // The combo path returns at once and never calls `configureEdit`, so that hook only shapes
    // line edits.
    QWidget* CreateCellEditor(int row, int col, const QRect& rect, const QString& text) override {
        if (editorKind == Kind::Combo)
            return KGridListCtrlCombo::Create(this, row, col, rect, choices, text);
        KGridListCtrlEdit* edit = KGridListCtrlEdit::Create(this, row, col, rect, text);
        // Called after `Create`. The start-edit cases expect the full-text selection to survive
        // this hook, so the grid has to apply that selection only once the editor comes back from
        // here.
        if (configureEdit) configureEdit(*edit);
        return edit;
    }
    // Records the call, then lets the base finish it. The cell-text checks after an edit depend on
    // the base still running.
    void EndCellEdit(const KEndEditInfo& info) override {
        ends.push_back(info);
        KGridListView::EndCellEdit(info);
    }
    void CopyCell() override { ++copies; }
    void PasteCell() override { ++pastes; }
    // Delegates after recording, so painting is unchanged and only the call log is added.
    int DrawCell(QPainter& painter, int row, int col, QStyle::State state,
                 const std::vector<QRect>& rects) override {
        drawn.emplace_back(row, col);
        return KGridListView::DrawCell(painter, row, col, state, rects);
    }
};

// `rows` rows of columns 100 px wide, every cell holding "r<row>c<col>", shown and active.
void Build(TestGrid& grid, int rows, int columns, int columnWidth = 100) {
    for (int col = 0; col < columns; ++col)
        grid.InsertColumn(QStringLiteral("C%1").arg(col), columnWidth);
    grid.SetRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col)
            grid.SetCellText(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
    }
    grid.InitHeader();
    grid.resize(columns * columnWidth + 100, 300);
    grid.show();
    grid.activateWindow();
    // Waiting for activation and then taking focus makes the later `keyClick` calls land on the
    // grid itself.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
}

// A `QPoint` is used as a cell, with x as the row and y as the column.
void MakeEditable(TestGrid& grid, const CellList& cells) {
    for (const QPoint& cell : cells)
        grid.SetCellEditable(cell.x(), cell.y(), true);
}

// Selects and focuses `row` (none for −1) and makes `col` current.
void Place(TestGrid& grid, int row, int col) {
    // With no row, both the selection and the current index are cleared. `NoUpdate` keeps clearing
    // the index from selecting anything again, so the grid starts with no focused row.
    if (row >= 0) {
        grid.SelectRow(row);
    } else {
        grid.clearSelection();
        grid.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    // Applied in both branches, so a column of −1 (used by the drag test) leaves the grid with no
    // current column.
    grid.SetCurColumn(col);
}

// Counts the rows one at a time, so a test can check that navigation leaves exactly one row
// selected rather than adding to the selection.
int SelectedRowCount(const TestGrid& grid) {
    int count = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        count += grid.IsRowSelected(row) ? 1 : 0;
    return count;
}

// Builds the event by hand so a move can report `NoButton` as its button while still holding
// `LeftButton` in the buttons mask, the shape of a real drag. The global position is mapped from
// the target so both coordinates agree.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Returns the centre in viewport coordinates, the space mouse events on `viewport()` use. For
// 100-px columns, column 2 spans x 200 to 299, so the centre's x is 249.
QPoint CellCentre(const TestGrid& grid, int row, int col) {
    return QRect(grid.columnViewportPosition(col), grid.rowViewportPosition(row),
                 grid.columnWidth(col), grid.rowHeight(row))
        .center();
}

}  // namespace

// Each `_data` slot fills the table that Qt Test runs its matching slot against, once per row.
// `comboChoice` takes no data.
class KGridListViewTest : public QObject {
    Q_OBJECT

  private slots:
    void navigation_data();
    void navigation();
    void pageKeys_data();
    void pageKeys();
    void leftRightWithoutTarget_data();
    void leftRightWithoutTarget();
    void startEdit_data();
    void startEdit();
    void escapeGivesNoEndCellEdit_data();
    void escapeGivesNoEndCellEdit();
    void endEditDelivers_data();
    void endEditDelivers();
    void editorInputRules_data();
    void editorInputRules();
    void editEndsOnOutsideInput_data();
    void editEndsOnOutsideInput();
    void comboChoice();
    void copyPasteHooks_data();
    void copyPasteHooks();
    void spans_data();
    void spans();
    void columnDrag_data();
    void columnDrag();
    void mouseCurrentColumn_data();
    void mouseCurrentColumn();
    void cellColors_data();
    void cellColors();
    void fontFace_data();
    void fontFace();
};

// Each row gives the editable cells, a start cell, a key with modifiers, and the row and column
// expected afterwards in a 5 × 3 grid.
void KGridListViewTest::navigation_data() {
    QTest::addColumn<CellList>("editable");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    // Rows 1, 3 and 4 have no editable cell here. This is what the skip and stay cases rely on;
    // for example, Down from (0,1) passes row 1 and lands on (2,1).
    const CellList three{{0, 1}, {0, 2}, {2, 1}};
    const int none = Qt::NoModifier;
    QTest::newRow("tab to next cell of row")
        << three << 0 << 1 << int(Qt::Key_Tab) << none << 0 << 2;
    // Tab moves on in row order: after (0,2) the next editable cell is (2,1), two rows down.
    QTest::newRow("tab to a later row") << three << 0 << 2 << int(Qt::Key_Tab) << none << 2 << 1;
    QTest::newRow("tab on last editable stays")
        << three << 2 << 1 << int(Qt::Key_Tab) << none << 2 << 1;
    QTest::newRow("shift+tab to an earlier row")
        << three << 2 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0 << 2;
    QTest::newRow("shift+tab on first editable stays")
        << three << 0 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0 << 1;
    // With no row, any of these keys falls back to the first editable cell, the one
    // `SelectFirstEditableCell` finds.
    QTest::newRow("nothing current: first editable cell")
        << three << -1 << -1 << int(Qt::Key_Down) << none << 0 << 1;
    QTest::newRow("right to next editable")
        << CellList{{1, 0}, {1, 2}} << 1 << 0 << int(Qt::Key_Right) << none << 1 << 2;
    QTest::newRow("left to previous editable")
        << CellList{{1, 0}, {1, 2}} << 1 << 2 << int(Qt::Key_Left) << none << 1 << 0;
    QTest::newRow("down skips rows without editable cell")
        << three << 0 << 1 << int(Qt::Key_Down) << none << 2 << 1;
    QTest::newRow("up skips rows without editable cell")
        << three << 2 << 1 << int(Qt::Key_Up) << none << 0 << 1;
    QTest::newRow("down on last row changes nothing")
        << CellList{{0, 1}, {4, 1}} << 4 << 1 << int(Qt::Key_Down) << none << 4 << 1;
    // Column 2 at row 3 is editable but column 1 is not below row 0, so Down keeps to the current
    // column and finds nothing to move to.
    QTest::newRow("down with no editable below changes nothing")
        << CellList{{0, 1}, {3, 2}} << 0 << 1 << int(Qt::Key_Down) << none << 0 << 1;
    QTest::newRow("up on first row changes nothing")
        << three << 0 << 1 << int(Qt::Key_Up) << none << 0 << 1;
    // The expected (1,1) shows the column stays at 1 even though row 0 has an editable cell in
    // column 2.
    QTest::newRow("down without a row searches from row 0")
        << CellList{{0, 2}, {1, 1}} << -1 << 1 << int(Qt::Key_Down) << none << 1 << 1;
    // Home and End: the first and last editable cell of the row.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("home skips a label cell")
        << CellList{{1, 1}, {1, 2}} << 1 << 2 << int(Qt::Key_Home) << none << 1 << 1;
    QTest::newRow("end skips a trailing cell")
        << CellList{{1, 0}, {1, 1}} << 1 << 0 << int(Qt::Key_End) << none << 1 << 1;
    QTest::newRow("home on the row's only editable cell stays")
        << three << 2 << 1 << int(Qt::Key_Home) << none << 2 << 1;
    QTest::newRow("end stays in its row") << three << 2 << 1 << int(Qt::Key_End) << none << 2 << 1;
    QTest::newRow("nothing current: end selects the first editable cell")
        << three << -1 << -1 << int(Qt::Key_End) << none << 0 << 1;
    // Ctrl+Home and Ctrl+End: the first and last editable cell of the grid.
    QTest::newRow("ctrl+home") << three << 2 << 1 << int(Qt::Key_Home) << ctrl << 0 << 1;
    QTest::newRow("ctrl+end") << three << 0 << 1 << int(Qt::Key_End) << ctrl << 2 << 1;
    // Rows 3 and 4 have no editable cell, so the last editable cell of the grid is (2,0), not a
    // cell in the bottom row.
    QTest::newRow("ctrl+end skips trailing rows without editable cell")
        << CellList{{0, 0}, {1, 2}, {2, 0}} << 0 << 0 << int(Qt::Key_End) << ctrl << 2 << 0;
    QTest::newRow("ctrl+home on the first editable cell stays")
        << three << 0 << 1 << int(Qt::Key_Home) << ctrl << 0 << 1;
}

// Builds a fresh 5 × 3 grid per row, so no state carries between cases.
void KGridListViewTest::navigation() {
    QFETCH(CellList, editable);
    QFETCH(int, startRow);
    QFETCH(int, startCol);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    TestGrid grid;
    Build(grid, 5, 3);
    MakeEditable(grid, editable);
    Place(grid, startRow, startCol);
    // Modifiers travel as an int through the data table and are turned back into flags here.
    QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));

    QTEST(grid.GetFocusedSelectedRow(), "row");
    QTEST(grid.CurColumn(), "col");
    // Navigation must leave one selected row and must never open an editor.
    QCOMPARE(SelectedRowCount(grid), 1);
    QVERIFY(!grid.Editor());
}

// Column 1 is the only column whose editability varies. A gap row acts as a section row that the
// page keys must not land on.
void KGridListViewTest::pageKeys_data() {
    QTest::addColumn<QList<int>>("gaps");  // rows whose cell in column 1 is not editable
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");

    // 40 rows, ten to a page.
    const int down = Qt::Key_PageDown;
    const int up = Qt::Key_PageUp;
    QList<int> stretch;
    // Rows 1 to 12 are all gaps, so a page down from 0, which would reach 10, has to carry on to
    // row 13.
    for (int row = 1; row <= 12; ++row)
        stretch << row;
    QTest::newRow("page down: ten rows") << QList<int>{} << 0 << down << 10;
    QTest::newRow("page up: ten rows") << QList<int>{} << 25 << up << 15;
    // The page target, row 10, is a gap, so the move stops one row short, at 9. Page up mirrors
    // this: from 25 the target 15 is a gap, so it stops at 16.
    QTest::newRow("stops before a section row") << QList<int>{10} << 0 << down << 9;
    QTest::newRow("up: stops after a section row") << QList<int>{15} << 25 << up << 16;
    QTest::newRow("passes a page without editable cell") << stretch << 0 << down << 13;
    // From 35 a full page would pass the end, so the move stops at the last editable row; 39 is a
    // gap, so that is 38.
    QTest::newRow("near the end: the last editable row") << QList<int>{39} << 35 << down << 38;
    QTest::newRow("near the top: the first editable row") << QList<int>{0} << 5 << up << 1;
    QTest::newRow("on the last editable row it stays") << QList<int>{39} << 38 << down << 38;
    QTest::newRow("on the first row it stays") << QList<int>{} << 0 << up << 0;
    // With no row, page down lands on 9, the last row of the first page, while page up changes
    // nothing and leaves no row (−1).
    QTest::newRow("without a row: down from the top") << QList<int>{} << -1 << down << 9;
    QTest::newRow("without a row: up changes nothing") << QList<int>{} << -1 << up << -1;
}

// Uses 40 rows in 3 columns; the window is then shrunk so a page is exactly ten rows.
void KGridListViewTest::pageKeys() {
    QFETCH(QList<int>, gaps);
    QFETCH(int, startRow);
    QFETCH(int, key);

    TestGrid grid;
    Build(grid, 40, 3);
    for (int row = 0; row < 40; ++row)
        grid.SetCellEditable(row, 1, !gaps.contains(row));
    // Ten rows and part of another fit.
    const int rowPixels = grid.rowHeight(0);
    // Subtracting the viewport height leaves the header, frame and scroll-bar space. Adding ten
    // rows plus 5 px then gives a viewport in which ten full rows fit and an eleventh is cut off.
    grid.resize(grid.width(), grid.height() - grid.viewport()->height() + 10 * rowPixels + 5);
    QCOMPARE(grid.viewport()->height() / rowPixels, 10);
    Place(grid, startRow, 1);
    // Scrolls the start row into view first, so the page step is measured from where that row sits
    // on screen.
    if (startRow >= 0) grid.EnsureRowVisible(startRow);
    QTest::keyClick(&grid, Qt::Key(key));

    QTEST(grid.GetFocusedSelectedRow(), "row");
    QCOMPARE(grid.CurColumn(), 1);
    QVERIFY(SelectedRowCount(grid) <= 1);
    // The row is scrolled into view.
    const int row = grid.GetFocusedSelectedRow();
    // With a row selected, it must lie wholly inside the viewport, top at or below 0 and bottom at
    // or above the viewport height.
    if (row >= 0) {
        QVERIFY(grid.rowViewportPosition(row) >= 0);
        QVERIFY(grid.rowViewportPosition(row) + rowPixels <= grid.viewport()->height());
    }
}

void KGridListViewTest::leftRightWithoutTarget_data() {
    QTest::addColumn<int>("key");
    // Left from column 1 reaches the table's column 0, and Right reaches column 2, in the table's
    // own index.
    QTest::addColumn<int>("tableColumn");  // the table's own current column afterwards

    QTest::newRow("left") << int(Qt::Key_Left) << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << 2;
}

void KGridListViewTest::leftRightWithoutTarget() {
    QFETCH(int, key);
    TestGrid grid;
    Build(grid, 3, 3);
    // In row 1 only column 1 is editable, so neither Left nor Right has an editable target in that
    // row.
    MakeEditable(grid, {{1, 1}, {0, 0}, {2, 2}});
    // Sets the table's current index directly to (1,1), so the column that the table's own key
    // handling moves from is known.
    grid.selectionModel()->setCurrentIndex(
        grid.model()->index(1, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.SetCurColumn(1);
    QTest::keyClick(&grid, Qt::Key(key));

    // The grid keeps its cell; the key went on to the table's own handling.
    QCOMPARE(grid.CurColumn(), 1);
    QCOMPARE(grid.GetFocusedSelectedRow(), 1);
    QTEST(grid.currentIndex().column(), "tableColumn");
}

// Typing a character opens the editor holding just that character with nothing selected. Enter, F2
// and a double click open it with the whole cell text selected. A non-editable cell or a missing
// row opens nothing.
void KGridListViewTest::startEdit_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");  // "<Enter>", "<F2>", "<double click>" or characters
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QString>("selected");  // the editor's selected text

    QTest::newRow("typing 7 starts with 7") << true << 1 << "7" << true << "7"
                                            << "";
    QTest::newRow("typing a space") << true << 1 << " " << true << " "
                                    << "";
    QTest::newRow("enter: the text, all selected") << true << 1 << "<Enter>" << true << "r1c1"
                                                   << "r1c1";
    QTest::newRow("F2: the text, all selected") << true << 1 << "<F2>" << true << "r1c1"
                                                << "r1c1";
    QTest::newRow("double click: the text, all selected")
        << true << 1 << "<double click>" << true << "r1c1"
        << "r1c1";
    QTest::newRow("non-editable cell") << false << 1 << "7" << false << ""
                                       << "";
    QTest::newRow("F2 on a non-editable cell") << false << 1 << "<F2>" << false << ""
                                               << "";
    QTest::newRow("no selected row") << true << -1 << "<Enter>" << false << ""
                                     << "";
}

void KGridListViewTest::startEdit() {
    QFETCH(bool, editable);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, opens);

    TestGrid grid;
    Build(grid, 3, 3);
    // Whatever the screen's set-up does to the selection (a new length limit clears it).
    grid.configureEdit = [](KGridListCtrlEdit& edit) { edit.setMaxLength(32767); };
    grid.SetCellEditable(1, 1, editable);
    Place(grid, row, 1);
    // Sends the key, the double click or the typed characters named in the data row.
    if (typed == u"<Enter>") {
        QTest::keyClick(&grid, Qt::Key_Return);
    } else if (typed == u"<F2>") {
        QTest::keyClick(&grid, Qt::Key_F2);
    } else if (typed == u"<double click>") {
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
    } else {
        QTest::keyClicks(&grid, typed);
    }

    auto* edit = qobject_cast<QLineEdit*>(grid.Editor());
    QCOMPARE(edit != nullptr, opens);
    if (edit) {
        QTEST(edit->text(), "editorText");
        QTEST(edit->selectedText(), "selected");
        // The editor must sit exactly on the rectangle the grid reports for the cell.
        QCOMPARE(edit->geometry(), grid.GetEditorRect(1, 1));
    }
}

void KGridListViewTest::escapeGivesNoEndCellEdit_data() {
    // Three places Escape can go: the line edit, the closed combo, or the combo's open list view.
    QTest::addColumn<int>("target");  // 0 edit, 1 combo, 2 the combo's open list
    QTest::newRow("edit") << 0;
    QTest::newRow("combo") << 1;
    QTest::newRow("combo list") << 2;
}

void KGridListViewTest::escapeGivesNoEndCellEdit() {
    QFETCH(int, target);
    TestGrid grid;
    Build(grid, 3, 2);
    grid.editorKind = target == 0 ? TestGrid::Kind::Edit : TestGrid::Kind::Combo;
    grid.SetCellEditable(0, 1, true);
    grid.SetCellText(0, 1, QStringLiteral("On"));
    Place(grid, 0, 1);
    // Enter opens the editor on (0,1), whose text is "On".
    QTest::keyClick(&grid, Qt::Key_Return);
    QPointer<QWidget> editor = grid.Editor();
    QVERIFY(editor);
    // Lets queued events run, then checks the editor is still open before Escape is sent.
    QCoreApplication::processEvents();
    QVERIFY(grid.Editor());

    if (target == 0) {
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Escape);
    } else {
        auto* box = qobject_cast<QComboBox*>(editor.data());
        QCOMPARE(box->currentText(), QStringLiteral("On"));
        // Keys go to the combo itself for target 1, or to its list view for target 2.
        QWidget* keys = target == 1 ? static_cast<QWidget*>(box) : box->view();
        QTest::keyClick(keys, Qt::Key_Down);
        // Only on the closed combo does Down change the current text, from "On" to "Auto". In the
        // open list it only moves the highlight.
        if (target == 1) QCOMPARE(box->currentText(), QStringLiteral("Auto"));
        QTest::keyClick(keys, Qt::Key_Escape);
    }

    // The editor is deleted on a later pass of the event loop, so the guarded pointer is polled
    // until it clears.
    QTRY_VERIFY(!editor);
    QVERIFY(!grid.Editor());
    // Escape must cancel without calling the end-of-edit hook, and it must leave the cell text as
    // it was, even after typing "xyz" or choosing "Auto".
    QVERIFY(grid.ends.empty());
    QCOMPARE(grid.GetCellText(0, 1), QStringLiteral("On"));
}

void KGridListViewTest::endEditDelivers_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QString>("delivered");

    // Tabs and line breaks are taken out of the delivered text, so "x\r\ny\n" becomes "xy".
    QTest::newRow("tab removed") << "a\tb" << int(Qt::Key_Return) << "ab";
    QTest::newRow("line breaks removed") << "x\r\ny\n" << int(Qt::Key_Return) << "xy";
    // 600 characters come back as the first 511.
    QTest::newRow("cut to 511 characters")
        << QString(600, 'q') << int(Qt::Key_Return) << QString(511, 'q');
    QTest::newRow("tab ends the edit") << "new" << int(Qt::Key_Tab) << "new";
}

// The text is put in with `setText`, so it skips any typing filter; the cleaning seen in the data
// must happen when the edit ends.
void KGridListViewTest::endEditDelivers() {
    QFETCH(QString, entered);
    QFETCH(int, endKey);
    TestGrid grid;
    Build(grid, 3, 2);
    grid.SetCellEditable(2, 1, true);
    Place(grid, 2, 1);
    grid.BeginCellEdit(2, 1);
    auto* edit = qobject_cast<QLineEdit*>(grid.Editor());
    QVERIFY(edit);
    edit->setText(entered);
    QTest::keyClick(edit, Qt::Key(endKey));

    QVERIFY(!grid.Editor());
    QCOMPARE(grid.ends.size(), std::size_t{1});
    QCOMPARE(grid.ends[0].row, 2);
    QCOMPARE(grid.ends[0].column, 1);
    // The end report names the cell, marks it changed, and carries the cleaned text that is also
    // written back into the cell.
    QVERIFY(grid.ends[0].changed);
    QTEST(grid.ends[0].text, "delivered");
    QTEST(grid.GetCellText(2, 1), "delivered");
}

// Each row sets the editor's allowed characters and length limit, a start text and selection, then
// either types characters or, if `typed` is empty, pastes "abcdef".
void KGridListViewTest::editorInputRules_data() {
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("typed");  // empty: paste "abcdef"
    QTest::addColumn<QString>("expected");

    const QString sixteen = QStringLiteral("abcdefghijklmnop");
    // The text is at the 16-character limit. Selection 4 to 6 ("efg") is replaced by "x": "abcd" +
    // "x" + "hijklmnop" gives 14 characters, so the key is accepted.
    QTest::newRow("16 with 3 selected takes the char") << "" << 16 << sixteen << 4 << 3 << "x"
                                                       << "abcdxhijklmnop";
    // At the limit with nothing selected, one more character would make 17, so it is refused.
    QTest::newRow("16 with nothing selected refuses")
        << "" << 16 << sixteen << 16 << 0 << "x" << sixteen;
    // A paste longer than the room left is cut to fit rather than refused.
    QTest::newRow("paste abcdef with limit 4") << "" << 4 << "" << 0 << 0 << ""
                                               << "abcd";
    // Unlike the dialogs' edit, a disallowed typed character is dropped before the selection
    // is touched.
    QTest::newRow("disallowed char dropped at once") << "0123456789" << 0 << "12" << 0 << 2 << "a"
                                                     << "12";
    // Here the limit is 0 and yet "5" goes in, so a zero limit does not restrict length. An empty
    // allowed set in the rows above lets letters through.
    QTest::newRow("allowed char replaces selection") << "0123456789" << 0 << "12" << 0 << 2 << "5"
                                                     << "5";
}

void KGridListViewTest::editorInputRules() {
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);
    QFETCH(QString, cellText);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, typed);

    TestGrid grid;
    Build(grid, 2, 2);
    // Both fields are written before `FilterText` runs, so it sees the final pair of rules.
    grid.configureEdit = [&](KGridListCtrlEdit& edit) {
        edit.m_strAllowedChars = allowed;
        edit.m_nMaxChars = maxChars;
        edit.FilterText();
    };
    grid.SetCellEditable(0, 1, true);
    grid.SetCellText(0, 1, cellText);
    Place(grid, 0, 1);
    grid.BeginCellEdit(0, 1);
    auto* edit = qobject_cast<KGridListCtrlEdit*>(grid.Editor());
    QVERIFY(edit);
    // The selection is set only after the editor opens, replacing the one it opened with.
    edit->setSelection(selStart, selLength);
    if (typed.isEmpty()) {
        // The clipboard is filled right before the paste key, so the pasted text is known.
        QGuiApplication::clipboard()->setText(QStringLiteral("abcdef"));
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        QTest::keyClicks(edit, typed);
    }
    QTEST(edit->text(), "expected");
}

void KGridListViewTest::editEndsOnOutsideInput_data() {
    // 0 presses a cell on row 2, 1 scrolls the wheel over row 1, and 2 presses inside the editor
    // near its top-left corner.
    QTest::addColumn<int>("input");  // 0 press on another row, 1 wheel, 2 press inside the edit
    QTest::addColumn<bool>("ends");

    QTest::newRow("press outside") << 0 << true;
    QTest::newRow("wheel") << 1 << true;
    QTest::newRow("press inside") << 2 << false;
}

void KGridListViewTest::editEndsOnOutsideInput() {
    QFETCH(int, input);
    TestGrid grid;
    Build(grid, 3, 2);
    grid.SetCellEditable(0, 1, true);
    Place(grid, 0, 1);
    grid.BeginCellEdit(0, 1);
    QPointer<QWidget> edit = grid.Editor();
    QVERIFY(edit);
    // Types text so the edit has something to deliver when it ends.
    QTest::keyClicks(edit, QStringLiteral("new"));

    if (input == 0) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 2, 0));
    } else if (input == 1) {
        const QPointF pos = CellCentre(grid, 1, 0);
        // Built by hand so the wheel carries one notch downward (angle delta −120) at a known
        // position, with no scroll phase and no inversion.
        QWheelEvent wheel(pos, grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid.viewport(), &wheel);
    } else {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }

    QTEST(grid.Editor() == nullptr, "ends");
    // Outside input ends the edit with one end-of-edit call; a press inside ends nothing.
    QCOMPARE(grid.ends.size(), std::size_t{(input == 2) ? 0u : 1u});
    // The press or wheel that ended the edit is consumed: the selection stays on the row.
    QCOMPARE(grid.GetFocusedSelectedRow(), 0);
    // The scroll bar at 0 shows the wheel that ended the edit did not also scroll.
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
}

// Opens a combo on (1,1), whose text is "Off". Down then Enter in its list chooses "On", the next
// entry in `choices`.
void KGridListViewTest::comboChoice() {
    TestGrid grid;
    Build(grid, 2, 2);
    grid.editorKind = TestGrid::Kind::Combo;
    grid.SetCellEditable(1, 1, true);
    grid.SetCellText(1, 1, QStringLiteral("Off"));
    Place(grid, 1, 1);
    grid.BeginCellEdit(1, 1);
    auto* box = qobject_cast<KGridListCtrlCombo*>(grid.Editor());
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("Off"));
    // The list opens at once and stays open while it has the focus.
    QCoreApplication::processEvents();
    QVERIFY(box->view()->isVisible());
    QVERIFY(grid.Editor());

    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);

    // Choosing closes the list; the combo closes on a later turn of the event loop.
    QTRY_COMPARE(grid.ends.size(), std::size_t{1});
    QCOMPARE(grid.ends[0].row, 1);
    QCOMPARE(grid.ends[0].column, 1);
    QCOMPARE(grid.ends[0].text, QStringLiteral("On"));
    QCOMPARE(grid.GetCellText(1, 1), QStringLiteral("On"));
    QVERIFY(!grid.Editor());
}

void KGridListViewTest::copyPasteHooks_data() {
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pastes");
    // The standard key sequences travel through the data table as ints and are turned back here.
    QTest::newRow("copy") << int(QKeySequence::Copy) << 1 << 0;
    QTest::newRow("paste") << int(QKeySequence::Paste) << 0 << 1;
}

void KGridListViewTest::copyPasteHooks() {
    QFETCH(int, sequence);
    TestGrid grid;
    Build(grid, 2, 2);
    grid.SetCellEditable(0, 1, true);
    Place(grid, 0, 1);
    // Sent to the grid, not to an editor; the check at the end confirms a paste key does not start
    // an edit the way typed characters do.
    QTest::keySequence(&grid, QKeySequence::StandardKey(sequence));
    // Polls until one hook has run, then checks which one it was.
    QTRY_COMPARE(grid.copies + grid.pastes, 1);
    QTEST(grid.copies, "copies");
    QTEST(grid.pastes, "pastes");
    QVERIFY(!grid.Editor());
}

void KGridListViewTest::spans_data() {
    QTest::addColumn<int>("span");
    // Span 0 (default) and span 1 both end at 299, the last pixel of the 300-px first column. Span
    // 2 covers both columns, 300 + 400 − 1 = 699. A span of −1 reaches the viewport's right edge.
    QTest::addColumn<int>("right");  // −1: the client's right edge
    // A cell that spans columns is painted once, so row 0 draws only column 0 when its span covers
    // more.
    QTest::addColumn<QList<int>>("drawnColumns");

    QTest::newRow("default") << 0 << 299 << QList<int>{0, 1};
    QTest::newRow("span 1") << 1 << 299 << QList<int>{0, 1};
    QTest::newRow("span 2") << 2 << 699 << QList<int>{0};
    QTest::newRow("span -1 across the client width") << -1 << -1 << QList<int>{0};
}

void KGridListViewTest::spans() {
    QFETCH(int, span);
    QFETCH(int, right);
    QFETCH(QList<int>, drawnColumns);

    TestGrid grid;
    grid.InsertColumn(QStringLiteral("T"), 300);
    grid.InsertColumn(QString(), 400);
    grid.SetRowCount(2);
    grid.SetCellText(0, 0, QStringLiteral("Section"));
    grid.InitHeader();
    grid.resize(1000, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Span 0 skips both calls, to test the default.
    if (span != 0) {
        grid.SetCellSpan(0, 0, span);
        grid.SetHeaderSpan(0, span);
    }
    const int clientRight = grid.viewport()->width() - 1;
    // The viewport must be wider than both columns together, or the −1 case could not be told
    // apart from span 2.
    QVERIFY(clientRight > 700);
    const int expectedRight = right == -1 ? clientRight : right;

    // Rows inserted before and after the header set-up share its height.
    const int rowPixels = std::max(21, grid.Header()->height() - 1);
    QCOMPARE(grid.rowHeight(0), rowPixels);
    QCOMPARE(grid.rowHeight(grid.InsertRow()), rowPixels);

    const QRect cell = grid.GetCellRect(0, 0);
    QCOMPARE(cell.left(), 0);
    QCOMPARE(cell.right(), expectedRight);
    QCOMPARE(cell.top(), grid.rowViewportPosition(0));
    QCOMPARE(cell.height(), grid.rowHeight(0));
    // A span never set reads back as 1.
    QCOMPARE(grid.GetCellSpan(0, 0), span == 0 ? 1 : span);
    const QRect header = grid.Header()->HeaderCellRect(0);
    // The header cell follows the same span, measured against the header's own viewport for −1.
    QCOMPARE(header.right(), right == -1 ? grid.Header()->viewport()->width() - 1 : right);

    grid.drawn.clear();
    // `grab()` paints the widget at once, so `drawn` holds this paint only.
    grid.grab();
    QList<int> row0;
    for (const QPoint& cellDrawn : grid.drawn) {
        if (cellDrawn.x() == 0) row0.append(cellDrawn.y());
    }
    QCOMPARE(row0, drawnColumns);
}

void KGridListViewTest::columnDrag_data() {
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("moveX");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");

    // Column 0 covers x 0 to 299. Pressing on its last pixel and moving 50 px right gives 300 + 50
    // = 350.
    QTest::newRow("right edge wider") << 299 << 349 << 0 << 350;
    QTest::newRow("right edge narrower") << 300 << 250 << 0 << 250;
    // Dragging far left of the column's start stops at a 6-px minimum width.
    QTest::newRow("left past the start leaves 6 px") << 299 << -50 << 0 << 6;
    // Pressing at 302, 2 px into column 1, still grabs the border of column 0: moving 100 px right
    // makes column 0 400 px wide. The last row likewise grabs column 1's right edge (699) from
    // 701, and shrinks it 200 px to 200.
    QTest::newRow("left edge of next column resizes this one") << 302 << 402 << 0 << 400;
    QTest::newRow("right edge of last column") << 701 << 501 << 1 << 200;
}

void KGridListViewTest::columnDrag() {
    QFETCH(int, pressX);
    QFETCH(int, moveX);
    QFETCH(int, column);

    TestGrid grid;
    grid.InsertColumn(QStringLiteral("T"), 300);
    grid.InsertColumn(QString(), 400);
    grid.SetRowCount(3);
    grid.InitHeader();
    grid.resize(1000, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Selects row 2 with no current column, so a row selection caused by the press on row 0 would
    // show.
    Place(grid, 2, -1);

    QWidget* viewport = grid.viewport();
    const int y = grid.rowViewportPosition(0) + grid.rowHeight(0) / 2;
    // The press alone must start the drag, before any move.
    SendMouse(viewport, QEvent::MouseButtonPress, {pressX, y}, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(grid.IsDraggingColumn());
    // The move's buttons mask holds the left button, as a drag does.
    SendMouse(viewport, QEvent::MouseMove, {moveX, y}, Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, {moveX, y}, Qt::LeftButton, Qt::NoButton);

    QVERIFY(!grid.IsDraggingColumn());
    QTEST(grid.columnWidth(column), "width");
    // The press on the border does not select the row under it.
    QCOMPARE(grid.GetFocusedSelectedRow(), 2);
    QCOMPARE(SelectedRowCount(grid), 1);
}

void KGridListViewTest::mouseCurrentColumn_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("belowRows");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("editorOpen");

    QTest::newRow("click picks the column") << false << false << 2 << false;
    // A click well below the last row leaves no current column (−1).
    QTest::newRow("click below the rows clears it") << false << true << -1 << false;
    QTest::newRow("double click edits the cell") << true << false << 2 << true;
}

// Starts on (0,0), then clicks or double-clicks the centre of (1,2), which is the only editable
// cell, or a point 100 px below the top of row 2.
void KGridListViewTest::mouseCurrentColumn() {
    QFETCH(bool, doubleClick);
    QFETCH(bool, belowRows);

    TestGrid grid;
    Build(grid, 3, 3);
    grid.SetCellEditable(1, 2, true);
    Place(grid, 0, 0);
    const QPoint pos =
        belowRows ? QPoint(150, grid.rowViewportPosition(2) + 100) : CellCentre(grid, 1, 2);
    if (doubleClick) {
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    } else {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
    QTEST(grid.CurColumn(), "col");
    // Only the double click on an editable cell opens an editor.
    QTEST(grid.Editor() != nullptr, "editorOpen");
}

void KGridListViewTest::cellColors_data() {
    // The flags choose whether the cell has colours at all, whether a disabled triple was given,
    // whether it is editable, whether its row is selected, and which column is current. The three
    // colours are the expected paint.
    QTest::addColumn<bool>("hasColor");
    QTest::addColumn<bool>("disabledGiven");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("curColumn");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("frame");

    // Cells with no colours of their own use the palette's active text and base colours; their
    // frame is the base colour too.
    const QPalette pal = QApplication::palette();
    const QColor sysText = pal.color(QPalette::Active, QPalette::Text);
    const QColor sysBack = pal.color(QPalette::Active, QPalette::Base);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor highlight(0x33, 0x99, 0xFF);

    QTest::newRow("no entry: system colours")
        << false << true << true << false << 1 << sysText << sysBack << sysBack;
    // Even without its own colours, a current editable cell is painted white on the fixed
    // highlight colour.
    QTest::newRow("no entry, current: highlight")
        << false << true << true << true << 1 << white << highlight << sysBack;
    QTest::newRow("editable: enabled three")
        << true << true << true << false << 1 << kText << kBack << kFrame;
    QTest::newRow("not editable: disabled three")
        << true << true << false << false << 1 << kTextOff << kBackOff << kFrameOff;
    // Without a disabled triple, a non-editable cell keeps the enabled colours.
    QTest::newRow("disabled omitted: enabled values")
        << true << false << false << false << 1 << kText << kBack << kFrame;
    // The highlight replaces text and background only; the cell keeps its own frame.
    QTest::newRow("current editable cell: highlight, own frame")
        << true << true << true << true << 1 << white << highlight << kFrame;
    QTest::newRow("current non-editable cell: no highlight")
        << true << true << false << true << 1 << kTextOff << kBackOff << kFrameOff;
    // The row is selected but the current column is 0, so cell (1,1) is not highlighted.
    QTest::newRow("selected row, other column")
        << true << true << true << true << 0 << kText << kBack << kFrame;
}

void KGridListViewTest::cellColors() {
    QFETCH(bool, hasColor);
    QFETCH(bool, disabledGiven);
    QFETCH(bool, editable);
    QFETCH(bool, selected);
    QFETCH(int, curColumn);

    TestGrid grid;
    Build(grid, 2, 2);
    if (hasColor) {
        if (disabledGiven) {
            grid.SetCellColor(1, 1, kText, kBack, kFrame, kTextOff, kBackOff, kFrameOff);
        } else {
            grid.SetCellColor(1, 1, kText, kBack, kFrame);
        }
    }
    grid.SetCellEditable(1, 1, editable);
    Place(grid, selected ? 1 : 0, curColumn);

    // Outputs start at a sentinel, so a cell without colours can be shown to leave them untouched.
    QColor text(1, 2, 3), back(1, 2, 3), frame(1, 2, 3);
    // Returns whether the cell has colours of its own.
    QCOMPARE(grid.GetCellColor(1, 1, text, back, frame), hasColor);
    if (!hasColor) {
        QCOMPARE(text, QColor(1, 2, 3));
    } else if (!selected || curColumn != 1 || !editable) {
        QTEST(text, "text");
        QTEST(back, "back");
        QTEST(frame, "frame");
    }
    // The paint colours are checked in every case, since they are what is actually drawn.
    const KGridListView::KCellPaint paint = grid.GetCellPaint(1, 1);
    QTEST(paint.text, "text");
    QTEST(paint.back, "back");
    QTEST(paint.frame, "frame");
}

void KGridListViewTest::fontFace_data() {
    QTest::addColumn<QByteArray>("langId");
    QTest::addColumn<QStringList>("faces");
    // Each language id lists the faces accepted for it; the second row accepts either of two
    // faces.
    QTest::newRow("english") << QByteArray("0409") << QStringList{QStringLiteral("Arial")};
    QTest::newRow("japanese") << QByteArray("0411")
                              << QStringList{QString::fromUtf16(
                                                 u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"),
                                             QStringLiteral("IPAPGothic")};
}

void KGridListViewTest::fontFace() {
    QFETCH(QByteArray, langId);
    QFETCH(QStringList, faces);
    // The variable is saved, then set before both the face lookup and the grid's construction, so
    // both see the same language.
    const QByteArray saved = qgetenv("PELION_LANGID");
    qputenv("PELION_LANGID", langId);
    const QString face = pelion::ui::GridFontFace();
    TestGrid grid;
    const QString cellFace = grid.CellFont(0).family();
    // The environment is restored before any check, because a failing check returns from the test
    // and would otherwise leave the variable set for later tests.
    if (saved.isEmpty()) {
        qunsetenv("PELION_LANGID");
    } else {
        qputenv("PELION_LANGID", saved);
    }
    // On failure, the message shows the face that was actually chosen.
    QVERIFY2(faces.contains(face), qPrintable(face));
    QCOMPARE(cellFace, face);
    // Column 0 uses a bold 17-px font in the chosen face; column 1 is normal weight.
    QCOMPARE(grid.CellFont(0).pixelSize(), 17);
    QCOMPARE(grid.CellFont(0).weight(), QFont::Bold);
    QCOMPARE(grid.CellFont(1).weight(), QFont::Normal);
}

// Creates the application object the widgets need and runs every private slot above.
QTEST_MAIN(KGridListViewTest)
#include "KGridListViewTest.moc"
