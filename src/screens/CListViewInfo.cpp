#include "screens/CListViewInfo.h"

namespace pelion {
namespace {

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3001),
    // Editable only so that the number can be selected and copied from its read-only editor.
    ValueRow(1, 3002, SettingId::Iccid, EditorKind::ReadOnlyEdit, 10000),
    SectionRow(2, 3010),
    ValueRow(3, 3015, SettingId::CallId, EditorKind::None, 10014, false),
};

// The radio's own values are not profile settings.
constexpr ScreenLayout kLayout{
    .titleId = 3000, .rowCount = 4, .rows = kRows, .screenIndex = kNoProfileIndex};

}  // namespace

CListViewInfo::CListViewInfo(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
