/*
 * Builds the transmit-operation screen from a fixed layout: a section heading and two off/on rows,
 * transmit inhibit and standby call, that store "off" or "on".
 */
#include "screens/CListViewTxOp.h"

namespace pelion {
namespace {

constexpr uint32_t kOffOnChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 3151),
    ListRow(1, 3155, SettingId::TxInhibit, u"default", kOffOnChoices, 10150),
    ListRow(2, 3157, SettingId::StandbyCall, u"default", kOffOnChoices, 10152),
};

constexpr ListValue kDefault[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// 3 equals the number of entries in kRows.
constexpr ScreenLayout kLayout{3150, 3, kRows, kLists, {}, {}};

}  // namespace

CListViewTxOp::CListViewTxOp(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
