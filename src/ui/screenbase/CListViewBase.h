#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "document/DocumentObserver.h"
#include "ui/grid/KGridListView.h"
#include "ui/screenapi/SettingScreen.h"
#include "ui/screenbase/ScreenRows.h"

namespace pelion {

class CloneSoftDoc;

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
    // How the current help key is formed.
    enum HelpMode { kHelpByRow = 1, kHelpByColumn = 2, kHelpByCell = 3 };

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

    // The texts a NumberList row offers, in order.
    static QStringList NumberChoiceTexts(const NumberChoices& numbers);

    // The layout the screen was built from (an empty one before BuildFromLayout).
    const ScreenLayout& Layout() const;
    // The row of the layout at `row`, or nullptr.
    const ScreenRow* LayoutRow(int row) const;

    int m_nHelpMode = kHelpByRow;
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

    // The stored value of a layout row's setting.
    const std::u16string& StoredValue(const ScreenRow& row) const;
    // What the value cell of a layout row shows for the stored value.
    QString RowText(const ScreenRow& row) const;

    // Availability of a row named by the layout's rules.
    virtual bool IsRowAvailable(int row) const;
    // Applies the rules of the layout whose trigger is `trigger` (every rule for -1).
    void ApplyRules(int trigger = -1);

    // --- Rows of kind EditorKind::Custom ---
    virtual QWidget* CreateCustomEditor(const ScreenRow& row, const QRect& rect,
                                        const QString& currentText);
    virtual void CommitCustom(const ScreenRow& row, const QString& text);
    virtual QString CustomText(const ScreenRow& row) const;

    // --- Grid hooks ---
    bool SelectFirstEditableCell() override;
    QWidget* CreateCellEditor(int row, int col, const QRect& rect, const QString& text) override;
    void EndCellEdit(const KEndEditInfo& info) override;
    void CopyCell() override;

  private:
    using ValueMap = std::unordered_map<std::u16string, std::u16string>;
    struct ValueList {
        ValueMap forward;   // value -> text
        ValueMap backward;  // text -> value
    };

    int FirstSelectedRow() const;
    int CurrentHelpKey() const;
    void CommitRow(const ScreenRow& row, const QString& text);

    CloneSoftDoc& m_doc;
    const ScreenLayout* m_layout = nullptr;
    std::map<int, const ScreenRow*> m_rows;
    std::unordered_map<std::u16string, ValueList> m_lists;
    std::unordered_map<int, QString> m_helpTopics;
};

}  // namespace pelion
