#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/DocumentObserver.h"
#include "ui/grid/KGridListView.h"
#include "ui/screenapi/SettingScreen.h"
#include "ui/screenbase/ScreenRows.h"

namespace pelion {

class CloneSoftDoc;
namespace ui {
class KGridListCtrlEdit;
}

// A value cell that the layout describes: the row or column description that applies to it,
// its place and the element index it hands to the document. False when the cell has none.
struct ScreenCell {
    const ScreenRow* def = nullptr;
    int row = -1;
    int column = -1;
    int element = 0;
    explicit operator bool() const { return def != nullptr; }
};

// The base of every setting screen: a grid bound to the settings document. It lays out the
// title bar, section rows, label cells and value cells with their fixed colours, keeps the
// named value lists that translate stored values into shown texts, keeps a help topic per row
// (or column, or cell), and refreshes from the document on the initial update, on a read
// configuration and whenever the screen is shown.
//
// A screen describes itself with a ScreenLayout (BuildFromLayout); the base then creates the
// editors, commits edited texts through the document's validating setters and refreshes the
// cells. A screen overrides only what its rows make special: availability rules
// (IsRowAvailable), rows it handles itself (EditorKind::Custom) and its own refresh steps.
class CListViewBase : public ui::KGridListView, public SettingScreen, public DocumentObserver {
    Q_OBJECT

  public:
    explicit CListViewBase(CloneSoftDoc& doc, QWidget* parent = nullptr);
    ~CListViewBase() override;

    // --- Standard layout ---
    // Columns of 300 and 400 px without widths, else one per width; column 0 carries the title,
    // the header is one yellow-on-navy cell across all columns.
    void InitColumns(const QString& title, std::span<const int> widths = {});
    // `col` is not used: a section always starts at column 0.
    void SetSectionRow(int row, int col, int span, const QString& text);
    void SetLabelCell(int row, int col, const QString& text);
    // Colours of a value cell and its editable flag; the text is set separately.
    void SetValueCell(int row, int col, bool editable);

    // --- Value lists (stored value <-> shown text), created on first use ---
    void AddListValue(std::u16string_view value, std::u16string_view text,
                      std::u16string_view listName);
    // Empties the list; the list itself stays.
    void ClearList(std::u16string_view listName);
    // The empty text when the list or the entry is missing.
    std::u16string ValueToText(std::u16string_view value, std::u16string_view listName) const;
    std::u16string TextToValue(std::u16string_view text, std::u16string_view listName) const;
    bool HasList(std::u16string_view listName) const;
    // Whether the list has an entry for `value` (whose text may be the empty text).
    bool HasValue(std::u16string_view value, std::u16string_view listName) const;
    // Whether the list shows `text` for one of its values.
    bool HasText(std::u16string_view text, std::u16string_view listName) const;

    // --- Help ---
    // The key is the row (by row), (column << 16) | 0xFFFF (by column) or (column << 16) | row
    // (by cell).
    void SetHelpTopic(int key, uint32_t topicStringId);
    // The page of the current help key; empty when none is registered.
    QString GetHelpUrl() const;
    static int HelpKeyOfColumn(int column) { return HelpKeyOfCell(column, 0xFFFF); }
    // Built on unsigned bits so that column -1 (none) gives a key without overflow.
    static int HelpKeyOfCell(int column, int row) {
        return static_cast<int>((static_cast<unsigned>(column) << 16) |
                                (static_cast<unsigned>(row) & 0xFFFFu));
    }

    // --- Document ---
    // Fills every value cell from the document and applies every availability rule.
    virtual void RefreshFromDocument();
    // The view's initial update: the first refresh, after the profile index is set.
    void OnInitialUpdate();
    void OnDocumentUpdate(int hint, const DocumentHintObject* object) override;

    // --- SettingScreen ---
    QWidget* Widget() override { return this; }
    void ShowScreen() override;
    QString HelpUrl() const override { return GetHelpUrl(); }
    std::vector<ScreenCellInfo> ValueCells() override;
    bool ShowCell(int row, int column) override;

    // The setting element a value cell edits now: the layout's setting and element unless the
    // screen gives the cell another meaning (a dial number in place of an ID, say).
    virtual SettingElement EditedElement(const ScreenCell& cell) const;

    // --- Rows of the list block on the clipboard (list screens only) ---
    bool HasRows() const override { return Layout().list != nullptr; }
    // Puts the selected rows of the list, every value column as the screen shows it, on the
    // clipboard as tab-separated text; false when no row of the list is selected.
    bool CopyRows() override;
    // PasteRowsText with the clipboard's text.
    bool PasteRows() override;
    // Fills rows from the selected one, a record per row: a record as wide as the list fills
    // the row from its first value column, a narrower one from the current column. Each field
    // goes through the commit of a typed or chosen text; the fields not taken (refused by a
    // setter or the screen, a tab or line break inside, a cell that cannot be changed, rows and
    // fields beyond the list) are listed in one message at the end. The whole paste is one undo
    // step. False when nothing could be pasted.
    bool PasteRowsText(const QString& text);

    // The texts a NumberList row offers, in order.
    static QStringList NumberChoiceTexts(const NumberChoices& numbers);

    // The layout the screen was built from (an empty one before BuildFromLayout).
    const ScreenLayout& Layout() const;
    // The row of the layout at `row`, or nullptr.
    const ScreenRow* LayoutRow(int row) const;
    // The value cell of the layout at (row, column): a setting row's value cell or a cell of the
    // list block; false for every other cell.
    ScreenCell CellAt(int row, int column) const;

    int m_nHelpMode = static_cast<int>(HelpMode::ByRow);  // a HelpMode
    // Profile index handed to the document's accessors; BuildFromLayout takes it from the
    // layout's screenIndex.
    int m_nScreenIndex = kNoProfileIndex;

  protected:
    CloneSoftDoc& Doc() { return m_doc; }
    const CloneSoftDoc& Doc() const { return m_doc; }

    // Builds columns, rows, labels, value cells, help topics and value lists from `layout` and
    // sets the profile index; the layout must outlive the screen (screens keep theirs in static
    // storage).
    void BuildFromLayout(const ScreenLayout& layout);

    // The stored value of a value cell's setting element.
    const std::u16string& StoredValue(const ScreenCell& cell) const;
    // What a value cell shows for the stored value.
    QString CellText(const ScreenCell& cell) const;
    // The value cell of a setting row.
    ScreenCell RowCell(const ScreenRow& row) const {
        return {&row, row.row, row.column, row.element};
    }

    // Availability of a row named by the layout's rules.
    virtual bool IsRowAvailable(int row) const;
    // Applies the rules of the layout whose trigger is `trigger` (every rule for -1).
    void ApplyRules(int trigger = -1);

    // Availability of a cell of the list block: an unavailable cell is empty and skipped by
    // the keyboard and the mouse. Every cell is available unless the screen says otherwise.
    virtual bool IsListCellAvailable(const ScreenCell& cell) const;
    // Fills the value cells of one grid row of the list block and sets their availability.
    void RefreshListRow(int row);

    // Shows the rejection's message in an error box (formatted with its arguments when it has
    // any) and opens the cell's editor again with `text`, to be corrected.
    void RejectEntry(const ScreenCell& cell, const Rejection& rejection, const QString& text);
    // Shows `message` about a refused text in a message box (an error, or a plain note) and
    // opens the cell's editor again with `text`. While rows are pasted the message is kept for
    // the paste's list instead.
    void RefuseEntry(const ScreenCell& cell, const QString& message, const QString& text,
                     bool asNote = false);

    // Gives an edit editor the input rules, so that only these limit the text.
    static void ApplyEditRules(ui::KGridListCtrlEdit& edit, const EditRules& rules);

    // --- Cells of kind EditorKind::Custom ---
    virtual QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                        const QString& currentText);
    virtual void CommitCustom(const ScreenCell& cell, const QString& text);
    virtual QString CustomText(const ScreenCell& cell) const;
    // The texts a Custom cell's drop-down offers (filling any value list they need), or none for
    // a cell edited as free text: a pasted text must be one of them. By default the texts of the
    // row's choices.
    virtual QStringList CustomChoices(const ScreenCell& cell);

    // --- Grid hooks ---
    bool SelectFirstEditableCell() override;
    QWidget* CreateCellEditor(int row, int col, const QRect& rect, const QString& text) override;
    void EndCellEdit(const KEndEditInfo& info) override;
    // Several selected rows of a list: CopyRows; otherwise the current cell's text.
    void CopyCell() override;
    // A list screen pastes rows; other screens take no paste.
    void PasteCell() override;
    // Every commit of an editor is one undo step, whatever the screen changes with it.
    void CommitCellEdit(const KEndEditInfo& info) override;
    // The caption row of a list screen in the bold face; other cells as the grid decides.
    int GetCellFontIndex(int row, int col) override;

  private:
    using ValueMap = std::unordered_map<std::u16string, std::u16string>;
    struct ValueList {
        ValueMap forward;   // value -> text
        ValueMap backward;  // text -> value
    };

    int FirstSelectedRow() const;
    int CurrentHelpKey() const;
    void CommitCell(const ScreenCell& cell, const QString& text);
    QWidget* CreateEditor(const ScreenCell& cell, const QRect& rect, const QString& text);
    void BuildListBlock(const ListBlock& block);
    // The grid columns of the list block's values, left to right.
    std::vector<int> ListValueColumns() const;
    // Commits one pasted field: empty when it was taken (or already shown), else the reason.
    QString PasteField(const ScreenCell& cell, const QString& text);

    CloneSoftDoc& m_doc;
    const ScreenLayout* m_layout = nullptr;
    std::map<int, const ScreenRow*> m_rows;
    std::unordered_map<std::u16string, ValueList> m_lists;
    std::unordered_map<int, QString> m_helpTopics;
    // While a pasted field is committed: where RefuseEntry puts its message.
    QString* m_pasteRefusal = nullptr;
};

}  // namespace pelion
