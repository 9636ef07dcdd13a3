/*
 * Builds the presence screen in the constructor from one constant layout: a section row and an
 * off/on list row for the StatTx setting.
 */
#include "screens/CListViewPresenceSetting.h"

namespace pelion {
namespace {

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8851),
    ListRow(1, 8852, SettingId::StatTx, u"default", kOffOnChoices, 11037),
};

// Pairs each stored value with the choice text its row offers.
constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{8850, 2, kRows, kLists, {}, {}};

}  // namespace

CListViewPresenceSetting::CListViewPresenceSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
