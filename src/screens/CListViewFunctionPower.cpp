#include "screens/CListViewFunctionPower.h"

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "text/SafeFormat.h"
#include "ui/grid/KGridListCtrlCombo.h"

namespace pelion {
namespace {

constexpr int kDelayRow = 2;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8641),
    ListRow(1, 8642, SettingId::IgnitionSw, u"default", kOffOnChoices, 10420),
    ValueRow(kDelayRow, 8643, SettingId::IgnitionDelay, EditorKind::Custom, 10421),
};

constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{8640, 3, kRows, kLists, {}, {}};

// The delays offered, as (stored seconds, shown "m:ss") in the order of the list: every second
// of the first minute, then every half minute up to two hours — 299 in all. The texts are not
// language texts, so the list is made here rather than in the layout's tables.
const std::vector<std::pair<std::u16string, std::u16string>>& DelayChoices() {
    static const auto choices = [] {
        std::vector<std::pair<std::u16string, std::u16string>> made;
        const auto add = [&made](unsigned seconds) {
            made.emplace_back(SafeFormat(u"%u", seconds),
                              SafeFormat(u"%u:%02u", seconds / 60, seconds % 60));
        };
        for (unsigned seconds = 0; seconds < 60; ++seconds)
            add(seconds);
        for (unsigned seconds = 60; seconds <= 7200; seconds += 30)
            add(seconds);
        return made;
    }();
    return choices;
}

}  // namespace

CListViewFunctionPower::CListViewFunctionPower(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
    for (const auto& [value, text] : DelayChoices())
        AddListValue(value, text, kDelayList);
}

QWidget* CListViewFunctionPower::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                    const QString& currentText) {
    if (cell.row != kDelayRow) return nullptr;
    QStringList choices;
    for (const auto& choice : DelayChoices())
        choices.append(QString::fromStdU16String(choice.second));
    return ui::KGridListCtrlCombo::Create(this, cell.row, cell.column, rect, choices, currentText);
}

void CListViewFunctionPower::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row != kDelayRow) return;
    // Every choice is a delay the document takes: the result is not looked at.
    Doc().SetIgnitionDelay(m_nScreenIndex, TextToValue(text.toStdU16String(), kDelayList));
    SetCellText(cell.row, cell.column, text);
}

QString CListViewFunctionPower::CustomText(const ScreenCell& cell) const {
    if (cell.row != kDelayRow) return {};
    // A delay the list does not offer (the document takes every second up to 7200) shows empty.
    return QString::fromStdU16String(
        ValueToText(Doc().GetIgnitionDelay(m_nScreenIndex), kDelayList));
}

}  // namespace pelion
