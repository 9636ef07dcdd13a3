/*
 * Builds the transmit start-tone screen from a fixed layout: one row per call type (individual,
 * group, all and telephone), each choosing among the same nine tones.
 */
#include "screens/CListViewTxStartTone.h"

namespace pelion {
namespace {

constexpr uint32_t kToneChoices[] = {2502, 2511, 2512, 2513, 2514, 2515, 2516, 2517, 2518};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3201),
    ListRow(1, 3202, SettingId::TxStartIndiTone, u"default", kToneChoices, 10200),
    ListRow(2, 3203, SettingId::TxStartGroupTone, u"default", kToneChoices, 10201),
    ListRow(3, 3204, SettingId::TxStartAllTone, u"default", kToneChoices, 10202),
    ListRow(4, 3205, SettingId::TxStartTelTone, u"default", kToneChoices, 10203),
};

// Pairs each of the nine text ids with its stored value, "none" or "tone1" to "tone8".
constexpr ListValue kDefault[] = {
    {u"none", 2502},  {u"tone1", 2511}, {u"tone2", 2512}, {u"tone3", 2513}, {u"tone4", 2514},
    {u"tone5", 2515}, {u"tone6", 2516}, {u"tone7", 2517}, {u"tone8", 2518},
};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// 5 equals the number of entries in kRows.
constexpr ScreenLayout kLayout{3200, 5, kRows, kLists, {}, {}};

}  // namespace

CListViewTxStartTone::CListViewTxStartTone(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
