/*
 * Builds the hanger screen from a constant layout: a section row and one on/off drop-down row
 * whose texts map to the stored values "on" and "off".
 */
#include "screens/CListViewFunctionHanger.h"

namespace pelion {
namespace {

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8634),
    ListRow(1, 8635, SettingId::HangerAction, u"default", kOffOnChoices, 10410),
};

constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

constexpr ScreenLayout kLayout{8633, 2, kRows, kLists, {}, {}};

}  // namespace

CListViewFunctionHanger::CListViewFunctionHanger(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
