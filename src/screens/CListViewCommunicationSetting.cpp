/*
 * Builds the half or full duplex screen entirely from a constant layout: a section row and one
 * list row whose stored values "half" and "full" map to the two choice texts through the "default"
 * value list.
 */
#include "screens/CListViewCommunicationSetting.h"

namespace pelion {
namespace {

constexpr uint32_t kModeChoices[] = {9161, 9160};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 9151),
    ListRow(1, 9152, SettingId::Mode, u"default", kModeChoices, 11080),
};

constexpr ListValue kDefault[] = {{u"half", 9161}, {u"full", 9160}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{9150, 2, kRows, kLists, {}, {}};

}  // namespace

CListViewCommunicationSetting::CListViewCommunicationSetting(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
