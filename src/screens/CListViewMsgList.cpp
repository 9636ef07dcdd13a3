/*
 * Lays out the messages as a numbered list below a section row and a caption row, each text in
 * column 1 with its number in column 0. The whole screen comes from the layout, with no code of
 * its own.
 */
#include "screens/CListViewMsgList.h"

namespace pelion {
namespace {

constexpr int kCaptionRow = 1;
constexpr int kTextColumn = 1;

constexpr int kColumnWidths[] = {40, 350};
constexpr uint32_t kCaptions[] = {kEmptyTextId, 8802};

// 32 bytes: 32 ASCII characters or 16 others, as the radio stores them.
constexpr EditRules kTextRules{{}, 0, 32, false};

constexpr ScreenRow kRows[] = {SectionRow(0, 8801)};

constexpr ScreenRow kColumns[] = {
    InColumn(kTextColumn, EditRow(0, 0, SettingId::Msg, kTextRules, 11036)),
};

// Message i in grid row i + 2, numbered 1 to 10.
constexpr ListBlock kMessageRows{
    .firstRow = 2,
    .rowCount = kMessages,
    .elementsPerRow = 1,
    .columns = kColumns,
    .numberColumn = 0,
    .numberFormat = u"%u",
    .firstNumber = 1,
};

// Row 0 is the section and row 1 the captions, so the messages start at row 2; ten messages give
// 12 rows.
constexpr ScreenLayout kLayout{
    .titleId = 8800,
    .rowCount = 2 + kMessages,
    .rows = kRows,
    .columnWidths = kColumnWidths,
    .list = &kMessageRows,
    .captions = {kCaptionRow, kCaptions},
    .helpMode = HelpMode::ByRow,
};

}  // namespace

CListViewMsgList::CListViewMsgList(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
