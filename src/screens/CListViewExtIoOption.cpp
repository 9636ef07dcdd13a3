/*
 * Builds the external I/O option screen entirely from a constant layout: three sections that hold
 * the horn and AUX output timers, the serial speed and mode, and the external PTT microphone.
 * Numeric settings are offered as number lists, and the others through two value lists.
 */
#include "screens/CListViewExtIoOption.h"

namespace pelion {
namespace {

constexpr uint32_t kSerialModeChoices[] = {2502, 9854};
constexpr uint32_t kMicChoices[] = {9862, 9863, 9864};

constexpr std::u16string_view kSerialModeList = u"SECTION_COMBOBOX_SERIAL_MODE";
constexpr std::u16string_view kMicList = u"SECTION_COMBOBOX_EPTT_MIC_SEL";

// The number lists read as first, last, step and format: 0 to 255 in steps of 1 gives 256 timer
// choices, and 9600 to 19200 in steps of 9600 gives exactly two speeds.
constexpr ScreenRow kRows[] = {
    SectionRow(0, 9841),
    NumberListRow(1, 9842, SettingId::ExtioOptHornOutTimer, {0, 255, 1, u"%u"}, 11450),
    NumberListRow(2, 9843, SettingId::ExtioOptAuxOutTimer, {0, 255, 1, u"%u"}, 11451),
    SectionRow(3, 9850),
    // The two speeds are offered as they are stored: "9600" and "19200".
    NumberListRow(4, 9851, SettingId::ExtioSerialSpeed, {9600, 19200, 9600, u"%u"}, 11452),
    ListRow(5, 9852, SettingId::ExtioSerialMode, kSerialModeList, kSerialModeChoices, 11453),
    SectionRow(6, 9860),
    ListRow(7, 9861, SettingId::ExtioEpttMicsel, kMicList, kMicChoices, 11454),
};

constexpr ListValue kSerialModes[] = {{u"off", 2502}, {u"pccmd_v2", 9854}};
constexpr ListValue kMics[] = {{u"frontmic", 9862}, {u"extport", 9863}, {u"btmic", 9864}};
constexpr ValueListDef kLists[] = {{kSerialModeList, kSerialModes}, {kMicList, kMics}};

// 8 grid rows, numbered 0 to 7 in kRows.
constexpr ScreenLayout kLayout{9840, 8, kRows, kLists, {}, {}};

}  // namespace

CListViewExtIoOption::CListViewExtIoOption(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

}  // namespace pelion
