/*
 * Checks the rules CloneSoftDoc applies when a setting is written, through typed setters such as
 * SetTac, the key-based SetValueByKey with FindValueByKey, and SetValue/GetValue by SettingId,
 * profile and element. A write returns 1 when accepted and 0 when rejected, an accepted text may
 * be stored normalised, and rejected writes leave both the value and the modified flag alone.
 * Further tests pin side effects between settings, the ID-list duplicate search and resets, and
 * OnNewDocument restoring every default and notifying observers. Each test builds its own
 * document, so each starts from the constructor defaults with the flag clear.
 */
#include "document/CloneSoftDoc.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/RecordingView.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

// One setter call by configuration key, with its expected verdict and stored value.
struct SetCase {
    std::u16string key;
    std::u16string text;
    int result;
    // Read only when result is 1; a rejected row is checked against the value held before the
    // call, so its stored text is left empty.
    std::u16string stored;
};

class DocumentSetterTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(DocumentSetterTest, SetterVerdictAndStoredValue) {
    const SetCase& c = GetParam();
    CloneSoftDoc doc;
    // Taken before the write so that a rejection can be shown to keep the old value; every key in
    // the table must be one the document finds.
    const std::u16string before = *doc.FindValueByKey(c.key);
    EXPECT_EQ(doc.SetValueByKey(c.key, c.text), c.result) << ToUtf8(c.key) << "=" << ToUtf8(c.text);
    EXPECT_EQ(*doc.FindValueByKey(c.key), c.result == 1 ? c.stored : before) << ToUtf8(c.key);
    // Only rejections are required to leave the flag clear; an accepted row may or may not mark
    // the document.
    if (c.result == 0) {
        EXPECT_FALSE(doc.IsModified());
    }
}

// Sixteen katakana at two bytes each: disp_name_01 rejects this text but accepts fifteen of them
// plus one ASCII letter, 31 bytes.
const std::u16string kFullWidth16(16, u'\u30a2');  // 32 bytes

// Rows on both sides of a limit pin its edge: tot_01 takes 0 and 11 but not 10 or 601,
// jitter_size_01 starts at 20, access_pass takes 16 characters but not 17, extio_addrtable_3_01
// takes 0 to 500 but no word. Rows whose stored text differs from the input show normalisation:
// zeros dropped from address octets, IDs padded to five digits, katakana readings stored
// half-width, and talk_back_time_phone_01 cut to its leading digits while talk_back_time_01 keeps
// the text as given.
const std::vector<SetCase> kSetCases = {
    // Network
    {u"ipaddr", u"192.168.000.010", 1, u"192.168.0.10"},
    {u"ipaddr", u"0.0.0.0", 0, u""},
    {u"ipaddr", u"255.255.255.255", 0, u""},
    {u"ipaddr", u"224.0.0.1", 0, u""},
    {u"ipaddr", u"", 0, u""},
    {u"subnet", u"255.255.255.255", 1, u"255.255.255.255"},
    {u"subnet", u"255.0.255.0", 0, u""},
    {u"subnet", u"0.0.0.0", 0, u""},
    {u"def_gw", u"", 1, u""},
    {u"dns2", u"010.1.1.1", 1, u"10.1.1.1"},
    // Calling and radio services
    {u"def_id_01", u"1", 1, u"00001"},
    {u"def_id_01", u"", 0, u""},
    {u"tot_01", u"0", 1, u"0"},
    {u"tot_01", u"11", 1, u"11"},
    {u"tot_01", u"10", 0, u""},
    {u"tot_01", u"601", 0, u""},
    {u"tot_01", u"", 0, u""},
    {u"sig_port_01", u"30001", 0, u""},
    {u"sig_port_01", u"0", 0, u""},
    {u"sig_port_01", u"65536", 0, u""},
    {u"serv_sub_port_01", u"40000", 1, u"40000"},
    {u"talk_back_time_01", u"5abc", 1, u"5abc"},
    {u"talk_back_time_phone_01", u"5abc", 1, u"5"},
    {u"status_filter_uid_01_01", u"7", 1, u"00007"},
    {u"status_filter_uid_01_200", u"", 1, u""},
    {u"voice_tos_01", u"ff", 1, u"ff"},
    {u"voice_tos_01", u"100", 0, u""},
    {u"tenant", u"10", 1, u"10"},
    {u"tenant", u"", 0, u""},
    {u"jitter_size_01", u"19", 0, u""},
    {u"jitter_size_01", u"20", 1, u"20"},
    {u"access_pass", std::u16string(16, u'9'), 1, std::u16string(16, u'9')},
    {u"access_pass", std::u16string(17, u'9'), 0, u""},
    // Audio, tones, emergency, display
    {u"vox_attack_time_01", u"52", 0, u""},
    {u"vox_attack_time_01", u"5", 1, u"5"},
    {u"vox_attack_time_01", u"2005", 0, u""},
    {u"vox_delay_01", u"0", 1, u"0"},
    {u"vox_delay_01", u"505", 0, u""},
    {u"msg_tone_cnt_01", u"continuous", 0, u""},
    {u"call_tel_tone_cnt_01", u"continuous", 1, u"continuous"},
    {u"emer_id_01", u"0", 1, u"00000"},
    {u"emer_id_01", u"60001", 0, u""},
    {u"disp_name_01", kFullWidth16, 0, u""},
    {u"disp_name_01", kFullWidth16.substr(1) + u"a", 1, kFullWidth16.substr(1) + u"a"},
    {u"rec_01", u"on", 0, u""},
    // ID list, messages, keys and external I/O
    {u"id_type_01_01", u"Group", 0, u""},
    {u"id_type_01_01", u"user_group", 1, u"user_group"},
    {u"number_01_01", u"123#*", 1, u"123#*"},
    {u"number_01_01", u"12-3", 0, u""},
    {u"yomi_01_01", u"\u30ab\u30bf\u30ab\u30ca", 1, u"\uff76\uff80\uff76\uff85"},
    {u"yomi_01_01", u"\u6f22", 0, u""},
    {u"name_01_500", std::u16string(32, u'a'), 1, std::u16string(32, u'a')},
    {u"name_01_500", std::u16string(17, u'\u30a2'), 0, u""},
    {u"id_list_top_01", u"501", 0, u""},
    {u"extio_port_10_io_01", u"in", 0, u""},
    {u"extio_port_15_io_01", u"in", 1, u"in"},
    {u"extio_port_24_active_01", u"low", 0, u""},
    {u"extio_port_24_io_01", u"out", 0, u""},
    {u"extio_addrtable_3_01", u"0", 1, u"0"},
    {u"extio_addrtable_3_01", u"500", 1, u"500"},
    {u"extio_addrtable_3_01", u"501", 0, u""},
    {u"extio_addrtable_3_01", u"none", 0, u""},
    {u"opt_tenkey_onetouch_id_type_ast_01", u"tel", 1, u"tel"},
    {u"opt_emer_01", u"emergency_silent", 1, u"emergency_silent"},
    {u"opt_exkey17_msg_idx_01", u"11", 0, u""},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, DocumentSetterTest, ::testing::ValuesIn(kSetCases));

TEST(CloneSoftDoc, ConstructionGivesDefaultsAndAClearFlag) {
    CloneSoftDoc doc;
    EXPECT_FALSE(doc.IsModified());
    // Both read-only flags are public fields that start set; OnNewDocument sets them again after a
    // caller clears them.
    EXPECT_TRUE(doc.networkReadOnly);
    EXPECT_TRUE(doc.remoteAccessReadOnly);
    EXPECT_EQ(doc.GetTac(0), u"on");
    EXPECT_EQ(doc.GetIpaddr(), u"192.168.0.1");
    // Entry 499 is the last of the ID list; its name defaults to the same five-digit text as an
    // ID.
    EXPECT_EQ(doc.GetName(0, 499), u"00001");
    EXPECT_EQ(doc.GetIdType(0, 0), u"");
    EXPECT_EQ(doc.GetExtioPortFunc(0, 19), u"in_eptt");
    EXPECT_EQ(doc.GetExtioPortActive(0, 24), u"high");
    EXPECT_EQ(doc.GetExtioAddrtable(0, 15), u"Null");
    EXPECT_EQ(doc.GetAdminPass(0), u"qorbe");
    EXPECT_EQ(doc.GetRecTarget(0), u"indi");
}

TEST(CloneSoftDoc, SetterContract) {
    CloneSoftDoc doc;
    // A null text is a programming error.
    EXPECT_THROW(doc.SetTac(0, static_cast<const char16_t*>(nullptr)), std::invalid_argument);
    // Unchanged: accepted without touching the flag.
    EXPECT_EQ(doc.SetTac(0, u"on"), 1);
    EXPECT_FALSE(doc.IsModified());
    // Rejected: value and flag unchanged.
    EXPECT_EQ(doc.SetTac(0, u"ON"), 0);
    EXPECT_EQ(doc.GetTac(0), u"on");
    EXPECT_FALSE(doc.IsModified());
    // A normalised form equal to the stored one still counts as a change.
    EXPECT_EQ(doc.SetDefId(0, u"1"), 1);
    EXPECT_EQ(doc.GetDefId(0), u"00001");
    EXPECT_TRUE(doc.IsModified());
    // Accepted.
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.SetTac(0, std::u16string(u"off")), 1);
    EXPECT_EQ(doc.GetTac(0), u"off");
    EXPECT_TRUE(doc.IsModified());
}

TEST(CloneSoftDoc, IndexesOutOfBoundsAreRejectedAndReadEmpty) {
    CloneSoftDoc doc;
    // Profile index 1 is rejected by every profile setting, whatever the text.
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = GetSettingDef(id);
        if (!def.IsProfile()) continue;
        // Slot 0 gives the setting's first element and its own default is a valid text, so only
        // the profile index is wrong; the read then gives an empty string.
        const int element = ElementIndexAt(def, 0);
        EXPECT_EQ(doc.SetValue(id, 1, element, ElementDefault(def, element)), 0) << def.key;
        EXPECT_EQ(doc.GetValue(id, 1, element), u"") << def.key;
    }
    // The ID list holds entries 0 to 499, so 500 and -1 fall outside it; each call below likewise
    // uses an index outside its setting's range, and none may mark the document.
    EXPECT_EQ(doc.SetName(0, 500, u"x"), 0);
    EXPECT_EQ(doc.SetName(0, -1, u"x"), 0);
    EXPECT_EQ(doc.SetIccid(2, u"x"), 0);
    EXPECT_EQ(doc.SetServPort(0, 2, u"30000"), 0);
    EXPECT_EQ(doc.SetStatusFilterUid(0, 200, u"1"), 0);
    EXPECT_EQ(doc.SetExtioPortIo(0, 11, u"out"), 0);
    EXPECT_EQ(doc.SetOptExkeyMsgIdx(0, 10, u"1"), 0);
    EXPECT_EQ(doc.GetStatusFilterUid(0, 200), u"");
    EXPECT_EQ(doc.GetAdminPass(1), u"");
    EXPECT_EQ(doc.SetValueByKey(u"no_such_key", u"1"), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(CloneSoftDoc, GpsNoticeDrivesGps) {
    CloneSoftDoc doc;
    // The notice also rewrites gps: 3 and 7 turn it on and 2 turns it off, while the rejected 8
    // leaves both as the accepted 7 set them.
    EXPECT_EQ(doc.SetGpsNotice(0, u"3"), 1);
    EXPECT_EQ(doc.GetGps(0), u"on");
    EXPECT_EQ(doc.SetGpsNotice(0, u"2"), 1);
    EXPECT_EQ(doc.GetGps(0), u"off");
    EXPECT_EQ(doc.SetGpsNotice(0, u"7"), 1);
    EXPECT_EQ(doc.SetGpsNotice(0, u"8"), 0);
    EXPECT_EQ(doc.GetGps(0), u"on");
    EXPECT_EQ(doc.GetGpsNotice(0), u"7");
}

TEST(CloneSoftDoc, IdListTopZeroShowsAllCallEvenWhenUnchanged) {
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetAllCallDisp(0, u"off"), 1);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.SetIdListTop(0, u"0"), 1);  // already "0"
    // Writing 0 turns all_call_disp back on although id_list_top itself did not change, and that
    // forced write does not mark the document.
    EXPECT_EQ(doc.GetAllCallDisp(0), u"on");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.SetAllCallDisp(0, u"off"), 1);
    // A nonzero top leaves all_call_disp as it was.
    EXPECT_EQ(doc.SetIdListTop(0, u"7"), 1);
    EXPECT_EQ(doc.GetAllCallDisp(0), u"off");
}

TEST(CloneSoftDoc, MsgTopAlwaysMarksModified) {
    CloneSoftDoc doc;
    // An accepted write marks the document; 11 is outside msg_top's accepted values and leaves the
    // flag clear.
    EXPECT_EQ(doc.SetMsgTop(0, u"1"), 1);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.SetMsgTop(0, u"11"), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(CloneSoftDoc, SetmodeResetBits) {
    struct BitCase {
        std::u16string stored;
        std::u16string bit0;
        std::u16string bit1;
    };
    // Stored as text and read as two bits: 0 to 3 give their binary digits, e.g. 2 reads as bit 0
    // clear and bit 1 set, while 4 and a non-number are accepted but read as both bits clear.
    for (const BitCase& c :
         {BitCase{u"0", u"0", u"0"}, BitCase{u"1", u"1", u"0"}, BitCase{u"2", u"0", u"1"},
          BitCase{u"3", u"1", u"1"}, BitCase{u"4", u"0", u"0"}, BitCase{u"x", u"0", u"0"}}) {
        CloneSoftDoc doc;
        ASSERT_EQ(doc.SetSetmodeReset(0, c.stored), 1);
        EXPECT_EQ(doc.GetSetmodeResetBit(0, 0), c.bit0) << ToUtf8(c.stored);
        EXPECT_EQ(doc.GetSetmodeResetBit(0, 1), c.bit1) << ToUtf8(c.stored);
    }
    CloneSoftDoc doc;
    // From the constructor default, setting bit 0 gives 3 and marks the document, so the default
    // read with bit 1 set and bit 0 clear.
    EXPECT_EQ(doc.SetSetmodeResetBit(0, 0, u"1"), 1);
    EXPECT_EQ(doc.GetSetmodeReset(0), u"3");
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.SetSetmodeResetBit(0, 0, u"1"), 1);  // no change
    EXPECT_FALSE(doc.IsModified());
    // Clearing bit 1 of 3 leaves 1.
    EXPECT_EQ(doc.SetSetmodeResetBit(0, 1, u"0"), 1);
    EXPECT_EQ(doc.GetSetmodeReset(0), u"1");
}

// Fills entry `entry` of the ID list.
void SetEntry(CloneSoftDoc& doc, int entry, const char16_t* type, const char16_t* id,
              const char16_t* number = u"") {
    // The ASSERTs return from this helper only; the calling test goes on after a failed set.
    ASSERT_EQ(doc.SetIdType(0, entry, type), 1);
    ASSERT_EQ(doc.SetId(0, entry, id), 1);
    ASSERT_EQ(doc.SetNumber(0, entry, number), 1);
}

TEST(CloneSoftDoc, FindDuplicateIdEntry) {
    struct Entry {
        const char16_t* type;
        const char16_t* id;
        const char16_t* number;
    };
    struct DuplicateCase {
        const char* what;
        std::vector<Entry> entries;  // from entry 0 on
        int expectedDuplicate;       // -1: none
    };
    // Rows show the duplicate rules: indi entries clash by ID, group and user_group share one ID
    // space, a tel entry clashes by its non-empty number and never by its ID, and a free entry
    // with an empty type is never compared. An indi and a group with the same ID do not clash.
    const DuplicateCase cases[] = {
        {"empty list", {}, -1},
        {"distinct", {{u"indi", u"1", u""}, {u"indi", u"2", u""}, {u"group", u"1", u""}}, -1},
        {"same indi", {{u"indi", u"5", u""}, {u"group", u"5", u""}, {u"indi", u"5", u""}}, 2},
        {"group and user group share", {{u"group", u"9", u""}, {u"user_group", u"9", u""}}, 1},
        {"tel by number", {{u"tel", u"1", u"123"}, {u"tel", u"2", u"123"}}, 1},
        {"tel without number", {{u"tel", u"1", u""}, {u"tel", u"1", u""}}, -1},
        {"tel id ignored", {{u"tel", u"1", u"1"}, {u"tel", u"1", u"2"}, {u"indi", u"1", u""}}, -1},
        {"free entries skipped", {{u"", u"1", u""}, {u"indi", u"1", u""}}, -1},
    };
    for (const DuplicateCase& c : cases) {
        CloneSoftDoc doc;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            SetEntry(doc, static_cast<int>(i), c.entries[i].type, c.entries[i].id,
                     c.entries[i].number);
        }
        int duplicate = -1;
        // Returns 1 with duplicate equal to -1 when nothing clashes, else 0 with duplicate set to
        // the later entry of the pair, e.g. 2 for same indi, where entries 0 and 2 both hold indi
        // 5.
        EXPECT_EQ(doc.FindDuplicateIdEntry(0, duplicate), c.expectedDuplicate < 0 ? 1 : 0)
            << c.what;
        EXPECT_EQ(duplicate, c.expectedDuplicate) << c.what;
    }
    // The last entry is reached too.
    CloneSoftDoc doc;
    SetEntry(doc, 0, u"indi", u"77");
    // Entries 0 and 499 clash, so the search reaches the far end of the list.
    SetEntry(doc, 499, u"indi", u"77");
    int duplicate = -1;
    EXPECT_EQ(doc.FindDuplicateIdEntry(0, duplicate), 0);
    EXPECT_EQ(duplicate, 499);
}

TEST(CloneSoftDoc, ResetsAndGroupEntries) {
    CloneSoftDoc doc;
    SetEntry(doc, 3, u"user_group", u"12");
    ASSERT_EQ(doc.SetName(0, 3, u"Depot"), 1);
    ASSERT_EQ(doc.SetYomi(0, 3, u"abc"), 1);
    SetEntry(doc, 4, u"tel", u"1", u"0123");
    // A user_group entry counts as a group entry; a tel entry does not.
    EXPECT_TRUE(doc.IsGroupEntry(3));
    EXPECT_FALSE(doc.IsGroupEntry(4));
    doc.SetModifiedFlag(false);

    // Resetting entry 3 restores its name, reading, type and ID to their defaults, leaves entry 4
    // alone and does not mark the document.
    doc.ResetIdEntry(0, 3);
    EXPECT_EQ(doc.GetName(0, 3), u"00001");
    EXPECT_EQ(doc.GetYomi(0, 3), u"");
    EXPECT_EQ(doc.GetIdType(0, 3), u"");
    EXPECT_EQ(doc.GetId(0, 3), u"00001");
    EXPECT_EQ(doc.GetIdType(0, 4), u"tel");
    EXPECT_FALSE(doc.IsModified());

    // ResetIdList clears every entry, numbers included, again without marking the document.
    doc.ResetIdList();
    EXPECT_EQ(doc.GetIdType(0, 4), u"");
    EXPECT_EQ(doc.GetNumber(0, 4), u"");
    EXPECT_FALSE(doc.IsModified());
}

TEST(CloneSoftDoc, NewDocumentRestoresDefaultsAndNotifiesViews) {
    CloneSoftDoc doc;
    test::RecordingView view;
    doc.AddObserver(&view);
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    ASSERT_EQ(doc.SetIpaddr(u"10.0.0.2"), 1);
    SetEntry(doc, 0, u"indi", u"3");
    doc.networkReadOnly = false;
    doc.remoteAccessReadOnly = false;
    // The title is the last part of the path; with no path it is Untitled.
    doc.SetPathName(u"/tmp/car1.ini");
    EXPECT_EQ(doc.GetTitle(), u"car1.ini");

    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), u"");
    EXPECT_EQ(doc.GetTitle(), u"Untitled");
    EXPECT_TRUE(doc.networkReadOnly);
    EXPECT_TRUE(doc.remoteAccessReadOnly);
    // An untouched document holds every default, so comparing each element of each setting checks
    // that OnNewDocument restores them all, not only the few changed above.
    CloneSoftDoc fresh;
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = GetSettingDef(id);
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            ASSERT_EQ(doc.GetValue(id, 0, element), fresh.GetValue(id, 0, element)) << def.key;
        }
    }
    // The setters above sent the view nothing; OnNewDocument sends exactly one update, with
    // HintDocumentReset.
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HintDocumentReset);

    WarningListHint warnings;
    warnings.lines.push_back(u"line");
    // The hint and object pointer reach each observer unchanged.
    doc.UpdateAllViews(HintConfigurationRead, &warnings);
    EXPECT_EQ(view.updates.back().hint, HintConfigurationRead);
    EXPECT_EQ(view.updates.back().object, &warnings);

    doc.RemoveObserver(&view);
    // Once removed, the view gets no update, so the count stays at two.
    doc.UpdateAllViews(HintDocumentReset);
    EXPECT_EQ(view.updates.size(), 2u);
}

}  // namespace
}  // namespace pelion
