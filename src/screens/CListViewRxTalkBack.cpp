#include "screens/CListViewRxTalkBack.h"

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "text/TextHelpers.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr uint32_t kOffText = 2502;
constexpr int kLongestTime = 30;  // seconds

constexpr uint32_t kOnOffChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8151),
    EditRow(1, 8152, SettingId::TalkBackTimePhone, {kDigits, 3, 0, true}, 11026, RejectWith(8155)),
    // The time rows show 0 as Off and convert between the two themselves.
    ValueRow(2, 8153, SettingId::TalkBackTime, EditorKind::Custom, 11027),
    ValueRow(3, 8156, SettingId::TalkBackTimeEmer, EditorKind::Custom, 10017),
    ListRow(4, 8154, SettingId::TalkBackCalling, u"default", kOnOffChoices, 11028),
};

constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{8150, 5, kRows, kLists, {}, {}};

QString OffText() {
    return QString::fromStdU16String(GetLangText(kOffText));
}

}  // namespace

CListViewRxTalkBack::CListViewRxTalkBack(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

QWidget* CListViewRxTalkBack::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                 const QString& currentText) {
    QStringList choices{OffText()};
    for (int seconds = 1; seconds <= kLongestTime; ++seconds)
        choices.append(QString::number(seconds));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewRxTalkBack::CommitCustom(const ScreenCell& cell, const QString& text) {
    // Every choice has a text: an empty one means the list was closed without a choice on a
    // stored time it does not offer ("05", say). That time stays as it is instead of being
    // replaced by the empty text.
    if (text.isEmpty()) return;
    const std::u16string value = text == OffText() ? u"0" : text.toStdU16String();
    Doc().SetValue(cell.def->setting, m_nScreenIndex, cell.element, value);
    SetCellText(cell.row, cell.column, text);
}

QString CListViewRxTalkBack::CustomText(const ScreenCell& cell) const {
    const std::u16string& stored = StoredValue(cell);
    if (ReadDecimal(stored) == 0) return OffText();
    // Stored verbatim: "05" shows as "05".
    return QString::fromStdU16String(stored);
}

}  // namespace pelion
