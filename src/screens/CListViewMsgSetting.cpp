#include "screens/CListViewMsgSetting.h"

#include "document/CloneSoftDoc.h"
#include "screens/MessageChoiceText.h"
#include "text/SafeFormat.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr std::u16string_view kTopMessageList = u"combobox_temp";
constexpr int kSendRow = 1;
constexpr int kTopMessageRow = 2;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8751),
    ListRow(kSendRow, 8752, SettingId::MsgTx, u"default", kOffOnChoices, 11034),
    // The top message is offered as "number : text" of the ten messages, read on each opening.
    ValueRow(kTopMessageRow, 8753, SettingId::MsgTop, EditorKind::Custom, 11035),
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// The top message only matters while messages are sent.
constexpr RowRule kRules[] = {{kTopMessageRow, kSendRow}};

constexpr ScreenLayout kLayout{8750, 3, kRows, kLists, kRules, {}};

}  // namespace

CListViewMsgSetting::CListViewMsgSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewMsgSetting::IsRowAvailable(int row) const {
    if (row == kTopMessageRow) return Doc().GetMsgTx(m_nScreenIndex) == u"on";
    return true;
}

QWidget* CListViewMsgSetting::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                 const QString& currentText) {
    if (cell.row != kTopMessageRow) return nullptr;
    // The messages may have been edited since the last opening: the choices are read afresh.
    // Every number is offered, also that of an empty message.
    ClearList(kTopMessageList);
    QStringList choices;
    for (int number = 1; number <= kMessages; ++number) {
        const std::u16string text = MessageChoiceText(Doc(), m_nScreenIndex, number);
        AddListValue(SafeFormat(u"%u", static_cast<unsigned>(number)), text, kTopMessageList);
        choices.append(QString::fromStdU16String(text));
    }
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewMsgSetting::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kTopMessageRow) return;
    Doc().SetMsgTop(m_nScreenIndex, TextToValue(text.toStdU16String(), kTopMessageList));
    // Read back: a text the list does not know is refused and the cell keeps the stored message.
    SetCellText(cell.row, cell.column, CustomText(cell));
}

QString CListViewMsgSetting::CustomText(const ScreenCell& cell) const {
    if (cell.row != kTopMessageRow) return {};
    const int number = ReadDecimal(Doc().GetMsgTop(m_nScreenIndex));
    return QString::fromStdU16String(MessageChoiceText(Doc(), m_nScreenIndex, number));
}

}  // namespace pelion
