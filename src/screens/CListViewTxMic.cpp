/*
 * Builds the microphone and VOX screen from a fixed layout: microphone gain, automatic transmit
 * microphone, earphone VOX, noise and echo settings, and the three VOX times with the VOX
 * threshold.
 */
#include "screens/CListViewTxMic.h"

namespace pelion {
namespace {

constexpr uint32_t kMicChoices[] = {9862, 9863, 9864};
constexpr uint32_t kVoxChoices[] = {2502, 2573};
constexpr uint32_t kOffOnChoices[] = {2502, 2503};

// The catalogue accepts multiples of 5 only; the edits limit the length, the setter the rest.
constexpr EditRules kFourDigits{kDigits, 4, 0, true};
constexpr EditRules kThreeDigits{kDigits, 3, 0, true};

// The gain row's range runs below zero, so it formats with %d where the other number rows use %u.
constexpr ScreenRow kRows[] = {
    SectionRow(0, 3351),
    NumberListRow(1, 3352, SettingId::MicGain, {-12, 12, 3, u"%d"}, 10350),
    SectionRow(2, 3357),
    ListRow(3, 3358, SettingId::AutoTxMicsel, u"default", kMicChoices, 10003),
    SectionRow(4, 3370),
    ListRow(5, 3355, SettingId::EarVox, u"vox", kVoxChoices, 10355),
    SectionRow(6, 3376),
    ListRow(7, 3356, SettingId::EarNc, u"default", kOffOnChoices, 10351),
    ListRow(8, 3374, SettingId::EarEc, u"default", kOffOnChoices, 10352),
    SectionRow(9, 3379),
    EditRow(10, 3380, SettingId::VoxAttackTime, kFourDigits, 10356, RejectWith(3390)),
    EditRow(11, 3381, SettingId::VoxReleaseTime, kFourDigits, 10357, RejectWith(3391)),
    EditRow(12, 3382, SettingId::VoxDelay, kThreeDigits, 10358, RejectWith(3392)),
    NumberListRow(13, 3383, SettingId::VoxThresh, {0, 100, 1, u"%u"}, 10359),
};

// One "default" list serves the microphone row and both off/on rows; each row's choice array picks
// which of these entries it offers.
constexpr ListValue kDefault[] = {
    {u"off", 2502}, {u"on", 2503}, {u"frontmic", 9862}, {u"extport", 9863}, {u"btmic", 9864},
};
constexpr ListValue kVox[] = {{u"off", 2502}, {u"bluetooth", 2573}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}, {u"vox", kVox}};

// 14 equals the number of entries in kRows.
constexpr ScreenLayout kLayout{3350, 14, kRows, kLists, {}, {}};

}  // namespace

CListViewTxMic::CListViewTxMic(CloneSoftDoc& doc, QWidget* parent) : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
