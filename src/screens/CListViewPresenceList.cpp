#include "screens/CListViewPresenceList.h"

namespace pelion {
namespace {

constexpr int kCaptionRow = 1;
constexpr int kSwitchColumn = 1;
constexpr int kTextColumn = 2;

constexpr int kColumnWidths[] = {40, 70, 350};
constexpr uint32_t kCaptions[] = {kEmptyTextId, 8903, 8902};

constexpr uint32_t kOffOnChoices[] = {2502, 2503};
// 32 bytes: 32 ASCII characters or 16 others, as the radio stores them.
constexpr EditRules kTextRules{{}, 0, 32, false};

constexpr ScreenRow kRows[] = {SectionRow(0, 8901)};

// Both cells of a row share the status text's help page.
constexpr ScreenRow kColumns[] = {
    InColumn(kSwitchColumn, ListRow(0, 0, SettingId::SwPresence, u"default", kOffOnChoices, 11038)),
    InColumn(kTextColumn, EditRow(0, 0, SettingId::Stat, kTextRules, 11038)),
};

// Status text i in grid row i + 2, numbered 1 to 10.
constexpr ListBlock kStatusRows{
    .firstRow = 2,
    .rowCount = kStatusTexts,
    .elementsPerRow = 1,
    .columns = kColumns,
    .numberColumn = 0,
    .numberFormat = u"%u",
    .firstNumber = 1,
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{
    .titleId = 8900,
    .rowCount = 2 + kStatusTexts,
    .rows = kRows,
    .lists = kLists,
    .columnWidths = kColumnWidths,
    .list = &kStatusRows,
    .captions = {kCaptionRow, kCaptions},
    .helpMode = HelpMode::ByRow,
};

}  // namespace

CListViewPresenceList::CListViewPresenceList(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
