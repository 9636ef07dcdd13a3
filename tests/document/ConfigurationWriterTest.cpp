/*
 * Tests CloneSoftDoc::WriteConfiguration, which fills a list of key=value lines from the document,
 * either for a file (toFile true) or for the radio. Small helpers split lines into keys and look
 * values up by exact key. The tests pin the default file's opening lines and the order of its
 * sections, and check that it covers every written setting once. Parameterised cases check single
 * rules: IDs zeroed for the radio, network lines left out, file info composed, plus the scrambled
 * access pass, ID-list filtering and removed line breaks. Each test builds its own document, so no
 * state passes between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "support/TestText.h"

namespace pelion {
namespace {

using test::Narrow;

// The list is seeded with a leftover line, so any writer that appends instead of replacing would
// show it in the results of every test using this helper.
std::vector<std::u16string> Write(const CloneSoftDoc& doc, bool toFile) {
    std::vector<std::u16string> lines = {u"left over"};
    doc.WriteConfiguration(lines, toFile);
    return lines;
}

// Text before the first '='. A line without one gives the whole line, because npos as the count
// takes the rest.
std::u16string KeyOf(const std::u16string& line) {
    return line.substr(0, line.find(u'='));
}

std::vector<std::u16string> Keys(const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> keys;
    for (const std::u16string& line : lines)
        keys.push_back(KeyOf(line));
    return keys;
}

// Finds the first line whose key equals key exactly. Only the first '=' splits, so the value may
// itself hold '='.
std::optional<std::u16string> ValueOf(const std::vector<std::u16string>& lines,
                                      std::u16string_view key) {
    for (const std::u16string& line : lines) {
        const size_t equals = line.find(u'=');
        // compare alone would also accept a line with no '=' whose whole text equals key, since
        // equals is then npos; the size check rejects that line.
        if (line.compare(0, equals, key) == 0 && equals == key.size()) {
            return line.substr(equals + 1);
        }
    }
    // No line carries this key; the tests use this to tell "left out" from "written empty".
    return std::nullopt;
}

// The first 21 lines of a fresh document's file, in order. The network lines lead the file even
// though, by default, they are left out of the radio output.
TEST(ConfigurationWriterTest, DefaultFileStartsWithNetworkAndCalling) {
    const std::vector<std::u16string> expected = {
        u"ipaddr=192.168.0.1",
        u"subnet=255.255.255.0",
        u"def_gw=",
        u"dns1=",
        u"dns2=",
        u"def_id_type_01=all",
        u"def_id_01=00001",
        u"def_id_list_talkgrp_01=0",
        u"cmdmic_id_type_01=indi",
        u"tac_01=on",
        u"tac_ok_tone_01=tone1",
        u"tac_ng_tone_01=tone1",
        u"tx_inhibit_01=off",
        u"standby_call_01=on",
        u"tx_start_indi_tone_01=tone1",
        u"tx_start_group_tone_01=tone1",
        u"tx_start_all_tone_01=tone1",
        u"tx_start_tel_tone_01=tone1",
        u"pri_call_01=off",
        u"mic_gain_01=0",
        u"auto_tx_micsel_01=btmic",
    };
    const CloneSoftDoc doc;
    const std::vector<std::u16string> lines = Write(doc, true);
    // Guards the indexing below: a shorter output stops the test instead of reading past the end.
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    }
}

// Stretches of keys that must follow each other directly, in this order through the default
// file; together they pin the seams between the sections and the shape of every table.
TEST(ConfigurationWriterTest, DefaultFileSectionsInOrder) {
    // Only the runs are pinned; keys between two runs are free, as long as each run starts no
    // earlier than the end of the one before.
    const std::vector<std::vector<std::u16string>> runs = {
        {u"msg_tone_01", u"msg_tone_cnt_01", u"jitter_size_01", u"emer_enabled_01",
         u"emer_mic_gain_01"},
        {u"emer_lw_ptt_delay_time_01", u"bluetooth_01"},
        {u"bt_nc_01", u"rec_01", u"rec_target_01", u"hanger_action_01", u"ignition_sw_01",
         u"ignition_delay_01", u"admin_pass_01", u"status_filter_01", u"status_filter_policy_01",
         u"sel_01", u"id_list_top_01", u"all_call_disp_01", u"msg_tx_01", u"msg_top_01",
         u"msg_01_01"},
        {u"msg_01_10", u"stat_tx_01", u"stat_01_01", u"sw_presence_01_01", u"stat_01_02"},
        {u"sw_presence_01_10", u"rmon_req_rx_01", u"rmon_id_sw_01", u"rmon_id_01",
         u"rmon_req_tx_01", u"rmon_time_01", u"opt_key_01", u"opt_key_onetouch_id_type_01",
         u"opt_key_onetouch_id_01", u"opt_key_onetouch_number_01", u"opt_key_msg_idx_01",
         u"opt_key2_01"},
        {u"opt_key2_msg_idx_01", u"opt_key3_01"},
        {u"opt_key3_msg_idx_01", u"opt_emer_01", u"opt_emer_onetouch_id_type_01",
         u"opt_emer_onetouch_id_01", u"opt_emer_onetouch_number_01", u"opt_emer_msg_idx_01",
         u"opt_key_disc_phone_01", u"opt_key_rx_mute_auto_rel_01", u"opt_key_rx_mute_auto_time_01",
         u"tenkey_search_idlist_01", u"tenkey_call_inhibit_01", u"opt_tenkey_01",
         u"opt_tenkey_onetouch_id_type_0_01", u"opt_tenkey_onetouch_id_0_01",
         u"opt_tenkey_onetouch_id_type_1_01"},
        {u"opt_tenkey_onetouch_id_9_01", u"opt_tenkey_onetouch_id_type_ast_01",
         u"opt_tenkey_onetouch_id_ast_01", u"opt_tenkey_onetouch_id_type_num_01",
         u"opt_tenkey_onetouch_id_num_01", u"radio_tone_gain_01", u"key_tone_01"},
        {u"backlight_mic_01", u"contrast_mic_01", u"extio_status_emer_horn_01",
         u"extio_status_emer_aux_01", u"extio_status_indi_horn_01", u"extio_status_indi_aux_01",
         u"extio_status_group_horn_01", u"extio_status_group_aux_01", u"extio_status_all_horn_01",
         u"extio_status_all_aux_01", u"extio_status_tel_horn_01", u"extio_status_tel_aux_01",
         u"extio_addrtable_0_01", u"extio_addrtable_1_01"},
        {u"extio_addrtable_9_01", u"extio_addrtable_10_01"},
        {u"extio_addrtable_15_01", u"extio_port_10_io_01", u"extio_port_10_active_01",
         u"extio_port_10_func_01", u"extio_port_15_io_01", u"extio_port_15_active_01",
         u"extio_port_15_func_01", u"opt_exkey15_onetouch_id_type_01",
         u"opt_exkey15_onetouch_id_01", u"opt_exkey15_onetouch_number_01",
         u"opt_exkey15_msg_idx_01", u"extio_port_17_io_01"},
        {u"opt_exkey24_msg_idx_01", u"extio_port_25_io_01"},
        {u"opt_exkey25_msg_idx_01", u"extio_opt_horn_out_timer_01", u"extio_opt_aux_out_timer_01",
         u"extio_serial_speed_01", u"extio_serial_mode_01", u"extio_eptt_micsel_01",
         u"audio_af_min_01", u"audio_af_max_01", u"access_pass", u"setmode_reset_01",
         u"cs_file_info_name"},
    };
    const CloneSoftDoc doc;
    const std::vector<std::u16string> keys = Keys(Write(doc, true));
    // Index just past the last matched run. A run found before it fails the order check but is
    // still compared key by key.
    size_t previousEnd = 0;
    for (const auto& run : runs) {
        // Takes the first occurrence of the run's first key; the coverage test checks that keys
        // are unique, so it is also the only one.
        const auto found = std::find(keys.begin(), keys.end(), run.front());
        ASSERT_NE(found, keys.end()) << Narrow(run.front());
        const auto start = static_cast<size_t>(found - keys.begin());
        EXPECT_GE(start, previousEnd) << Narrow(run.front()) << " comes too early";
        // Keeps the key-by-key comparison inside keys when a run starts too near the end.
        ASSERT_LE(start + run.size(), keys.size()) << Narrow(run.front());
        for (size_t i = 0; i < run.size(); ++i) {
            EXPECT_EQ(keys[start + i], run[i]) << "after " << Narrow(run.front());
        }
        previousEnd = start + run.size();
    }
    // The last run ends with cs_file_info_name, so reaching the end of keys means no line comes
    // after it.
    EXPECT_EQ(previousEnd, keys.size()) << "cs_file_info_name must be the last line";
}

// Every key written names a written setting, once; every element of a written setting is there
// unless a rule of the writer leaves it out by default (empty status filter IDs, free ID-list
// entries, ten-key numbers of slots that are not "tel").
TEST(ConfigurationWriterTest, DefaultFileCoversEveryWrittenSettingOnce) {
    const CloneSoftDoc doc;
    const std::vector<std::u16string> keys = Keys(Write(doc, true));
    std::set<std::u16string> seen;
    for (const std::u16string& key : keys) {
        EXPECT_TRUE(seen.insert(key).second) << Narrow(key) << " written twice";
        // Every written key must map back to a setting element; a key with no setting stops the
        // test.
        const auto element = FindSettingByKey(key);
        ASSERT_TRUE(element.has_value()) << Narrow(key);
        const SettingDef& def = GetSettingDef(element->id);
        // A key may be written only if its setting has the written or network flag; CsFileInfoName
        // is let through by name.
        EXPECT_TRUE(def.Has(kWritten) || def.Has(kNetwork) ||
                    element->id == SettingId::CsFileInfoName)
            << Narrow(key) << " is read only";
    }
    const std::set<SettingId> leftOutByDefault = {SettingId::StatusFilterUid,
                                                  SettingId::Name,
                                                  SettingId::Yomi,
                                                  SettingId::IdType,
                                                  SettingId::Id,
                                                  SettingId::Number,
                                                  SettingId::OptTenkeyOnetouchNumber};
    // Walks every setting definition in table order and requires each element of a written or
    // network setting exactly once, skipping only the settings left out by default.
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingDef& def = AllSettingDefs()[static_cast<size_t>(position)];
        if (!def.Has(kWritten) && !def.Has(kNetwork)) continue;
        if (leftOutByDefault.count(SettingIdAt(position)) != 0) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const std::u16string key = ElementKey(SettingIdAt(position), ElementIndexAt(def, slot));
            EXPECT_EQ(seen.count(key), 1u) << Narrow(key) << " missing";
        }
    }
}

// A list handed in with a stale line comes back starting with the first network line and holding
// no stale key, so the writer clears the list before filling it.
TEST(ConfigurationWriterTest, EmptiesTheListFirst) {
    const CloneSoftDoc doc;
    std::vector<std::u16string> lines = {u"stale=1"};
    doc.WriteConfiguration(lines, true);
    EXPECT_EQ(lines.front(), u"ipaddr=192.168.0.1");
    EXPECT_FALSE(ValueOf(lines, u"stale").has_value());
}

// setUp changes a fresh document before it is written; null leaves every default in place.
struct SubstitutionCase {
    const char* name;
    std::function<void(CloneSoftDoc&)> setUp;
    bool toFile;
    std::u16string key;
    std::optional<std::u16string> value;  // nullopt: no line with this key
};

void PrintTo(const SubstitutionCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterSubstitutionTest : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(WriterSubstitutionTest, LineAsExpected) {
    const SubstitutionCase& c = GetParam();
    CloneSoftDoc doc;
    // An empty std::function must not be called, hence the check.
    if (c.setUp) c.setUp(doc);
    EXPECT_EQ(ValueOf(Write(doc, c.toFile), c.key), c.value);
}

// A failed ASSERT inside a void helper returns from the helper only; the case then goes on to
// write the document.
void DefIdOfType(CloneSoftDoc& doc, const char16_t* type) {
    ASSERT_EQ(doc.SetDefIdType(0, type), 1);
    ASSERT_EQ(doc.SetDefId(0, u"123"), 1);
}

// Slot 1 is written under opt_key2_..., as the cases below show; its ID is already in five-digit
// form.
void OptKey2OfType(CloneSoftDoc& doc, const char16_t* type) {
    ASSERT_EQ(doc.SetOptKeyOnetouchIdType(0, 1, type), 1);
    ASSERT_EQ(doc.SetOptKeyOnetouchId(0, 1, u"00042"), 1);
}

// In the cases, slot 10 is written under the suffix ast, slot 11 under num, and slot 0 under its
// digit.
void TenKeySlot(CloneSoftDoc& doc, int slot, const char16_t* type) {
    ASSERT_EQ(doc.SetOptTenkeyOnetouchIdType(0, slot, type), 1);
    ASSERT_EQ(doc.SetOptTenkeyOnetouchId(0, slot, u"00077"), 1);
    ASSERT_EQ(doc.SetOptTenkeyOnetouchNumber(0, slot, u"0123"), 1);
}

// The stored name is stale on purpose: the file line must be composed from the call ID and the
// display name instead.
void CallIdentity(CloneSoftDoc& doc) {
    ASSERT_EQ(doc.SetCallId(u"123"), 1);
    ASSERT_EQ(doc.SetDispName(0, u"Car 1"), 1);
    ASSERT_EQ(doc.SetCsFileInfoName(u"stale"), 1);
}

// DefId: while the type is all, the radio gets 0 but the file keeps 00123; with indi the radio
// gets the stored ID too. StatusFilterIdWrittenWhenNotZero: index 199 is written under _200, with
// 7 padded to 00007. TenKeyAllIdNotZeroed: unlike the default and option keys, a ten-key slot of
// type all keeps its ID. FileInfoComposedForFile: call ID 123 padded to 00123, then " : " and the
// display name.
INSTANTIATE_TEST_SUITE_P(
    Rules, WriterSubstitutionTest,
    ::testing::Values(
        SubstitutionCase{"DefIdZeroToRadioWhileAll",
                         [](CloneSoftDoc& d) { DefIdOfType(d, u"all"); }, false, u"def_id_01",
                         u"0"},
        SubstitutionCase{"DefIdStoredToFileWhileAll",
                         [](CloneSoftDoc& d) { DefIdOfType(d, u"all"); }, true, u"def_id_01",
                         u"00123"},
        SubstitutionCase{"DefIdStoredToRadioWhileIndi",
                         [](CloneSoftDoc& d) { DefIdOfType(d, u"indi"); }, false, u"def_id_01",
                         u"00123"},
        SubstitutionCase{"OptionKeyIdZeroToRadioWhileAll",
                         [](CloneSoftDoc& d) { OptKey2OfType(d, u"all"); }, false,
                         u"opt_key2_onetouch_id_01", u"0"},
        SubstitutionCase{"OptionKeyIdStoredToFileWhileAll",
                         [](CloneSoftDoc& d) { OptKey2OfType(d, u"all"); }, true,
                         u"opt_key2_onetouch_id_01", u"00042"},
        SubstitutionCase{"OptionKeyIdStoredToRadioWhileGroup",
                         [](CloneSoftDoc& d) { OptKey2OfType(d, u"group"); }, false,
                         u"opt_key2_onetouch_id_01", u"00042"},
        SubstitutionCase{"OtherOptionKeySlotKeepsItsOwnType",
                         [](CloneSoftDoc& d) {
                             OptKey2OfType(d, u"group");
                             // Slot 2 (opt_emer) gets an ID but keeps its default type, and its ID
                             // is still sent as 0: the zeroing follows each slot's own type, not
                             // slot 1's group.
                             ASSERT_EQ(d.SetOptKeyOnetouchId(0, 2, u"00005"), 1);
                         },
                         false, u"opt_emer_onetouch_id_01", u"0"},
        SubstitutionCase{"NetworkLeftOutToRadioWhileReadOnly", nullptr, false, u"ipaddr",
                         std::nullopt},
        SubstitutionCase{"NetworkToRadioWhenWritable",
                         [](CloneSoftDoc& d) { d.networkReadOnly = false; }, false, u"dns2", u""},
        SubstitutionCase{"NetworkAlwaysToFile", nullptr, true, u"ipaddr", u"192.168.0.1"},
        SubstitutionCase{"StatusFilterIdWrittenWhenNotZero",
                         [](CloneSoftDoc& d) { ASSERT_EQ(d.SetStatusFilterUid(0, 199, u"7"), 1); },
                         false, u"status_filter_uid_01_200", u"00007"},
        SubstitutionCase{"StatusFilterIdLeftOutWhenEmpty", nullptr, true,
                         u"status_filter_uid_01_01", std::nullopt},
        SubstitutionCase{"TenKeyTelWritesNumber",
                         [](CloneSoftDoc& d) { TenKeySlot(d, 10, u"tel"); }, true,
                         u"opt_tenkey_onetouch_number_ast_01", u"0123"},
        SubstitutionCase{"TenKeyTelLeavesOutId", [](CloneSoftDoc& d) { TenKeySlot(d, 10, u"tel"); },
                         true, u"opt_tenkey_onetouch_id_ast_01", std::nullopt},
        SubstitutionCase{"TenKeyIndiWritesId", [](CloneSoftDoc& d) { TenKeySlot(d, 11, u"indi"); },
                         false, u"opt_tenkey_onetouch_id_num_01", u"00077"},
        SubstitutionCase{"TenKeyIndiLeavesOutNumber",
                         [](CloneSoftDoc& d) { TenKeySlot(d, 11, u"indi"); }, false,
                         u"opt_tenkey_onetouch_number_num_01", std::nullopt},
        SubstitutionCase{"TenKeyAllIdNotZeroed", [](CloneSoftDoc& d) { TenKeySlot(d, 0, u"all"); },
                         false, u"opt_tenkey_onetouch_id_0_01", u"00077"},
        SubstitutionCase{"PortTenHasNoOneTouchFields", nullptr, true,
                         u"opt_exkey10_onetouch_id_type_01", std::nullopt},
        SubstitutionCase{"AccessPassPlainToRadio",
                         [](CloneSoftDoc& d) { ASSERT_EQ(d.SetAccessPass(u"1234"), 1); }, false,
                         u"access_pass", u"1234"},
        SubstitutionCase{"FileInfoComposedForFile", CallIdentity, true, u"cs_file_info_name",
                         u"00123 : Car 1"},
        SubstitutionCase{"FileInfoNotToRadio", CallIdentity, false, u"cs_file_info_name",
                         std::nullopt},
        SubstitutionCase{"RecordingAlwaysOff", nullptr, false, u"rec_01", u"off"},
        SubstitutionCase{"ReadOnlyNeverWritten",
                         [](CloneSoftDoc& d) { ASSERT_EQ(d.SetTot(0, u"11"), 1); }, true, u"tot_01",
                         std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Two writes of the same pass give different texts of the fixed scrambled length, and both
// unscramble to 1234, so the scrambling differs from write to write.
TEST(ConfigurationWriterTest, AccessPassScrambledInFiles) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetAccessPass(u"1234"), 1);
    const std::optional<std::u16string> first = ValueOf(Write(doc, true), u"access_pass");
    const std::optional<std::u16string> second = ValueOf(Write(doc, true), u"access_pass");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(first->size(), kScrambledAccessPassLength);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(UnscrambleAccessPass(*first), u"1234");
    EXPECT_EQ(UnscrambleAccessPass(*second), u"1234");
}

// Entries of the ID list that are in use, and whether each reaches a file and the radio.
struct IdEntry {
    // 0-based entry; the key carries entry + 1, so index 10 is the free name_01_11 checked at the
    // end of the test.
    int entry;
    const char16_t* type;
    const char16_t* id;
    const char16_t* number;
    bool inFile;
    bool toRadio;
};

TEST(ConfigurationWriterTest, IdListSkipsFreeEntriesAndRadioDuplicates) {
    const std::vector<IdEntry> entries = {
        {0, u"indi", u"12", u"", true, true},
        {1, u"indi", u"12", u"", true, false},  // same indi ID as entry 0
        {2, u"indi", u"13", u"", true, true},
        {3, u"group", u"3", u"", true, true},
        {4, u"user_group", u"3", u"", true, false},  // groups share one name space
        {5, u"tel", u"1", u"", true, false},         // tel without number
        {6, u"tel", u"1", u"", true, false},         // a second one is no duplicate, still out
        {7, u"tel", u"2", u"0123", true, true},
        {8, u"tel", u"3", u"0123", true, false},  // same number as entry 7
        {9, u"indi", u"3", u"", true, true},      // indi 3 differs from group 3
        {499, u"group", u"12", u"", true, true},  // group 12 differs from indi 12
    };
    // Each entry gets a type, an ID and a number, and every setter must accept them; an empty
    // number is accepted too.
    CloneSoftDoc doc;
    for (const IdEntry& e : entries) {
        ASSERT_EQ(doc.SetIdType(0, e.entry, e.type), 1);
        ASSERT_EQ(doc.SetId(0, e.entry, e.id), 1);
        ASSERT_EQ(doc.SetNumber(0, e.entry, e.number), 1);
    }
    const std::vector<std::u16string> file = Write(doc, true);
    const std::vector<std::u16string> radio = Write(doc, false);
    // The file keeps every entry in use; only the radio output drops entries, by the rules noted
    // beside each one above.
    for (const IdEntry& e : entries) {
        const std::u16string key = ElementKey(SettingId::IdType, e.entry);
        EXPECT_EQ(ValueOf(file, key).has_value(), e.inFile) << "entry " << e.entry;
        EXPECT_EQ(ValueOf(radio, key).has_value(), e.toRadio) << "entry " << e.entry;
    }
    // Free entries are in neither.
    EXPECT_FALSE(ValueOf(file, u"name_01_11").has_value());
    EXPECT_FALSE(ValueOf(radio, u"name_01_11").has_value());
}

// Index 122 is written under number 123, with ID 500 padded to 00500, and its five lines sit
// directly between all_call_disp_01 and msg_tx_01.
TEST(ConfigurationWriterTest, IdEntryGivesFiveLinesUnderItsOwnNumber) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetName(0, 122, u"Base"), 1);
    ASSERT_EQ(doc.SetYomi(0, 122, u"base"), 1);
    ASSERT_EQ(doc.SetIdType(0, 122, u"indi"), 1);
    ASSERT_EQ(doc.SetId(0, 122, u"500"), 1);
    ASSERT_EQ(doc.SetNumber(0, 122, u"99#"), 1);
    const std::vector<std::u16string> lines = Write(doc, true);
    const auto top = std::find(lines.begin(), lines.end(), u"all_call_disp_01=on");
    ASSERT_NE(top, lines.end());
    const std::vector<std::u16string> expected = {u"name_01_123=Base",    u"yomi_01_123=base",
                                                  u"id_type_01_123=indi", u"id_01_123=00500",
                                                  u"number_01_123=99#",   u"msg_tx_01=off"};
    // At least expected.size() + 1 lines from top to the end, so the slice below stays inside
    // lines.
    ASSERT_GE(lines.end() - top, static_cast<long>(expected.size() + 1));
    EXPECT_EQ(std::vector<std::u16string>(top + 1, top + 1 + static_cast<long>(expected.size())),
              expected);
}

// A value holding CR or LF would otherwise start a line of its own ("admin_pass_01=x" CR LF
// "tac_01=off" would switch a setting on reading).
TEST(ConfigurationWriterTest, LineBreaksNeverSplitALine) {
    CloneSoftDoc doc;
    doc.networkReadOnly = false;
    ASSERT_EQ(doc.SetAdminPass(0, u"pass\r\ntac_01=off"), 1);
    ASSERT_EQ(doc.SetEmerNumber(0, u"1\n2"), 1);
    // A leading CR before on is removed, so the value written is on.
    ASSERT_EQ(doc.SetBluetooth(0, u"\ron"), 1);
    ASSERT_EQ(doc.SetMsg(0, 0, u"a\r\nb"), 1);
    ASSERT_EQ(doc.SetAccessPass(u"12\r\n34"), 1);
    ASSERT_EQ(doc.SetDispName(0, u"Car\n1"), 1);
    for (const bool toFile : {true, false}) {
        SCOPED_TRACE(toFile ? "file" : "radio");
        const std::vector<std::u16string> lines = Write(doc, toFile);
        for (const std::u16string& line : lines) {
            EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string::npos) << Narrow(line);
        }
        EXPECT_EQ(ValueOf(lines, u"admin_pass_01"), u"passtac_01=off");
        EXPECT_EQ(ValueOf(lines, u"emer_number_01"), u"12");
        EXPECT_EQ(ValueOf(lines, u"bluetooth_01"), u"on");
        EXPECT_EQ(ValueOf(lines, u"msg_01_01"), u"ab");
        // tac_01 keeps its default: the text put into the admin pass never became a line of its
        // own.
        EXPECT_EQ(ValueOf(lines, u"tac_01"), u"on");
        if (toFile) {
            // The call ID was never set, so the composed name starts empty, and the line feed in
            // the display name is gone: " : Car1".
            EXPECT_EQ(ValueOf(lines, u"cs_file_info_name"), u" : Car1");
        } else {
            // The radio gets the pass in plain text with the line break removed; the file holds it
            // scrambled, so it is not compared there.
            EXPECT_EQ(ValueOf(lines, u"access_pass"), u"1234");
        }
    }
}

}  // namespace
}  // namespace pelion
