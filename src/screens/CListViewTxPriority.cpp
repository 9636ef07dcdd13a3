/*
 * Builds the priority-call screen from a fixed layout: a section heading and one off/on row whose
 * choices store "off" or "on" through the "default" list.
 */
#include "screens/CListViewTxPriority.h"

namespace pelion {
namespace {

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3301),
    ListRow(1, 3302, SettingId::PriCall, u"default", kOffOnChoices, 10300),
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{3300, 2, kRows, kLists, {}, {}};

}  // namespace

CListViewTxPriority::CListViewTxPriority(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
