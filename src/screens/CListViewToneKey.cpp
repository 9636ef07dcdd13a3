/*
 * Builds the key-tone screen from a constant layout and makes the gain row editable only while the
 * stored key tone is not "none". This is the same dependency that kRules declares between the gain
 * row and the tone row.
 */
#include "screens/CListViewToneKey.h"

#include "document/CloneSoftDoc.h"

namespace pelion {
namespace {

constexpr int kToneRow = 1;
constexpr int kGainRow = 2;

constexpr uint32_t kToneChoices[] = {2502, 2503};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 9101),
    ListRow(kToneRow, 9102, SettingId::KeyTone, u"default", kToneChoices, 11049),
    NumberListRow(kGainRow, 9103, SettingId::KeyToneGain, {0, 32, 1, u"%u"}, 11050),
};

// The Off and On choices store "none" and "tone1"; IsRowAvailable tests for the stored "none".
constexpr ListValue kDefault[] = {{u"none", 2502}, {u"tone1", 2503}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}};

// The volume of a key tone that is off does not matter.
constexpr RowRule kRules[] = {{kGainRow, kToneRow}};

constexpr ScreenLayout kLayout{9100, 3, kRows, kLists, kRules, {}};

}  // namespace

CListViewToneKey::CListViewToneKey(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewToneKey::IsRowAvailable(int row) const {
    if (row == kGainRow) return Doc().GetKeyTone(m_nScreenIndex) != u"none";
    return true;
}

}  // namespace pelion
