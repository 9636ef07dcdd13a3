/*
 * Checks that the setting catalogue's tables agree with one another and with the keys of the
 * configuration text. Every setting is visited by position and every element by slot, so a key
 * must come from ElementKey, be unique across the whole catalogue and lead back to the same
 * setting and element through FindSettingByKey. A fixed list of real keys is checked in both
 * directions, and near-miss spellings must fail. Further tests require that accessor names are the
 * upper-camel form of the keys, that defaults pass their own rules, and that each definition
 * carries exactly one of three flags.
 */
#include "document/SettingCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/Utf8.h"

namespace pelion {
namespace {

// "tac_ok_tone" → "TacOkTone"
std::string UpperCamel(std::string_view key) {
    std::string name;
    bool upper = true;
    // Both the first character and each character after an underscore are raised, and underscores
    // are dropped, so digits pass through as written: "name_01" gives "Name01".
    for (char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char keeps non-ASCII bytes from reaching std::toupper as negative
        // values, which the function does not accept.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

TEST(SettingCatalogue, EveryElementKeyMapsBackToItsElement) {
    // A single set shared by all settings, so a key produced by two different settings is reported
    // as well as a repeat within one setting.
    std::set<std::u16string> keys;
    int elements = 0;
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = GetSettingDef(id);
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            // A slot is only a position in the setting's element list, and the element index can
            // differ from it, because some settings use indices that are not contiguous
            // (opt_exkey17 exists, opt_exkey10 does not).
            const int element = ElementIndexAt(def, slot);
            const std::u16string key = ElementKey(id, element);
            ASSERT_FALSE(key.empty()) << def.name;
            EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << ToUtf8(key);
            const auto found = FindSettingByKey(key);
            ASSERT_TRUE(found.has_value()) << ToUtf8(key);
            EXPECT_EQ(*found, (SettingElement{id, element})) << ToUtf8(key);
            ++elements;
        }
    }
    // The 500 ID-list entries with five fields dominate the document's values.
    EXPECT_GT(elements, 5 * kIdListEntries);
}

TEST(SettingCatalogue, KeysOfTheConfigurationText) {
    struct KeyCase {
        std::u16string key;
        SettingElement element;
    };
    // The expected indices show the key formats: a numbered suffix counts from one, so
    // "name_01_07" is element 6; a number in the middle of the key is the index itself
    // ("extio_port_17_io_01" is 17); and a named part such as "ast" or "num" stands for a fixed
    // element.
    const KeyCase cases[] = {
        {u"tac_01", {SettingId::Tac, 0}},
        {u"ipaddr", {SettingId::Ipaddr, 0}},
        {u"access_pass", {SettingId::AccessPass, 0}},
        {u"iccid", {SettingId::Iccid, 0}},
        {u"iccid2", {SettingId::Iccid, 1}},
        {u"prov_sub_server", {SettingId::ProvServer, 1}},
        {u"ctrl_server", {SettingId::CtrlServer, 0}},
        {u"serv_sub_port_01", {SettingId::ServPort, 1}},
        {u"name_01_07", {SettingId::Name, 6}},
        {u"name_01_123", {SettingId::Name, 122}},
        {u"number_01_500", {SettingId::Number, 499}},
        {u"msg_01_10", {SettingId::Msg, 9}},
        {u"status_filter_uid_01_200", {SettingId::StatusFilterUid, 199}},
        {u"opt_key_01", {SettingId::OptKey, 0}},
        {u"opt_emer_onetouch_id_type_01", {SettingId::OptKeyOnetouchIdType, 2}},
        {u"opt_key3_msg_idx_01", {SettingId::OptKeyMsgIdx, 3}},
        {u"opt_tenkey_onetouch_id_ast_01", {SettingId::OptTenkeyOnetouchId, 10}},
        {u"opt_tenkey_onetouch_number_num_01", {SettingId::OptTenkeyOnetouchNumber, 11}},
        {u"opt_tenkey_onetouch_id_type_0_01", {SettingId::OptTenkeyOnetouchIdType, 0}},
        {u"extio_addrtable_3_01", {SettingId::ExtioAddrtable, 3}},
        {u"extio_addrtable_15_01", {SettingId::ExtioAddrtable, 15}},
        {u"extio_port_17_io_01", {SettingId::ExtioPortIo, 17}},
        {u"extio_port_10_func_01", {SettingId::ExtioPortFunc, 10}},
        {u"opt_exkey17_msg_idx_01", {SettingId::OptExkeyMsgIdx, 17}},
        {u"opt_exkey25_onetouch_number_01", {SettingId::OptExkeyOnetouchNumber, 25}},
        {u"cs_file_info_name", {SettingId::CsFileInfoName, 0}},
        {u"rec_01", {SettingId::Rec, 0}},
    };
    for (const KeyCase& c : cases) {
        const auto found = FindSettingByKey(c.key);
        ASSERT_TRUE(found.has_value()) << ToUtf8(c.key);
        EXPECT_EQ(*found, c.element) << ToUtf8(c.key);
        // The reverse check makes each spelling canonical: ElementKey must give back exactly the
        // padded key that was looked up.
        EXPECT_EQ(ElementKey(c.element.id, c.element.element), c.key);
    }
    // Names that look plausible but are no key of the text.
    for (std::u16string_view unknown :
         {u"tac", u"ipaddr_01", u"name_01_501", u"name_01_7", u"opt_exkey10_msg_idx_01",
          u"extio_port_11_io_01", u" tac_01", u"TAC_01", u""}) {
        // Lookup is exact: it rejects keys with no suffix, a suffix on a setting that has none, an
        // index past 500, an index without padding, an index the setting does not hold,
        // surrounding spaces, a change of case and the empty string.
        EXPECT_FALSE(FindSettingByKey(unknown).has_value()) << ToUtf8(unknown);
    }
}

TEST(SettingCatalogue, AccessorNamesFollowTheKeys) {
    for (const SettingDef& def : AllSettingDefs()) {
        EXPECT_EQ(def.name, UpperCamel(def.key)) << def.key;
    }
}

TEST(SettingCatalogue, EveryDefaultPassesItsOwnRule) {
    for (int position = 0; position < kSettingCount; ++position) {
        const SettingDef& def = GetSettingDef(SettingIdAt(position));
        // call_id stays empty until a radio reports it; rec and rec_target have no setter.
        if (def.key == "call_id" || def.rule.kind == RuleKind::Fixed) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            // The stored form must equal the default itself, so a default like "05" under a Plain
            // number rule, stored as "5", would fail.
            const std::u16string_view value = ElementDefault(def, element);
            std::u16string stored;
            // The rule is taken per element because elements of one setting can follow different
            // rules.
            EXPECT_TRUE(ValidateSettingText(ElementRuleOf(def, element), value, stored))
                << def.key << "[" << element << "] = " << ToUtf8(value);
            EXPECT_EQ(stored, value) << def.key << " default is not in its stored form";
        }
    }
}

TEST(SettingCatalogue, WrittenReadOnlyAndNetworkAreExclusive) {
    for (const SettingDef& def : AllSettingDefs()) {
        // Each flag counts once, so a definition with none of the three or with two of them fails
        // equally.
        const int kinds = (def.Has(kWritten) ? 1 : 0) + (def.Has(kNetwork) ? 1 : 0) +
                          (def.Has(kReadOnly) ? 1 : 0);
        EXPECT_EQ(kinds, 1) << def.key;
    }
}

}  // namespace
}  // namespace pelion
