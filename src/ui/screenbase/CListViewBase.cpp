/*
 * Base grid for setting screens. BuildFromLayout turns a ScreenLayout into header columns,
 * section, label and value cells, help topics and named value lists, and keeps pointers into that
 * layout. CellAt resolves a grid position to its layout row and document element. Cell texts are
 * read from the document through CellText. Edits come back through CommitCellEdit, EndCellEdit and
 * CommitCell, after which ApplyRules or RefreshListRow set availability again. The view observes
 * the document and refreshes on reset, configuration reads and restored values. List screens also
 * copy and paste rows as tab-separated text, committing each pasted field along the path of a
 * typed edit.
 */
#include "ui/screenbase/CListViewBase.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "document/CloneSoftDoc.h"
#include "document/RuleDescription.h"
#include "lang/LangText.h"
#include "text/SafeFormat.h"
#include "ui/dialog/Dialogs.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"
#include "ui/help/HelpFile.h"
#include "ui/screenbase/RowClipboard.h"

namespace pelion {
namespace {

const QColor kHeaderText(0xFF, 0xFF, 0x00);
const QColor kHeaderBack(0x00, 0x00, 0x80);
const QColor kHeaderFrame(0xA0, 0xA0, 0xA0);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kSectionBack(0x00, 0x80, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kDisabledBack(0xE8, 0xE8, 0xE8);

// Used when the layout gives no widths: a 300 px label column and a 400 px value column.
constexpr int kStandardWidths[] = {300, 400};
// Room on each side of a label, a little more than the grid's own text inset.
constexpr int kLabelInset = 5;

QString ToQString(std::u16string_view text) {
    // Copies exactly text.size() units, so the view needs no terminating zero.
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

// The text of a message id; kEmptyTextId stands for the empty text (a blank caption, the
// choice and list text of an empty value).
std::u16string LangTextOrEmpty(uint32_t id) {
    return id == kEmptyTextId ? std::u16string() : GetLangText(id);
}

QString LangText(uint32_t id) {
    return QString::fromStdU16String(LangTextOrEmpty(id));
}

}  // namespace

CListViewBase::CListViewBase(CloneSoftDoc& doc, QWidget* parent)
    : KGridListView(parent), m_doc(doc) {
    // Registered for the view's lifetime; the destructor unregisters it.
    m_doc.AddObserver(this);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                // Only a newly selected row changes the help; a new current column does not.
                if (!selected.isEmpty() && onHelpChanged) onHelpChanged(GetHelpUrl());
            });
}

CListViewBase::~CListViewBase() {
    m_doc.RemoveObserver(this);
}

// --- Standard layout ---

void CListViewBase::InitColumns(const QString& title, std::span<const int> widths) {
    // An empty span falls back to the two standard columns. Only the first column gets the title.
    if (widths.empty()) widths = kStandardWidths;
    for (size_t i = 0; i < widths.size(); ++i) {
        InsertColumn(i == 0 ? title : QString(), widths[i], Qt::AlignLeft);
    }
    SetHeaderSpan(0, -1);
    SetHeaderColor(0, kHeaderText, kHeaderBack, kHeaderFrame);
}

void CListViewBase::SetSectionRow(int row, int /*col*/, int span, const QString& text) {
    // The text goes in column 0 and spans `span` columns; the col argument is not used.
    SetCellText(row, 0, text);
    SetCellSpan(row, 0, span);
    SetCellColor(row, 0, kWhite, kSectionBack, kWhite, kWhite, kSectionBack, kWhite);
    RedrawRow(row);
}

void CListViewBase::SetLabelCell(int row, int col, const QString& text) {
    SetCellText(row, col, text);
    // The column widths suit the radio's usual screen font; with a wider font a label column
    // grows so that no label is cut off.
    const int needed = QFontMetrics(CellFont(0)).horizontalAdvance(text) + 2 * kLabelInset;
    // Only grows, and only for a label that sits in a single column, since a spanning label has
    // room beyond its own column. For example, a label 320 px wide plus 2 × 5 px inset in a 300 px
    // column widens it to 330 px.
    if (columnWidth(col) < needed && GetCellSpan(row, col) <= 1) setColumnWidth(col, needed);
    SetCellColor(row, col, kWhite, kGrey, kWhite, kWhite, kGrey, kWhite);
    SetCellEditable(row, col, false);
    RedrawRow(row);
}

void CListViewBase::SetValueCell(int row, int col, bool editable) {
    // ApplyRules calls this again with the row's availability as `editable`, so an unavailable row
    // is locked here.
    SetCellColor(row, col, kBlack, kWhite, kGrey, kGrey, kDisabledBack, kGrey);
    SetCellEditable(row, col, editable);
    RedrawRow(row);
}

// --- Value lists ---

void CListViewBase::AddListValue(std::u16string_view value, std::u16string_view text,
                                 std::u16string_view listName) {
    // operator[] creates the list on first use. Both directions are stored; a repeated value or
    // text replaces the earlier entry in that direction only.
    ValueList& list = m_lists[std::u16string(listName)];
    list.forward[std::u16string(value)] = std::u16string(text);
    list.backward[std::u16string(text)] = std::u16string(value);
}

void CListViewBase::ClearList(std::u16string_view listName) {
    const auto it = m_lists.find(std::u16string(listName));
    // Clearing an unknown list does nothing. A cleared list still exists for HasList and maps
    // nothing.
    if (it == m_lists.end()) return;
    it->second.forward.clear();
    it->second.backward.clear();
}

std::u16string CListViewBase::ValueToText(std::u16string_view value,
                                          std::u16string_view listName) const {
    const auto list = m_lists.find(std::u16string(listName));
    // An unknown list and an unknown value both give the empty text, the same as a value mapped to
    // an empty text.
    if (list == m_lists.end()) return {};
    const auto entry = list->second.forward.find(std::u16string(value));
    return entry == list->second.forward.end() ? std::u16string() : entry->second;
}

std::u16string CListViewBase::TextToValue(std::u16string_view text,
                                          std::u16string_view listName) const {
    const auto list = m_lists.find(std::u16string(listName));
    if (list == m_lists.end()) return {};
    const auto entry = list->second.backward.find(std::u16string(text));
    return entry == list->second.backward.end() ? std::u16string() : entry->second;
}

bool CListViewBase::HasList(std::u16string_view listName) const {
    return m_lists.contains(std::u16string(listName));
}

bool CListViewBase::HasValue(std::u16string_view value, std::u16string_view listName) const {
    const auto list = m_lists.find(std::u16string(listName));
    return list != m_lists.end() && list->second.forward.contains(std::u16string(value));
}

bool CListViewBase::HasText(std::u16string_view text, std::u16string_view listName) const {
    const auto list = m_lists.find(std::u16string(listName));
    return list != m_lists.end() && list->second.backward.contains(std::u16string(text));
}

// --- Help ---

void CListViewBase::SetHelpTopic(int key, uint32_t topicStringId) {
    // The key is a row, a column key or a cell key, depending on the help mode. An unknown topic
    // id stores the empty address, which GetHelpUrl hands on as a blank page.
    m_helpTopics[key] = ui::HelpTopicAddress(topicStringId);
}

int CListViewBase::FirstSelectedRow() const {
    // Scans from the top, so with several rows selected the topmost one decides.
    for (int row = 0; row < RowCount(); ++row) {
        if (IsRowSelected(row)) return row;
    }
    return -1;
}

int CListViewBase::CurrentHelpKey() const {
    switch (static_cast<HelpMode>(m_nHelpMode)) {
        case HelpMode::ByRow:
            // Row mode keys on the grid row, as BuildFromLayout and BuildListBlock register them.
            return FirstSelectedRow();
        case HelpMode::ByColumn:
            return HelpKeyOfColumn(m_nCurColumn);
        case HelpMode::ByCell: {
            const int row = FirstSelectedRow();
            // With no selected row there is no cell key.
            return row < 0 ? -1 : HelpKeyOfCell(m_nCurColumn, row);
        }
        default:
            return -1;
    }
}

QString CListViewBase::GetHelpUrl() const {
    // A key with no registered topic gives the empty address.
    const auto it = m_helpTopics.find(CurrentHelpKey());
    return it == m_helpTopics.end() ? QString() : it->second;
}

// --- Layout ---

void CListViewBase::BuildFromLayout(const ScreenLayout& layout) {
    // Only a pointer is kept, so the layout must outlive the view. LayoutRow, CellAt, ApplyRules
    // and Layout() all read through it later.
    m_layout = &layout;
    m_nScreenIndex = layout.screenIndex;
    m_nHelpMode = static_cast<int>(layout.helpMode);
    // Header columns are made only when the layout has a title or rows.
    if (layout.titleId != 0 || !layout.rows.empty()) {
        InitColumns(LangText(layout.titleId), layout.columnWidths);
    }
    SetRowCount(layout.rowCount);
    for (const ScreenRow& row : layout.rows) {
        // Indexed by grid row, so CellAt and ValueCells can tell layout rows from rows of the list
        // block.
        m_rows[row.row] = &row;
        if (row.kind == ScreenRow::Kind::Section) {
            // A section row spans the whole grid: two columns on most screens, every column of
            // a list screen.
            SetSectionRow(row.row, 0, ColumnCount(), LangText(row.labelId));
            continue;
        }
        SetLabelCell(row.row, 0, LangText(row.labelId));
        SetValueCell(row.row, row.column, row.editable);
        // Layout rows register their help under the row number, whatever the help mode.
        if (row.helpId != 0) SetHelpTopic(row.row, static_cast<uint32_t>(row.helpId));
    }
    // A caption row of -1 means none. Each caption text becomes a label in its column.
    if (layout.captions.row >= 0) {
        for (size_t col = 0; col < layout.captions.textIds.size(); ++col) {
            SetLabelCell(layout.captions.row, static_cast<int>(col),
                         LangText(layout.captions.textIds[col]));
        }
    }
    if (layout.list != nullptr) BuildListBlock(*layout.list);
    for (const ValueListDef& list : layout.lists) {
        for (const ListValue& entry : list.values) {
            AddListValue(entry.value, LangTextOrEmpty(entry.textId), list.name);
        }
    }
}

void CListViewBase::BuildListBlock(const ListBlock& block) {
    int numberWidth = 0;
    // Index i of the block is grid row firstRow + i.
    for (int index = 0; index < block.rowCount; ++index) {
        const int row = block.firstRow + index;
        if (block.numberColumn >= 0) {
            const QString number = QString::fromStdU16String(
                SafeFormat(block.numberFormat, static_cast<unsigned>(block.firstNumber + index)));
            SetLabelCell(row, block.numberColumn, number);
            numberWidth =
                std::max(numberWidth, QFontMetrics(CellFont(0)).horizontalAdvance(number));
        }
        for (const ScreenRow& column : block.columns) {
            SetValueCell(row, column.column, column.editable);
            if (column.helpId == 0) continue;
            const auto topic = static_cast<uint32_t>(column.helpId);
            switch (Layout().helpMode) {
                case HelpMode::ByRow:
                    SetHelpTopic(row, topic);
                    break;
                case HelpMode::ByColumn:
                    // In column mode every row of a column shares one topic, so it is registered
                    // once, from the first row.
                    if (index == 0) SetHelpTopic(HelpKeyOfColumn(column.column), topic);
                    break;
                case HelpMode::ByCell:
                    // Cell mode gives each column of each row its own key.
                    SetHelpTopic(HelpKeyOfCell(column.column, row), topic);
                    break;
            }
        }
    }
}

QStringList CListViewBase::NumberChoiceTexts(const NumberChoices& numbers) {
    QStringList choices;
    // A step of 0 or less gives no choices instead of looping. For example, first 0, last 10 and
    // step 5 give three texts, for 0, 5 and 10.
    for (int value = numbers.first; numbers.step > 0 && value <= numbers.last;
         value += numbers.step) {
        choices.append(QString::fromStdU16String(SafeFormat(numbers.format, value)));
    }
    return choices;
}

const ScreenLayout& CListViewBase::Layout() const {
    // A view not built from a layout gets a layout with no rows, list or rules, and the
    // kNoProfileIndex screen.
    static constexpr ScreenLayout kNoLayout{.screenIndex = kNoProfileIndex};
    return m_layout ? *m_layout : kNoLayout;
}

const ScreenRow* CListViewBase::LayoutRow(int row) const {
    const auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : it->second;
}

ScreenCell CListViewBase::CellAt(int row, int column) const {
    if (const ScreenRow* def = LayoutRow(row)) {
        // A layout row has a single value cell. Its other columns, such as the label, and section
        // rows are no cell.
        if (def->kind == ScreenRow::Kind::Setting && def->column == column) return RowCell(*def);
        return {};
    }
    const ListBlock* block = Layout().list;
    // Rows outside the layout rows and outside the list block are no cell.
    if (block == nullptr || row < block->firstRow || row >= block->firstRow + block->rowCount) {
        return {};
    }
    for (const ScreenRow& def : block->columns) {
        if (def.column != column) continue;
        // Each list row holds elementsPerRow elements. For example, with firstRow 2 and
        // elementsPerRow 3, column element 1 at row 5 is element (5 - 2) × 3 + 1 = 10.
        return {&def, row, column, (row - block->firstRow) * block->elementsPerRow + def.element};
    }
    return {};
}

const std::u16string& CListViewBase::StoredValue(const ScreenCell& cell) const {
    // Read with the screen's profile index, so screens sharing a setting each see their own
    // profile.
    return m_doc.GetValue(cell.def->setting, m_nScreenIndex, cell.element);
}

QString CListViewBase::CellText(const ScreenCell& cell) const {
    switch (cell.def->editor) {
        case EditorKind::List:
            // A stored value the list does not know shows as the empty text.
            return QString::fromStdU16String(ValueToText(StoredValue(cell), cell.def->listName));
        case EditorKind::Custom:
            return CustomText(cell);
        default:
            return QString::fromStdU16String(StoredValue(cell));
    }
}

// The base keeps every row available; screens whose rows depend on other settings override this.
bool CListViewBase::IsRowAvailable(int /*row*/) const {
    return true;
}

void CListViewBase::ApplyRules(int trigger) {
    if (m_layout == nullptr) return;
    for (const RowRule& rule : m_layout->rules) {
        // A negative trigger applies every rule. EndCellEdit passes the edited row, so only rules
        // keyed to that row run.
        if (trigger >= 0 && rule.trigger != trigger) continue;
        const ScreenRow* row = LayoutRow(rule.row);
        if (row == nullptr) continue;
        // A rule only shows or hides the value; it never changes what is stored.
        const bool available = IsRowAvailable(rule.row);
        // An unavailable row shows the empty text and is locked, which is how ValueCells later
        // reports it.
        SetCellText(rule.row, row->column, available ? CellText(RowCell(*row)) : QString());
        SetValueCell(rule.row, row->column, available);
    }
}

bool CListViewBase::IsListCellAvailable(const ScreenCell& /*cell*/) const {
    return true;
}

void CListViewBase::RefreshListRow(int row) {
    const ListBlock* block = Layout().list;
    if (block == nullptr) return;
    for (const ScreenRow& column : block->columns) {
        const ScreenCell cell = CellAt(row, column.column);
        if (!cell) continue;
        // The base keeps every list cell available; overrides decide per cell.
        const bool available = IsListCellAvailable(cell);
        SetCellText(row, cell.column, available ? CellText(cell) : QString());
        // A list cell is editable only while it is available and its layout column allows editing.
        SetCellEditable(row, cell.column, available && column.editable);
    }
    RedrawRow(row);
}

void CListViewBase::RejectEntry(const ScreenCell& cell, const Rejection& rejection,
                                const QString& text) {
    const std::u16string message =
        rejection.argCount == 2
            ? FormatLangText(rejection.messageId, static_cast<unsigned>(rejection.args[0]),
                             static_cast<unsigned>(rejection.args[1]))
            : GetLangText(rejection.messageId);
    RefuseEntry(cell, QString::fromStdU16String(message), text);
}

void CListViewBase::RefuseEntry(const ScreenCell& cell, const QString& message, const QString& text,
                                bool asNote) {
    // During a paste the message is collected instead of shown, and no editor reopens; PasteField
    // reads it afterwards.
    if (m_pasteRefusal != nullptr) {
        *m_pasteRefusal = message;
        return;
    }
    // asNote shows the message without the error icon.
    ui::ShowMessage(this, message, asNote ? ui::MessageIcon::NoIcon : ui::MessageIcon::Error,
                    ui::MessageButtons::Ok);
    // The cell keeps its previous text; what the user typed comes back in the editor, to be
    // corrected (Escape gives up the change).
    ReopenCellEdit(cell.row, cell.column, text);
}

QWidget* CListViewBase::CreateCustomEditor(const ScreenCell& /*cell*/, const QRect& /*rect*/,
                                           const QString& /*currentText*/) {
    return nullptr;
}

void CListViewBase::CommitCustom(const ScreenCell& cell, const QString& text) {
    // The base only displays the text; storing a custom value is up to the screen that overrides
    // this.
    SetCellText(cell.row, cell.column, text);
}

QString CListViewBase::CustomText(const ScreenCell& /*cell*/) const {
    return {};
}

QStringList CListViewBase::CustomChoices(const ScreenCell& cell) {
    QStringList choices;
    // Defaults to the row's choice texts. An empty result lets PasteField accept any text.
    for (const uint32_t id : cell.def->choices)
        choices.append(LangText(id));
    return choices;
}

// --- Document ---

void CListViewBase::RefreshFromDocument() {
    // Layout rows are rewritten first, then the rules may blank unavailable ones, then every list
    // row is refreshed with its own availability.
    for (const auto& [index, row] : m_rows) {
        if (row->kind == ScreenRow::Kind::Setting)
            SetCellText(index, row->column, CellText(RowCell(*row)));
    }
    ApplyRules();
    if (const ListBlock* block = Layout().list) {
        for (int row = block->firstRow; row < block->firstRow + block->rowCount; ++row)
            RefreshListRow(row);
    }
}

void CListViewBase::OnInitialUpdate() {
    RefreshFromDocument();
}

void CListViewBase::OnDocumentUpdate(int hint, const DocumentHintObject* /*object*/) {
    // A new or opened document, where the views get their initial update again; every
    // configuration read; an undo or redo that put earlier values back.
    if (hint == HintDocumentReset || hint == HintConfigurationRead || hint == HintValuesRestored) {
        RefreshFromDocument();
    }
}

void CListViewBase::ShowScreen() {
    RefreshFromDocument();
    // A selection kept from an earlier visit is left as it is.
    if (FirstSelectedRow() < 0) SelectFirstEditableCell();
}

SettingElement CListViewBase::EditedElement(const ScreenCell& cell) const {
    // Overridable. ValueCells uses it for the key and the default check, and PasteField for the
    // rule text of a refused value.
    return {cell.def->setting, cell.element};
}

std::vector<ScreenCellInfo> CListViewBase::ValueCells() {
    // Refreshed first, so the texts and editability read below match the document.
    RefreshFromDocument();
    std::vector<ScreenCellInfo> cells;
    const ListBlock* block = Layout().list;
    const int captionRow = Layout().captions.row;
    QString section;
    for (int row = 0; row < RowCount(); ++row) {
        const ScreenRow* layoutRow = LayoutRow(row);
        if (layoutRow != nullptr && layoutRow->kind == ScreenRow::Kind::Section) {
            // The section title carries down to the following rows until the next section row.
            section = GetCellText(row, 0);
        }
        for (int col = 0; col < ColumnCount(); ++col) {
            const ScreenCell cell = CellAt(row, col);
            if (!cell) continue;
            ScreenCellInfo info;
            info.row = row;
            info.column = col;
            info.section = section;
            // A row with a cell but no layout entry can only belong to the list block.
            const bool inList = LayoutRow(row) == nullptr && block != nullptr;
            const bool numbered = inList && block->numberColumn >= 0;
            info.listCell = inList;
            info.rowLabel = GetCellText(row, numbered ? block->numberColumn : 0);
            if (inList && captionRow >= 0) info.caption = GetCellText(captionRow, col);
            // With one part missing, the label is the other part alone.
            if (info.caption.isEmpty() || info.rowLabel.isEmpty()) {
                info.label = info.caption + info.rowLabel;
            } else {
                // Numbered lists put the caption first ("Name 001"); other lists put the row label
                // first ("Individual call / Horn").
                info.label = numbered ? QStringLiteral("%1 %2").arg(info.caption, info.rowLabel)
                                      : QStringLiteral("%1 / %2").arg(info.rowLabel, info.caption);
            }
            // Availability is read from the grid's editability, which ApplyRules and
            // RefreshListRow set.
            info.available = IsCellEditable(row, col);
            info.value = GetCellText(row, col);
            const SettingElement edited = EditedElement(cell);
            const SettingDef& def = GetSettingDef(edited.id);
            // An element without a slot gets no key and never counts as default.
            if (ElementSlot(def, edited.element) >= 0) {
                info.key = QString::fromStdU16String(ElementKey(edited.id, edited.element));
                info.isDefault = m_doc.GetValue(edited.id, m_nScreenIndex, edited.element) ==
                                 ElementDefault(def, edited.element);
            }
            cells.push_back(std::move(info));
        }
    }
    return cells;
}

bool CListViewBase::ShowCell(int row, int column) {
    // Labels, captions and section rows are no cells, so they cannot be shown.
    if (!CellAt(row, column)) return false;
    SetCurColumn(column);
    SelectRow(row);
    scrollTo(model()->index(row, column));
    // Sent directly, since keeping an already selected row raises no new selection.
    if (onHelpChanged) onHelpChanged(GetHelpUrl());
    return true;
}

// --- Grid hooks ---

bool CListViewBase::SelectFirstEditableCell() {
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColumnCount(); ++col) {
            // Label cells are marked uneditable, so the scan lands on the first editable value
            // cell, top to bottom and left to right.
            if (!IsCellEditable(row, col)) continue;
            SetCurColumn(col);
            SelectRow(row);
            return true;
        }
    }
    return false;
}

QWidget* CListViewBase::CreateCellEditor(int row, int col, const QRect& rect, const QString& text) {
    const ScreenCell cell = CellAt(row, col);
    // Positions without a layout cell get no editor.
    return cell ? CreateEditor(cell, rect, text) : nullptr;
}

QWidget* CListViewBase::CreateEditor(const ScreenCell& cell, const QRect& rect,
                                     const QString& text) {
    const ScreenRow& def = *cell.def;
    switch (def.editor) {
        case EditorKind::List: {
            QStringList choices;
            // Choices come from the row's choice ids; the combo opens on the cell's current text.
            for (uint32_t id : def.choices)
                choices.append(LangText(id));
            return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, text);
        }
        case EditorKind::NumberList:
            return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect,
                                                  NumberChoiceTexts(def.numbers), text);
        case EditorKind::Edit: {
            ui::KGridListCtrlEdit* edit =
                ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, text);
            // Typed-text limits come from the row's edit rules.
            ApplyEditRules(*edit, def.rules);
            return edit;
        }
        case EditorKind::ReadOnlyEdit: {
            ui::KGridListCtrlEdit* edit =
                ui::KGridListCtrlEdit::Create(this, cell.row, cell.column, rect, text);
            edit->setReadOnly(true);
            return edit;
        }
        case EditorKind::Custom:
            return CreateCustomEditor(cell, rect, text);
        case EditorKind::None:
            break;
    }
    return nullptr;
}

void CListViewBase::ApplyEditRules(ui::KGridListCtrlEdit& edit, const EditRules& rules) {
    // Only the rules below limit the text, not the control's own limit.
    edit.setMaxLength(32767);
    // The limits are kept on the editor, which applies them itself.
    edit.m_nMaxChars = rules.maxChars;
    edit.m_nMaxWideBytes = rules.maxWideBytes;
    edit.m_bAsciiOnly = rules.asciiOnly;
    // ASCII-only fields turn off the input method, so composed text cannot be entered.
    if (rules.asciiOnly) ui::KEditInputRules::SwitchOffInputMethod(edit);
    if (!rules.allowedChars.empty()) {
        edit.m_strAllowedChars = ToQString(rules.allowedChars);
        // FilterText runs at once on the text the editor opened with.
        edit.FilterText();
    }
}

void CListViewBase::EndCellEdit(const KEndEditInfo& info) {
    const ScreenCell cell = CellAt(info.row, info.column);
    if (!cell) {
        // A position without a layout cell just keeps what was typed.
        SetCellText(info.row, info.column, info.text);
        return;
    }
    CommitCell(cell, info.text);
    if (LayoutRow(info.row) != nullptr) {
        // A layout row re-runs only the rules it triggers.
        ApplyRules(info.row);
    } else if (Layout().list->refreshRowAfterColumn == info.column) {
        RefreshListRow(info.row);
    }
}

void CListViewBase::CommitCell(const ScreenCell& cell, const QString& text) {
    const ScreenRow& def = *cell.def;
    const std::u16string entered = text.toStdU16String();
    switch (def.editor) {
        case EditorKind::List:
            // A list opened on a stored value it does not offer has no choice selected; closing
            // it reports the empty text, which must not replace the stored value.
            if (!HasText(entered, def.listName)) return;
            // A choice is always one of the catalogue's values: the result is not looked at.
            m_doc.SetValue(def.setting, m_nScreenIndex, cell.element,
                           TextToValue(entered, def.listName));
            SetCellText(cell.row, cell.column, text);
            return;
        case EditorKind::NumberList:
            // The same for a number list opened on a number it does not offer ("05" as written
            // in a file, any text of a free-text setting): the empty text of no choice would be
            // stored as 0 or as the empty text.
            if (!NumberChoiceTexts(def.numbers).contains(text)) return;
            m_doc.SetValue(def.setting, m_nScreenIndex, cell.element, entered);
            SetCellText(cell.row, cell.column, text);
            return;
        case EditorKind::Edit: {
            // A result of 0 means the document did not take the text.
            const int result = m_doc.SetValue(def.setting, m_nScreenIndex, cell.element, entered);
            // Without a rejection message the typed text is shown, whatever the result.
            if (def.rejection.messageId == 0) {
                SetCellText(cell.row, cell.column, text);
            } else if (result == 0) {
                RejectEntry(cell, def.rejection, text);
            } else {
                // The stored value may be normalised ("5" becomes "00005").
                SetCellText(cell.row, cell.column, QString::fromStdU16String(StoredValue(cell)));
            }
            return;
        }
        case EditorKind::ReadOnlyEdit:
            return;  // nothing can have changed
        case EditorKind::Custom:
            CommitCustom(cell, text);
            return;
        case EditorKind::None:
            SetCellText(cell.row, cell.column, text);
            return;
    }
}

int CListViewBase::GetCellFontIndex(int row, int col) {
    // The caption row uses font index 0.
    if (m_layout != nullptr && row == m_layout->captions.row) return 0;
    return KGridListView::GetCellFontIndex(row, col);
}

void CListViewBase::CommitCellEdit(const KEndEditInfo& info) {
    // Every document change made by one committed edit happens inside a single DocumentEditScope.
    const DocumentEditScope edit(m_doc);
    EndCellEdit(info);
}

void CListViewBase::CopyCell() {
    if (const ListBlock* block = Layout().list) {
        int selected = 0;
        for (int row = block->firstRow; row < block->firstRow + block->rowCount; ++row) {
            if (IsRowSelected(row)) ++selected;
        }
        // With more than one list row selected, Copy copies rows instead of a cell.
        if (selected > 1) {
            CopyRows();
            return;
        }
    }
    const int row = FirstSelectedRow();
    // Only an editable current cell is copied; labels and locked cells copy nothing.
    if (row < 0 || !IsCellEditable(row, m_nCurColumn)) return;
    // The platform clipboard offers the text in the other encodings itself.
    QApplication::clipboard()->setText(GetCellText(row, m_nCurColumn));
}

// --- Rows of the list block on the clipboard ---

namespace {

constexpr uint32_t kMsgPasteNoRow = 5320;
constexpr uint32_t kMsgPasteNoText = 5321;
constexpr uint32_t kMsgPasteOpenQuote = 5322;   // %u: the line
constexpr uint32_t kMsgPasteAfterQuote = 5323;  // %u: the line
constexpr uint32_t kMsgPasteNotAll = 5324;
constexpr uint32_t kMsgPasteRefusal = 5325;  // %s row, %s column, %s value, %s reason
constexpr uint32_t kMsgPasteTab = 5326;
constexpr uint32_t kMsgPasteLineBreak = 5327;
constexpr uint32_t kMsgPasteLocked = 5328;
constexpr uint32_t kMsgPasteNoChoice = 5329;
constexpr uint32_t kMsgPasteNotTaken = 5330;
constexpr uint32_t kMsgPasteRowsBeyond = 5331;    // %u: the records
constexpr uint32_t kMsgPasteFieldsBeyond = 5332;  // %s row, %u: the fields
constexpr uint32_t kMsgPasteMore = 5333;          // %u: the lines not shown
constexpr uint32_t kMsgCopyNoRow = 5334;

// The most lines the paste's message lists; a longer list ends with how many more there are.
constexpr int kMaxPasteLines = 20;

QString Format(uint32_t id, unsigned number) {
    // Formats a message that takes one number.
    return QString::fromStdU16String(FormatLangText(id, number));
}

}  // namespace

std::vector<int> CListViewBase::ListValueColumns() const {
    std::vector<int> columns;
    if (const ListBlock* block = Layout().list) {
        for (const ScreenRow& column : block->columns)
            columns.push_back(column.column);
    }
    // Sorted, so fields follow the columns left to right whatever their order in the layout.
    std::sort(columns.begin(), columns.end());
    return columns;
}

bool CListViewBase::CopyRows() {
    const ListBlock* block = Layout().list;
    if (block == nullptr) return false;
    const std::vector<int> columns = ListValueColumns();
    std::vector<QStringList> rows;
    for (int row = block->firstRow; row < block->firstRow + block->rowCount; ++row) {
        if (!IsRowSelected(row)) continue;
        QStringList fields;
        for (const int column : columns)
            fields.append(GetCellText(row, column));
        rows.push_back(fields);
    }
    if (rows.empty()) {
        ui::ShowMessage(this, LangText(kMsgCopyNoRow), ui::MessageIcon::Warning,
                        ui::MessageButtons::Ok);
        return false;
    }
    QApplication::clipboard()->setText(RowsToTsv(rows));
    return true;
}

bool CListViewBase::PasteRows() {
    // The clipboard's plain text is parsed; a clipboard without text reaches the parser as empty.
    return PasteRowsText(QApplication::clipboard()->text());
}

void CListViewBase::PasteCell() {
    // On screens without a list block, Paste does nothing.
    if (Layout().list != nullptr) PasteRows();
}

bool CListViewBase::PasteRowsText(const QString& text) {
    const ListBlock* block = Layout().list;
    if (block == nullptr) return false;
    const auto note = [this](const QString& message) {
        ui::ShowMessage(this, message, ui::MessageIcon::Warning, ui::MessageButtons::Ok);
        return false;
    };
    const int endRow = block->firstRow + block->rowCount;
    // The paste starts at the focused selected row, which must lie in the list block.
    const int firstRow = GetFocusedSelectedRow();
    if (firstRow < block->firstRow || firstRow >= endRow) return note(LangText(kMsgPasteNoRow));
    const DelimitedText parsed = ReadTsv(text);
    if (!parsed.Ok()) {
        // The two parse errors get different messages, each naming the line.
        const bool open = parsed.error == DelimitedError::UnterminatedQuote;
        return note(Format(open ? kMsgPasteOpenQuote : kMsgPasteAfterQuote,
                           static_cast<unsigned>(parsed.errorLine)));
    }
    if (parsed.records.empty()) return note(LangText(kMsgPasteNoText));

    const std::vector<int> columns = ListValueColumns();
    size_t widest = 0;
    for (const DelimitedRecord& record : parsed.records)
        widest = std::max(widest, record.fields.size());
    size_t firstColumn = 0;
    // When the widest record is narrower than the value columns, fields start at the current
    // column. Otherwise, or when the current column is not a value column, they start at the first
    // column. For example, with 4 columns, records 2 fields wide and the third column current,
    // fields fill the third and fourth columns.
    if (widest < columns.size()) {
        const auto current = std::find(columns.begin(), columns.end(), m_nCurColumn);
        if (current != columns.end()) firstColumn = static_cast<size_t>(current - columns.begin());
    }

    const int captionRow = Layout().captions.row;
    const auto rowLabel = [&](int row) {
        return GetCellText(row, block->numberColumn >= 0 ? block->numberColumn : 0);
    };
    QStringList problems;
    {
        // The whole paste runs in one edit scope.
        const DocumentEditScope edit(m_doc);
        for (size_t index = 0; index < parsed.records.size(); ++index) {
            const int row = firstRow + static_cast<int>(index);
            // Rows past the block are reported once, with how many records were left. For example,
            // 5 records starting 2 rows before the end report 3.
            if (row >= endRow) {
                problems.append(Format(kMsgPasteRowsBeyond,
                                       static_cast<unsigned>(parsed.records.size() - index)));
                break;
            }
            const std::vector<std::u16string>& fields = parsed.records[index].fields;
            for (size_t field = 0; field < fields.size(); ++field) {
                const size_t at = firstColumn + field;
                // A record's extra fields are reported once, with their count, and the rest of
                // that record is skipped.
                if (at >= columns.size()) {
                    problems.append(QString::fromStdU16String(
                        FormatLangText(kMsgPasteFieldsBeyond, rowLabel(row).toStdU16String(),
                                       static_cast<unsigned>(fields.size() - field))));
                    break;
                }
                const ScreenCell cell = CellAt(row, columns[at]);
                const QString value = QString::fromStdU16String(fields[field]);
                // An empty reason means the field was taken or left unchanged.
                const QString reason = PasteField(cell, value);
                if (reason.isEmpty()) continue;
                const QString caption =
                    captionRow >= 0 ? GetCellText(captionRow, cell.column) : QString();
                // A tab or line break of the value would break the message's line.
                QString shown = value;
                shown.replace(QRegularExpression(QStringLiteral("[\\t\\r\\n]")),
                              QStringLiteral(" "));
                problems.append(QString::fromStdU16String(FormatLangText(
                    kMsgPasteRefusal, rowLabel(row).toStdU16String(), caption.toStdU16String(),
                    shown.toStdU16String(), reason.toStdU16String())));
            }
        }
    }
    // A commit may change other cells and rows (availability, side effects of the setters).
    RefreshFromDocument();
    if (!problems.isEmpty()) {
        // At most 20 problems are listed; 23 problems show 20 lines plus one line saying 3 more.
        QStringList lines = problems.mid(0, kMaxPasteLines);
        if (problems.size() > kMaxPasteLines) {
            lines.append(
                Format(kMsgPasteMore, static_cast<unsigned>(problems.size() - kMaxPasteLines)));
        }
        // True is still returned: the paste ran, even where parts were refused.
        note(LangText(kMsgPasteNotAll) + QStringLiteral("\n\n") + lines.join(u'\n'));
    }
    return true;
}

QString CListViewBase::PasteField(const ScreenCell& cell, const QString& text) {
    const ScreenRow& def = *cell.def;
    const bool available = IsListCellAvailable(cell);
    // A field equal to what the cell shows is skipped without a commit, so pasting copied rows
    // back changes nothing. An unavailable cell matches only the empty text.
    if (text == (available ? CellText(cell) : QString())) return {};
    if (text.contains(u'\t')) return LangText(kMsgPasteTab);
    if (text.contains(u'\r') || text.contains(u'\n')) return LangText(kMsgPasteLineBreak);
    // The lock check comes after the equality check, so a locked cell's own text raises no
    // problem.
    if (!available || !def.editable || def.editor == EditorKind::None ||
        def.editor == EditorKind::ReadOnlyEdit) {
        return LangText(kMsgPasteLocked);
    }
    // A drop-down takes only the texts it offers, as when one is chosen.
    QStringList choices;
    if (def.editor == EditorKind::List) {
        for (const uint32_t id : def.choices)
            choices.append(LangText(id));
    } else if (def.editor == EditorKind::NumberList) {
        choices = NumberChoiceTexts(def.numbers);
    } else if (def.editor == EditorKind::Custom) {
        choices = CustomChoices(cell);
    }
    // Free-text editors offer no choices and skip this check.
    if (!choices.isEmpty() && !choices.contains(text)) return LangText(kMsgPasteNoChoice);

    QString refusal;
    // Points RefuseEntry at the local string, so a rejection is captured instead of shown; it is
    // reset straight after the commit.
    m_pasteRefusal = &refusal;
    // The counters taken around the commit tell whether the document took or refused a set,
    // because List and NumberList commits do not look at SetValue's result.
    const uint64_t accepted = m_doc.AcceptedSetCount();
    const uint64_t refused = m_doc.RefusedSetCount();
    // Takes the path of a finished typed edit, so rules and list-row refreshes run as well.
    EndCellEdit(KEndEditInfo{cell.row, cell.column, true, text});
    m_pasteRefusal = nullptr;
    if (!refusal.isEmpty()) return refusal.simplified();
    // A refused set without a rejection message is explained by the element's rule.
    if (m_doc.RefusedSetCount() != refused) {
        const SettingElement edited = EditedElement(cell);
        return QString::fromStdU16String(
            DescribeSettingRule(ElementRuleOf(GetSettingDef(edited.id), edited.element)));
    }
    // No set taken at all, for example from a Custom commit that never reaches the document,
    // reports the field as not taken.
    if (m_doc.AcceptedSetCount() == accepted) return LangText(kMsgPasteNotTaken);
    return {};
}

}  // namespace pelion
