#include "screens/CListViewRxSetting.h"

#include "document/CloneSoftDoc.h"
#include "text/SafeFormat.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr std::u16string_view kList = u"default";

// The value list knows every multiple of 20 ms up to 500 ms; the editor offers every second one.
constexpr int kListStep = 20;
constexpr int kChoiceStep = 40;
constexpr int kLargestChoice = 480;
constexpr int kLargestSize = 500;

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8251),
    // Its choices are a text and plain numbers, so the screen makes the editor itself.
    ValueRow(1, 8253, SettingId::JitterSize, EditorKind::Custom, 11033),
};

// "0" (automatic) has a text; the numbers are added with their own text in the constructor.
constexpr ListValue kDefault[] = {{u"0", 8252}};
constexpr ValueListDef kLists[] = {{kList, kDefault}};

constexpr ScreenLayout kLayout{8250, 2, kRows, kLists, {}, {}};

std::u16string SizeText(int milliseconds) {
    return SafeFormat(u"%u", static_cast<unsigned>(milliseconds));
}

}  // namespace

CListViewRxSetting::CListViewRxSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    for (int size = kListStep; size <= kLargestSize; size += kListStep)
        AddListValue(SizeText(size), SizeText(size), kList);
}

QWidget* CListViewRxSetting::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                const QString& currentText) {
    QStringList choices{QString::fromStdU16String(ValueToText(u"0", kList))};
    for (int size = kChoiceStep; size <= kLargestChoice; size += kChoiceStep)
        choices.append(QString::fromStdU16String(SizeText(size)));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewRxSetting::CommitCustom(const ScreenCell& cell, const QString& text) {
    // Every choice has a text: an empty one means the list was closed without a choice on a
    // size it does not offer ("60", say). That size stays instead of becoming automatic.
    if (text.isEmpty()) return;
    Doc().SetValue(cell.def->setting, m_nScreenIndex, cell.element,
                   TextToValue(text.toStdU16String(), kList));
    SetCellText(cell.row, cell.column, text);
}

QString CListViewRxSetting::CustomText(const ScreenCell& cell) const {
    const std::u16string& stored = StoredValue(cell);
    const std::u16string text = ValueToText(stored, kList);
    // A size the list does not know (a configuration may hold any number from 20 to 500) is
    // shown as stored rather than as an empty cell.
    return QString::fromStdU16String(text.empty() ? stored : text);
}

}  // namespace pelion
