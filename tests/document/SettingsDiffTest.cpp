// DiffSettings: which elements are compared when a side is a radio read, and what differs.
#include "document/SettingsDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

using Edit = void (*)(CloneSoftDoc&);

struct DiffCase {
    const char* name;
    Edit editA;  // the document (a written file)
    Edit editB;  // the other document, or what a radio read gave
    SettingsDiffOptions options;
    std::vector<std::string> differing;  // keys, in order
    std::string skipped;                 // a key that must be among the skipped ones, or ""
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr SettingsDiffOptions kFiles{};
constexpr SettingsDiffOptions kRadio{DiffSource::Document, DiffSource::Radio, false};
constexpr SettingsDiffOptions kVerify{DiffSource::Document, DiffSource::Radio, true};

void Nothing(CloneSoftDoc&) {}
void TacOff(CloneSoftDoc& doc) {
    doc.SetTac(0, u"off");
}
void DefIdForAll(CloneSoftDoc& doc) {
    doc.SetDefIdType(0, u"all");
    doc.SetDefId(0, u"123");
}
// A telephone entry without a number is not sent to a radio.
void TelEntryWithoutNumber(CloneSoftDoc& doc) {
    doc.SetIdType(0, 2, u"tel");
    doc.SetName(0, 2, u"東京");
}
void GroupEntry(CloneSoftDoc& doc) {
    doc.SetIdType(0, 4, u"group");
    doc.SetId(0, 4, u"7");
}
void OtherAddress(CloneSoftDoc& doc) {
    doc.SetIpaddr(u"10.0.0.1");
}
void JapaneseName(CloneSoftDoc& doc) {
    doc.SetDispName(0, u"第一班");
}

class SettingsDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(SettingsDiffTest, ComparesWhatBothSidesHold) {
    const DiffCase& c = GetParam();
    CloneSoftDoc a;
    CloneSoftDoc b;
    c.editA(a);
    c.editB(b);
    const SettingsDiff diff = DiffSettings(a, b, c.options);
    std::vector<std::string> keys;
    for (const SettingDifference& d : diff.differences) {
        keys.push_back(ToUtf8(d.key));
        EXPECT_NE(d.valueA, d.valueB) << ToUtf8(d.key);
        EXPECT_EQ(d.valueA, *a.FindValueByKey(d.key));
        EXPECT_EQ(d.valueB, *b.FindValueByKey(d.key));
    }
    EXPECT_EQ(keys, c.differing);
    EXPECT_EQ(diff.Equal(), c.differing.empty());
    if (!c.skipped.empty()) {
        EXPECT_NE(std::find(diff.skipped.begin(), diff.skipped.end(), FromUtf8(c.skipped)),
                  diff.skipped.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDiffTest,
    ::testing::Values(
        DiffCase{"Equal", Nothing, Nothing, kFiles, {}, ""},
        DiffCase{"RadioKeptTheOldValue", TacOff, Nothing, kVerify, {"tac_01"}, ""},
        DiffCase{"JapaneseValue", JapaneseName, Nothing, kFiles, {"disp_name_01"}, ""},
        DiffCase{"FilesCompareTheIdForAll", DefIdForAll, Nothing, kFiles, {"def_id_01"}, ""},
        // The radio is sent "0" for it and cannot give it back.
        DiffCase{"RadioSkipsTheIdForAll", DefIdForAll, Nothing, kRadio, {}, "def_id_01"},
        DiffCase{"FilesCompareAnEntryNotSent",
                 TelEntryWithoutNumber,
                 Nothing,
                 kFiles,
                 {"name_01_03", "id_type_01_03"},
                 ""},
        DiffCase{
            "VerifySkipsAnEntryNotSent", TelEntryWithoutNumber, Nothing, kVerify, {}, "name_01_03"},
        // An entry the radio holds and the file does not: a real difference.
        DiffCase{"RadioHoldsAnEntryTheFileHasNot",
                 Nothing,
                 GroupEntry,
                 kRadio,
                 {"id_type_01_05", "id_01_05"},
                 ""},
        // A radio holds network settings whether or not a write sends them.
        DiffCase{"RadioNetworkCompared", OtherAddress, Nothing, kRadio, {"ipaddr"}, ""},
        DiffCase{"VerifyLeavesOutNetworkNotSent", OtherAddress, Nothing, kVerify, {}, ""},
        DiffCase{"RadioSkipsSettingsNotReadBack", Nothing, Nothing, kRadio, {}, "rec_01"}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(SettingLabelTest, ScreenLabelOrKey) {
    EXPECT_EQ(SettingLabelId(SettingId::Tac), 3102u);
    EXPECT_EQ(SettingLabel(SettingId::Name, 2), u"name_01_03");
}

}  // namespace
}  // namespace pelion
