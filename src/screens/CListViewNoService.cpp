/*
 * Lays out a single list row that picks the no-service tone from the "tone" list.
 */
#include "screens/CListViewNoService.h"

namespace pelion {
namespace {

constexpr uint32_t kToneChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 9191),
    ListRow(1, 9192, SettingId::NoServiceTone, u"tone", kToneChoices, 11085),
};

// The stored values none and tone1 show under the texts 2502 and 2503.
constexpr ListValue kTone[] = {{u"none", 2502}, {u"tone1", 2503}};
constexpr ValueListDef kLists[] = {{u"tone", kTone}};

constexpr ScreenLayout kLayout{9190, 2, kRows, kLists, {}, {}};

}  // namespace

CListViewNoService::CListViewNoService(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
