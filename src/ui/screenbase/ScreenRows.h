#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "document/SettingCatalogue.h"

// The declarative description of a setting screen: its title, its rows (section or setting,
// label, setting, editor with its rules or choices, help topic), its value lists and the rows
// whose availability depends on other rows. CListViewBase turns it into cells, refresh and
// commits; a screen adds only what is special about it.
namespace pelion {

// The in-place editor of a value cell; it also decides how an edited text is committed.
enum class EditorKind : uint8_t {
    None,          // no editor: the cell only shows the stored value
    List,          // drop-down of value-list texts: the chosen text's value goes to the setter
                   // and the cell shows the chosen text whatever the setter says
    NumberList,    // drop-down of formatted numbers: the text itself goes to the setter
    Edit,          // edit with input rules: guarded when the row names a rejection message
                   // (rejected: error box, cell unchanged; accepted: cell shows the stored
                   // value), unguarded otherwise (cell shows the entered text)
    ReadOnlyEdit,  // edit whose text can be selected and copied but not changed; commits nothing
    Custom,        // the screen creates the editor, commits and fills the cell itself
};

// Input rules of an edit editor; a zero limit or an empty set means no rule.
struct EditRules {
    std::u16string_view allowedChars{};
    int maxChars = 0;
    int maxWideBytes = 0;
    bool asciiOnly = false;
};

inline constexpr std::u16string_view kDigits = u"0123456789";
inline constexpr std::u16string_view kDialDigits = u"0123456789#*";

// The choices first, first + step, … up to last, each printed with format.
struct NumberChoices {
    int first = 0;
    int last = 0;
    int step = 1;
    std::u16string_view format = u"%u";
};

// The error box of a guarded edit: the message, formatted with the arguments when there are any.
struct Rejection {
    uint32_t messageId = 0;  // 0: the edit is unguarded
    int argCount = 0;
    int args[2] = {0, 0};
};

struct ScreenRow {
    enum class Kind : uint8_t { Section, Setting };

    int row = 0;
    Kind kind = Kind::Setting;
    uint32_t labelId = 0;  // the label, or the title of a section row
    SettingId setting{};
    int element = 0;  // element index for table settings
    EditorKind editor = EditorKind::None;
    std::u16string_view listName{};       // value list of a List row
    std::span<const uint32_t> choices{};  // message ids of a List row's choices, in order
    NumberChoices numbers{};
    EditRules rules{};
    Rejection rejection{};
    int helpId = 0;        // help topic of the row (help mode 1); 0 for none
    bool editable = true;  // editable flag of the value cell at creation
    int column = 1;        // the grid column of the value cell
};

// The message id that stands for the empty text in choices, value lists and captions.
inline constexpr uint32_t kEmptyTextId = 0;

// One (stored value, display text) pair of a value list.
struct ListValue {
    std::u16string_view value;
    uint32_t textId;
};

struct ValueListDef {
    std::u16string_view name;
    std::span<const ListValue> values;
};

// Row `row` is available only while the screen's IsRowAvailable(row) holds; the rule is applied
// by every refresh and after a commit of row `trigger`. A rule whose availability follows only
// settings that no row of the screen edits has the trigger kRefreshOnly.
struct RowRule {
    int row;
    int trigger;
};

// The trigger of a rule that only the refresh applies.
inline constexpr int kRefreshOnly = -1;

// The grid rows of a list screen that show the elements of table settings: grid row
// firstRow + i shows, in each value column, the element i * elementsPerRow + column.element of
// the column's setting. The column descriptions are ScreenRows whose `row` is not used: their
// `column` is the grid column, their `element` the element offset within a grid row, and their
// editor, rules, choices, rejection and help topic apply to every cell of the column.
struct ListBlock {
    int firstRow = 0;
    int rowCount = 0;
    int elementsPerRow = 1;
    std::span<const ScreenRow> columns{};
    // A label cell in this column shows the entry number in numberFormat: firstNumber on the
    // first grid row, one more on each next row; -1 for none.
    int numberColumn = -1;
    std::u16string_view numberFormat = u"%03u";
    int firstNumber = 1;
    // A commit in this column refreshes every cell of its grid row (the others only show what
    // was committed); -1 for none.
    int refreshRowAfterColumn = -1;
};

// A row of column captions shown as label cells: textIds[c] is the caption of column c.
struct CaptionRow {
    int row = -1;
    std::span<const uint32_t> textIds{};
};

// How the current help key is formed: by the selected row, by the current column, or by both.
enum class HelpMode : uint8_t { ByRow = 1, ByColumn = 2, ByCell = 3 };

// The profile index of a screen that reads no profile settings.
inline constexpr int kNoProfileIndex = -1;

struct ScreenLayout {
    uint32_t titleId = 0;  // 0 together with no rows: a grid without columns (folder screen)
    int rowCount = 0;
    std::span<const ScreenRow> rows{};
    std::span<const ValueListDef> lists{};
    std::span<const RowRule> rules{};
    std::span<const int> columnWidths{};  // empty: the standard 300 and 400 px
    // The profile index the screen hands to the document's accessors: 0 on setting screens,
    // kNoProfileIndex on the folder and information screens.
    int screenIndex = 0;
    // List screens: the grid rows of table elements, the caption row, the help mode.
    const ListBlock* list = nullptr;
    CaptionRow captions{};
    HelpMode helpMode = HelpMode::ByRow;
};

// --- Row builders, so that a screen's table reads as one line per row ---

constexpr ScreenRow SectionRow(int row, uint32_t titleId) {
    ScreenRow r;
    r.row = row;
    r.kind = ScreenRow::Kind::Section;
    r.labelId = titleId;
    r.editable = false;
    return r;
}

constexpr ScreenRow ListRow(int row, uint32_t labelId, SettingId setting,
                            std::u16string_view listName, std::span<const uint32_t> choices,
                            int helpId) {
    ScreenRow r;
    r.row = row;
    r.labelId = labelId;
    r.setting = setting;
    r.editor = EditorKind::List;
    r.listName = listName;
    r.choices = choices;
    r.helpId = helpId;
    return r;
}

constexpr ScreenRow NumberListRow(int row, uint32_t labelId, SettingId setting,
                                  NumberChoices numbers, int helpId) {
    ScreenRow r;
    r.row = row;
    r.labelId = labelId;
    r.setting = setting;
    r.editor = EditorKind::NumberList;
    r.numbers = numbers;
    r.helpId = helpId;
    return r;
}

constexpr ScreenRow EditRow(int row, uint32_t labelId, SettingId setting, EditRules rules,
                            int helpId, Rejection rejection = {}) {
    ScreenRow r;
    r.row = row;
    r.labelId = labelId;
    r.setting = setting;
    r.editor = EditorKind::Edit;
    r.rules = rules;
    r.rejection = rejection;
    r.helpId = helpId;
    return r;
}

// A row that shows a setting with the given editor kind (None, ReadOnlyEdit, Custom).
constexpr ScreenRow ValueRow(int row, uint32_t labelId, SettingId setting, EditorKind editor,
                             int helpId, bool editable = true) {
    ScreenRow r;
    r.row = row;
    r.labelId = labelId;
    r.setting = setting;
    r.editor = editor;
    r.helpId = helpId;
    r.editable = editable;
    return r;
}

// The same description placed in another grid column: the value columns of a ListBlock are
// written with the row builders and moved to their column with this.
constexpr ScreenRow InColumn(int column, ScreenRow row, int elementOffset = 0) {
    row.column = column;
    row.element = elementOffset;
    return row;
}

constexpr Rejection RejectWith(uint32_t messageId) {
    return {messageId, 0, {0, 0}};
}
constexpr Rejection RejectWith(uint32_t messageId, int arg1, int arg2) {
    return {messageId, 2, {arg1, arg2}};
}

}  // namespace pelion
