/*
 * Builds the talk-permission screen from a fixed layout. The check itself stores "off" or "on",
 * and its OK and NG tone rows offer the same two choices through the "TONE_COMBOBOX" list.
 */
#include "screens/CListViewTxTac.h"

namespace pelion {
namespace {

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3101),
    ListRow(1, 3102, SettingId::Tac, u"default", kOffOnChoices, 10100),
    ListRow(2, 3103, SettingId::TacOkTone, u"TONE_COMBOBOX", kOffOnChoices, 10101),
    ListRow(3, 3104, SettingId::TacNgTone, u"TONE_COMBOBOX", kOffOnChoices, 10102),
};

// Both lists show the same two texts; the tones store "none" and "tone1".
constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ListValue kTone[] = {{u"none", 2502}, {u"tone1", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}, {u"TONE_COMBOBOX", kTone}};

// 4 equals the number of entries in kRows.
constexpr ScreenLayout kLayout{3100, 4, kRows, kLists, {}, {}};

}  // namespace

CListViewTxTac::CListViewTxTac(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
