#include "ui/screenbase/CListViewBase.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QStringList>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/SafeFormat.h"
#include "ui/dialog/Dialogs.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"
#include "ui/help/HelpFile.h"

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

constexpr int kStandardWidths[] = {300, 400};

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

QString LangText(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

}  // namespace

CListViewBase::CListViewBase(CloneSoftDoc& doc, QWidget* parent)
    : KGridListView(parent), m_doc(doc) {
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
    if (widths.empty()) widths = kStandardWidths;
    for (size_t i = 0; i < widths.size(); ++i) {
        InsertColumn(i == 0 ? title : QString(), widths[i], Qt::AlignLeft);
    }
    SetHeaderSpan(0, -1);
    SetHeaderColor(0, kHeaderText, kHeaderBack, kHeaderFrame);
}

void CListViewBase::SetSectionRow(int row, int /*col*/, int span, const QString& text) {
    SetCellText(row, 0, text);
    SetCellSpan(row, 0, span);
    SetCellColor(row, 0, kWhite, kSectionBack, kWhite, kWhite, kSectionBack, kWhite);
    RedrawRow(row);
}

void CListViewBase::SetLabelCell(int row, int col, const QString& text) {
    SetCellText(row, col, text);
    SetCellColor(row, col, kWhite, kGrey, kWhite, kWhite, kGrey, kWhite);
    SetCellEditable(row, col, false);
    RedrawRow(row);
}

void CListViewBase::SetValueCell(int row, int col, bool editable) {
    SetCellColor(row, col, kBlack, kWhite, kGrey, kGrey, kDisabledBack, kGrey);
    SetCellEditable(row, col, editable);
    RedrawRow(row);
}

// --- Value lists ---

void CListViewBase::AddListValue(std::u16string_view value, std::u16string_view text,
                                 std::u16string_view listName) {
    ValueList& list = m_lists[std::u16string(listName)];
    list.forward[std::u16string(value)] = std::u16string(text);
    list.backward[std::u16string(text)] = std::u16string(value);
}

void CListViewBase::ClearList(std::u16string_view listName) {
    const auto it = m_lists.find(std::u16string(listName));
    if (it == m_lists.end()) return;
    it->second.forward.clear();
    it->second.backward.clear();
}

std::u16string CListViewBase::ValueToText(std::u16string_view value,
                                          std::u16string_view listName) const {
    const auto list = m_lists.find(std::u16string(listName));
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

// --- Help ---

void CListViewBase::SetHelpTopic(int key, uint32_t topicStringId) {
    m_helpTopics[key] = ui::HelpTopicAddress(topicStringId);
}

int CListViewBase::FirstSelectedRow() const {
    for (int row = 0; row < RowCount(); ++row) {
        if (IsRowSelected(row)) return row;
    }
    return -1;
}

int CListViewBase::CurrentHelpKey() const {
    switch (m_nHelpMode) {
        case kHelpByRow:
            return FirstSelectedRow();
        case kHelpByColumn:
            return HelpKeyOfColumn(m_nCurColumn);
        case kHelpByCell: {
            const int row = FirstSelectedRow();
            return row < 0 ? -1 : HelpKeyOfCell(m_nCurColumn, row);
        }
        default:
            return -1;
    }
}

QString CListViewBase::GetHelpUrl() const {
    const auto it = m_helpTopics.find(CurrentHelpKey());
    return it == m_helpTopics.end() ? QString() : it->second;
}

// --- Layout ---

void CListViewBase::BuildFromLayout(const ScreenLayout& layout) {
    m_layout = &layout;
    m_nScreenIndex = layout.screenIndex;
    if (layout.titleId != 0 || !layout.rows.empty()) {
        InitColumns(LangText(layout.titleId), layout.columnWidths);
    }
    SetRowCount(layout.rowCount);
    for (const ScreenRow& row : layout.rows) {
        m_rows[row.row] = &row;
        if (row.kind == ScreenRow::Kind::Section) {
            SetSectionRow(row.row, 0, 2, LangText(row.labelId));
            continue;
        }
        SetLabelCell(row.row, 0, LangText(row.labelId));
        SetValueCell(row.row, 1, row.editable);
        if (row.helpId != 0) SetHelpTopic(row.row, static_cast<uint32_t>(row.helpId));
    }
    for (const ValueListDef& list : layout.lists) {
        for (const ListValue& entry : list.values) {
            AddListValue(entry.value, GetLangText(entry.textId), list.name);
        }
    }
}

QStringList CListViewBase::NumberChoiceTexts(const NumberChoices& numbers) {
    QStringList choices;
    for (int value = numbers.first; numbers.step > 0 && value <= numbers.last;
         value += numbers.step) {
        choices.append(QString::fromStdU16String(SafeFormat(numbers.format, value)));
    }
    return choices;
}

const ScreenLayout& CListViewBase::Layout() const {
    static constexpr ScreenLayout kNoLayout{.screenIndex = kNoProfileIndex};
    return m_layout ? *m_layout : kNoLayout;
}

const ScreenRow* CListViewBase::LayoutRow(int row) const {
    const auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : it->second;
}

const std::u16string& CListViewBase::StoredValue(const ScreenRow& row) const {
    return m_doc.GetValue(row.setting, m_nScreenIndex, row.element);
}

QString CListViewBase::RowText(const ScreenRow& row) const {
    switch (row.editor) {
        case EditorKind::List:
            return QString::fromStdU16String(ValueToText(StoredValue(row), row.listName));
        case EditorKind::Custom:
            return CustomText(row);
        default:
            return QString::fromStdU16String(StoredValue(row));
    }
}

bool CListViewBase::IsRowAvailable(int /*row*/) const {
    return true;
}

void CListViewBase::ApplyRules(int trigger) {
    if (m_layout == nullptr) return;
    for (const RowRule& rule : m_layout->rules) {
        if (trigger >= 0 && rule.trigger != trigger) continue;
        const ScreenRow* row = LayoutRow(rule.row);
        if (row == nullptr) continue;
        // A rule only shows or hides the value; it never changes what is stored.
        if (IsRowAvailable(rule.row)) {
            SetCellText(rule.row, 1, RowText(*row));
            SetValueCell(rule.row, 1, true);
        } else {
            SetCellText(rule.row, 1, QString());
            SetValueCell(rule.row, 1, false);
        }
    }
}

QWidget* CListViewBase::CreateCustomEditor(const ScreenRow& /*row*/, const QRect& /*rect*/,
                                           const QString& /*currentText*/) {
    return nullptr;
}

void CListViewBase::CommitCustom(const ScreenRow& row, const QString& text) {
    SetCellText(row.row, 1, text);
}

QString CListViewBase::CustomText(const ScreenRow& /*row*/) const {
    return {};
}

// --- Document ---

void CListViewBase::RefreshFromDocument() {
    for (const auto& [index, row] : m_rows) {
        if (row->kind == ScreenRow::Kind::Setting) SetCellText(index, 1, RowText(*row));
    }
    ApplyRules();
}

void CListViewBase::OnInitialUpdate() {
    RefreshFromDocument();
}

void CListViewBase::OnDocumentUpdate(int hint, const DocumentHintObject* /*object*/) {
    // Hint 0 comes with a new or opened document, where the views get their initial update
    // again; hint 16 after every configuration read.
    if (hint == HintDocumentReset || hint == HintConfigurationRead) RefreshFromDocument();
}

void CListViewBase::ShowScreen() {
    RefreshFromDocument();
    if (FirstSelectedRow() < 0) SelectFirstEditableCell();
}

// --- Grid hooks ---

bool CListViewBase::SelectFirstEditableCell() {
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColumnCount(); ++col) {
            if (!IsCellEditable(row, col)) continue;
            SetCurColumn(col);
            SelectRow(row);
            return true;
        }
    }
    return false;
}

QWidget* CListViewBase::CreateCellEditor(int row, int col, const QRect& rect, const QString& text) {
    const ScreenRow* def = LayoutRow(row);
    if (def == nullptr || def->kind != ScreenRow::Kind::Setting || col != 1) return nullptr;
    switch (def->editor) {
        case EditorKind::List: {
            QStringList choices;
            for (uint32_t id : def->choices)
                choices.append(LangText(id));
            return ui::KGridListCtrlCombo::Create(this, row, col, rect, choices, text);
        }
        case EditorKind::NumberList:
            return ui::KGridListCtrlCombo::Create(this, row, col, rect,
                                                  NumberChoiceTexts(def->numbers), text);
        case EditorKind::Edit: {
            ui::KGridListCtrlEdit* edit = ui::KGridListCtrlEdit::Create(this, row, col, rect, text);
            // Only the rules below limit the text, not the control's own limit.
            edit->setMaxLength(32767);
            edit->m_nMaxChars = def->rules.maxChars;
            edit->m_nMaxWideBytes = def->rules.maxWideBytes;
            edit->m_bAsciiOnly = def->rules.asciiOnly;
            if (def->rules.asciiOnly) ui::KEditInputRules::SwitchOffInputMethod(*edit);
            if (!def->rules.allowedChars.empty()) {
                edit->m_strAllowedChars = ToQString(def->rules.allowedChars);
                edit->FilterText();
            }
            return edit;
        }
        case EditorKind::ReadOnlyEdit: {
            ui::KGridListCtrlEdit* edit = ui::KGridListCtrlEdit::Create(this, row, col, rect, text);
            edit->setReadOnly(true);
            return edit;
        }
        case EditorKind::Custom:
            return CreateCustomEditor(*def, rect, text);
        case EditorKind::None:
            break;
    }
    return nullptr;
}

void CListViewBase::EndCellEdit(const KEndEditInfo& info) {
    const ScreenRow* def = LayoutRow(info.row);
    if (def == nullptr || def->kind != ScreenRow::Kind::Setting || info.column != 1) {
        SetCellText(info.row, info.column, info.text);
        return;
    }
    CommitRow(*def, info.text);
    ApplyRules(info.row);
}

void CListViewBase::CommitRow(const ScreenRow& row, const QString& text) {
    const std::u16string entered = text.toStdU16String();
    switch (row.editor) {
        case EditorKind::List:
            // A choice is always one of the catalogue's values: the result is not looked at.
            m_doc.SetValue(row.setting, m_nScreenIndex, row.element,
                           TextToValue(entered, row.listName));
            SetCellText(row.row, 1, text);
            return;
        case EditorKind::NumberList:
            m_doc.SetValue(row.setting, m_nScreenIndex, row.element, entered);
            SetCellText(row.row, 1, text);
            return;
        case EditorKind::Edit: {
            const int result = m_doc.SetValue(row.setting, m_nScreenIndex, row.element, entered);
            if (row.rejection.messageId == 0) {
                SetCellText(row.row, 1, text);
                return;
            }
            if (result == 0) {
                const Rejection& r = row.rejection;
                const std::u16string message =
                    r.argCount == 2 ? FormatLangText(r.messageId, static_cast<unsigned>(r.args[0]),
                                                     static_cast<unsigned>(r.args[1]))
                                    : GetLangText(r.messageId);
                ui::ShowMessage(this, QString::fromStdU16String(message), ui::MessageIcon::Error,
                                ui::MessageButtons::Ok);
                // The cell keeps its previous text; what the user typed comes back in the
                // editor, to be corrected (Escape gives up the change).
                ReopenCellEdit(row.row, 1, text);
                return;
            }
            // The stored value may be normalised ("5" becomes "00005").
            SetCellText(row.row, 1, QString::fromStdU16String(StoredValue(row)));
            return;
        }
        case EditorKind::ReadOnlyEdit:
            return;  // nothing can have changed
        case EditorKind::Custom:
            CommitCustom(row, text);
            return;
        case EditorKind::None:
            SetCellText(row.row, 1, text);
            return;
    }
}

void CListViewBase::CopyCell() {
    const int row = FirstSelectedRow();
    if (row < 0 || !IsCellEditable(row, m_nCurColumn)) return;
    // The platform clipboard offers the text in the other encodings itself.
    QApplication::clipboard()->setText(GetCellText(row, m_nCurColumn));
}

}  // namespace pelion
