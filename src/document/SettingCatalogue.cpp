/*
 * Holds the settings table, kSettingDefs, made by expanding SettingCatalogue.inc through the five
 * PELION_ macros, along with the keyword lists, labels, port numbers and per-port defaults and
 * rules its rows refer to. A SettingId indexes the table directly. An element's accessor index
 * maps to a slot through shape.indexes when the row has them, or else is the slot itself. KeyTable
 * builds every element key on first use. AllKeys then builds the reverse key-to-element map from
 * ElementKey, so a first FindSettingByKey also fills KeyTable. Both tables are function-local
 * statics kept for the rest of the run.
 */
#include "document/SettingCatalogue.h"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelion {
namespace {

using KeywordList = std::u16string_view;

// --- Keyword lists ---
constexpr KeywordList kOffOn[] = {u"off", u"on"};
constexpr KeywordList kOnOff[] = {u"on", u"off"};
constexpr KeywordList kNoneTone1[] = {u"none", u"tone1"};
constexpr KeywordList kTones[] = {u"none",  u"tone1", u"tone2", u"tone3", u"tone4",
                                  u"tone5", u"tone6", u"tone7", u"tone8"};
constexpr KeywordList kToneNotices[] = {u"beep", u"bel"};
constexpr KeywordList kToneCounts[] = {u"continuous", u"cnt", u"cnt3", u"cnt10", u"cnt20"};
constexpr KeywordList kMsgToneCounts[] = {u"cnt", u"cnt3", u"cnt10", u"cnt20"};
constexpr KeywordList kGains[] = {u"-12", u"-9", u"-6", u"-3", u"0", u"3", u"6", u"9", u"12"};
constexpr KeywordList kMicSelect[] = {u"frontmic", u"extport", u"btmic"};
constexpr KeywordList kEarVox[] = {u"off", u"bluetooth"};
constexpr KeywordList kAllGroupIndi[] = {u"all", u"group", u"indi"};
constexpr KeywordList kAllGroupIndiTel[] = {u"all", u"group", u"indi", u"tel"};
constexpr KeywordList kNoneAllGroupIndiTel[] = {u"none", u"all", u"group", u"indi", u"tel"};
constexpr KeywordList kNoneTelGroupIndi[] = {u"none", u"tel", u"group", u"indi"};
constexpr KeywordList kEmerIdTypes[] = {u"indi", u"group", u"all", u"tel", u"talkgrp"};
// The empty text is itself one of the accepted keywords here.
constexpr KeywordList kIdEntryTypes[] = {u"", u"indi", u"group", u"user_group", u"tel"};
constexpr KeywordList kRmonTimes[] = {u"30", u"60", u"120", u"240"};
constexpr KeywordList kHalfFull[] = {u"half", u"full"};
constexpr KeywordList kAllowDeny[] = {u"allowlist", u"denylist"};
constexpr KeywordList kTosKinds[] = {u"none", u"tos", u"diffserv"};
constexpr KeywordList kCodecTypes[] = {u"g711u+signal", u"g726+signal"};
constexpr KeywordList kHexModes[] = {u"0x00", u"0x01", u"0x7F"};
constexpr KeywordList kFirmUpdateModes[] = {u"off", u"semi", u"auto"};
constexpr KeywordList kRaModes[] = {u"off", u"on", u"on_dc"};
constexpr KeywordList kEmgCallActions[] = {u"beep", u"beep+vib"};
constexpr KeywordList kEmgContents[] = {u"sms", u"fixed"};
constexpr KeywordList kGpsModes[] = {u"0", u"1", u"3"};
constexpr KeywordList kGpsFormats[] = {u"1", u"2"};
constexpr KeywordList kScoLinks[] = {u"always", u"auto"};
constexpr KeywordList kPttMicSwitches[] = {u"auto", u"radio", u"bt"};
constexpr KeywordList kBtAfouts[] = {u"bt", u"radio_bt"};
constexpr KeywordList kDispItems[] = {u"date", u"name"};
constexpr KeywordList kLcdDestModes[] = {u"none", u"tx", u"txrx", u"all"};
constexpr KeywordList kDateTypes[] = {u"0", u"1", u"16", u"17", u"32", u"33"};
constexpr KeywordList kTalkgrpSelects[] = {u"func", u"idlist"};
constexpr KeywordList kNwSelects[] = {u"none", u"last_access", u"user_select"};
constexpr KeywordList kBacklights[] = {u"off", u"on", u"key", u"dim_auto", u"dim_fix"};
constexpr KeywordList kMicBacklights[] = {u"off", u"on", u"key"};
constexpr KeywordList kOptionKeyFunctions[] = {
    u"none",           u"msg",        u"msg_edit",
    u"onetouch",       u"disc_phone", u"rx_mute",
    u"cmdmic_call",    u"emergency",  u"extio_horn",
    u"extio_addr_sel", u"rem_moni",   u"emergency_silent"};
constexpr KeywordList kTenKeyModes[] = {u"none", u"onetouch", u"idlist"};
constexpr KeywordList kAuxOutputs[] = {
    u"off",      u"aux1_off",       u"aux1_on",       u"aux1_momentary", u"aux2_off",
    u"aux2_on",  u"aux2_momentary", u"aux3_off",      u"aux3_on",        u"aux3_momentary",
    u"aux4_off", u"aux4_on",        u"aux4_momentary"};
constexpr KeywordList kNullOrZero[] = {u"Null", u"0"};
constexpr KeywordList kOutIn[] = {u"out", u"in"};
// One-keyword lists, used by the port element rules below so that one port can take only one
// value.
constexpr KeywordList kOutOnly[] = {u"out"};
constexpr KeywordList kInOnly[] = {u"in"};
constexpr KeywordList kLowHigh[] = {u"low", u"high"};
constexpr KeywordList kLowOnly[] = {u"low"};
constexpr KeywordList kHighOnly[] = {u"high"};
constexpr KeywordList kPortFunctions[] = {u"out_null",
                                          u"out_busy",
                                          u"out_audible",
                                          u"out_micmute",
                                          u"out_hanger",
                                          u"out_ptt",
                                          u"out_tx",
                                          u"out_horn",
                                          u"out_p1moni",
                                          u"out_p2moni",
                                          u"out_p3moni",
                                          u"out_aux1",
                                          u"out_aux2",
                                          u"out_aux3",
                                          u"out_aux4",
                                          u"out_adrselmode",
                                          u"in_null",
                                          u"in_adrsel1",
                                          u"in_adrsel2",
                                          u"in_adrsel3",
                                          u"in_adrsel4",
                                          u"in_eptt",
                                          u"in_micmute",
                                          u"in_dimmer",
                                          u"in_ekey_none",
                                          u"in_ekey_msg",
                                          u"in_ekey_msg_edit",
                                          u"in_ekey_onetouch",
                                          u"in_ekey_disc_phone",
                                          u"in_ekey_rx_mute",
                                          u"in_ekey_cmdmic_call",
                                          u"in_ekey_emergency",
                                          u"in_ekey_extio_horn",
                                          u"in_ekey_extio_add_sel",
                                          u"in_ekey_rmon",
                                          u"in_ekey_emergency_silent"};
constexpr KeywordList kSerialSpeeds[] = {u"9600", u"19200"};
constexpr KeywordList kSerialModes[] = {u"off", u"pccmd_v2"};

// --- Element keys ---
constexpr std::string_view kIccidKeys[] = {"iccid", "iccid2"};
constexpr std::string_view kProvServerKeys[] = {"prov_server", "prov_sub_server"};
constexpr std::string_view kCtrlServerKeys[] = {"ctrl_server", "ctrl_sub_server"};
constexpr std::string_view kServPortKeys[] = {"serv_port", "serv_sub_port"};
// Labels put in place of "{}" in a Pattern key shape; this list has kOptionKeySlotCount entries,
// the next kTenKeySlotCount and the one after kAddrTableCount.
constexpr std::string_view kOptionKeySlots[] = {"opt_key", "opt_key2", "opt_emer", "opt_key3"};
constexpr std::string_view kTenKeySlots[] = {"_0", "_1", "_2", "_3", "_4",   "_5",
                                             "_6", "_7", "_8", "_9", "_ast", "_num"};
constexpr std::string_view kAddrTableLabels[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                                 "8", "9", "10", "11", "12", "13", "14", "15"};
// Labels and numbers pair by position, nine each. With the numbers as KeyShape.indexes, a port's
// accessor index is its port number, so port 21 is slot 5.
constexpr std::string_view kPortLabels[] = {"10", "15", "17", "18", "19", "21", "23", "24", "25"};
constexpr int kPortNumbers[] = {10, 15, 17, 18, 19, 21, 23, 24, 25};
// The same pairing with port 10 left out: eight labels, eight ports.
constexpr std::string_view kExkeyLabels[] = {"15", "17", "18", "19", "21", "23", "24", "25"};
constexpr int kExkeyPorts[] = {15, 17, 18, 19, 21, 23, 24, 25};

// --- Port defaults, in the order of kPortNumbers ---
constexpr std::u16string_view kPortIoDefaults[] = {u"out", u"out", u"out", u"out", u"in",
                                                   u"out", u"out", u"in",  u"out"};
// Position i holds the default for port kPortNumbers[i]: position 4 is port 19, defaulting to "in"
// and "in_eptt"; position 7 is port 24, "in" and "in_dimmer".
constexpr std::u16string_view kPortFuncDefaults[] = {u"out_horn",    u"out_null",  u"out_busy",
                                                     u"out_null",    u"in_eptt",   u"out_audible",
                                                     u"out_micmute", u"in_dimmer", u"out_null"};
// Only position 7, port 24, defaults to "high", matching its fixed rule below.
constexpr std::u16string_view kPortActiveDefaults[] = {u"low", u"low", u"low",  u"low", u"low",
                                                       u"low", u"low", u"high", u"low"};
// Port 10 is an output driven low and port 24 an input driven high; neither can change.
constexpr ElementRule kPortIoRules[] = {{10, Keywords(kOutOnly)}, {24, Keywords(kInOnly)}};
// Elements here are accessor indexes (port numbers), not slots; ElementRuleOf matches them against
// the element it is given.
constexpr ElementRule kPortActiveRules[] = {{10, Keywords(kLowOnly)}, {24, Keywords(kHighOnly)}};

// Default KeyShape: Single kind, one element, no pattern, labels or indexes.
constexpr KeyShape kSingle{};

// Rows without an index get the single shape and no element rules.
constexpr SettingDef MakeDef(AccessorKind accessor, std::string_view name, std::string_view key,
                             SettingRule rule, DefaultValue defaultValue, unsigned flags) {
    return {name, key, accessor, kSingle, rule, defaultValue, flags, {}};
}
// Element rules default to none, so a row may leave them out.
constexpr SettingDef MakeIndexedDef(AccessorKind accessor, std::string_view name,
                                    std::string_view key, KeyShape shape, SettingRule rule,
                                    DefaultValue defaultValue, unsigned flags,
                                    std::span<const ElementRule> elementRules = {}) {
    return {name, key, accessor, shape, rule, defaultValue, flags, elementRules};
}

// Each macro expands to one initializer with a trailing comma. The .inc is the same one that
// builds SettingId, so a row's position equals its SettingId value, which GetSettingDef and
// SettingIdAt rely on. Fixed rows get the rule Fixed().
constexpr SettingDef kSettingDefs[] = {
#define PELION_PLAIN(Name, ...) MakeDef(AccessorKind::Plain, #Name, __VA_ARGS__),
#define PELION_PLAIN_INDEXED(Name, ...) \
    MakeIndexedDef(AccessorKind::PlainIndexed, #Name, __VA_ARGS__),
#define PELION_PROFILE(Name, ...) MakeDef(AccessorKind::Profile, #Name, __VA_ARGS__),
#define PELION_PROFILE_INDEXED(Name, ...) \
    MakeIndexedDef(AccessorKind::ProfileIndexed, #Name, __VA_ARGS__),
#define PELION_PROFILE_FIXED(Name, key, defaultValue, flags) \
    MakeDef(AccessorKind::Profile, #Name, key, Fixed(), defaultValue, flags),
#include "document/SettingCatalogue.inc"
};
// Fails the build if the table and kSettingCount disagree in row count.
static_assert(std::size(kSettingDefs) == kSettingCount);

// Each byte becomes one UTF-16 unit of the same value, which gives the same text only for ASCII
// input.
std::u16string Widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// With is_transparent and std::equal_to<>, find accepts a u16string_view without building a
// u16string; stored keys hash through their view, so both give equal hashes.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view key) const {
        return std::hash<std::u16string_view>{}(key);
    }
};

using KeyMap = std::unordered_map<std::u16string, SettingElement, KeyHash, std::equal_to<>>;

const KeyMap& AllKeys() {
    static const KeyMap map = [] {
        KeyMap keys;
        keys.reserve(4096);
        for (int position = 0; position < kSettingCount; ++position) {
            const SettingDef& def = kSettingDefs[position];
            for (int slot = 0; slot < def.ElementCount(); ++slot) {
                // Keys map to accessor indexes, so a port key yields the port number, not the
                // slot.
                const int element = ElementIndexAt(def, slot);
                // emplace leaves an existing entry in place, so if two elements shared a key the
                // earlier catalogue position would keep it.
                keys.emplace(ElementKey(SettingIdAt(position), element),
                             SettingElement{SettingIdAt(position), element});
            }
        }
        return keys;
    }();
    return map;
}

}  // namespace

// No bounds check: id must be one of the catalogue's own values.
const SettingDef& GetSettingDef(SettingId id) {
    return kSettingDefs[static_cast<int>(id)];
}

std::span<const SettingDef> AllSettingDefs() {
    return kSettingDefs;
}

// With indexes, a linear search: for the port rows element 21 gives slot 5 and element 11 gives
// -1. Without them the element is its own slot when in 0..count-1.
int ElementSlot(const SettingDef& def, int element) {
    if (!def.shape.indexes.empty()) {
        for (size_t slot = 0; slot < def.shape.indexes.size(); ++slot) {
            if (def.shape.indexes[slot] == element) return static_cast<int>(slot);
        }
        return -1;
    }
    return element >= 0 && element < def.ElementCount() ? element : -1;
}

// Slot must already be in 0..ElementCount()-1; nothing checks it.
int ElementIndexAt(const SettingDef& def, int slot) {
    return def.shape.indexes.empty() ? slot : def.shape.indexes[static_cast<size_t>(slot)];
}

// The first element rule whose element matches wins; for the port rules, element 10 gets
// Keywords(kOutOnly) while every other port gets def.rule.
const SettingRule& ElementRuleOf(const SettingDef& def, int element) {
    for (const ElementRule& special : def.elementRules) {
        if (special.element == element) return special.rule;
    }
    return def.rule;
}

// A single default serves every element, even one out of range. Per-element defaults are found by
// slot, and an element outside the setting gives an empty view.
std::u16string_view ElementDefault(const SettingDef& def, int element) {
    if (def.defaultValue.perElement.empty()) return def.defaultValue.single;
    const int slot = ElementSlot(def, element);
    return slot < 0 ? std::u16string_view{}
                    : def.defaultValue.perElement[static_cast<size_t>(slot)];
}

namespace {

// Single gives the key, plus "_01" for profile settings. Numbered appends "_01_" and the 1-based
// number padded to two digits, so slot 0 gives "_01_01" and slot 122 "_01_123". Pattern replaces
// the first "{}" with the slot's label: "x{}y" with label "15" gives "x15y".
std::u16string MakeElementKey(const SettingDef& def, int slot) {
    switch (def.shape.kind) {
        case KeyShape::Kind::Single:
            return def.IsProfile() ? Widen(def.key) + u"_01" : Widen(def.key);
        case KeyShape::Kind::Numbered: {
            char number[16];
            std::snprintf(number, sizeof number, "_01_%02u", static_cast<unsigned>(slot + 1));
            return Widen(def.key) + Widen(number);
        }
        case KeyShape::Kind::Pattern: {
            const std::string_view pattern = def.shape.pattern;
            const size_t hole = pattern.find("{}");
            return Widen(pattern.substr(0, hole)) +
                   Widen(def.shape.labels[static_cast<size_t>(slot)]) +
                   Widen(pattern.substr(hole + 2));
        }
    }
    // Reached only for a kind outside the listed enumerators.
    return {};
}

// Every element key, made once: the reader and the writer ask for each of them at every use.
const std::vector<std::vector<std::u16string>>& KeyTable() {
    // Indexed by catalogue position, then slot, in slot order, so a key is found in constant time
    // after the first call.
    static const std::vector<std::vector<std::u16string>> table = [] {
        std::vector<std::vector<std::u16string>> keys(kSettingCount);
        for (int position = 0; position < kSettingCount; ++position) {
            const SettingDef& def = kSettingDefs[position];
            for (int slot = 0; slot < def.ElementCount(); ++slot) {
                keys[static_cast<size_t>(position)].push_back(MakeElementKey(def, slot));
            }
        }
        return keys;
    }();
    return table;
}

}  // namespace

// A reference into KeyTable, valid for the rest of the run. An element outside the setting's
// bounds gets kNoKey, which is never filled.
const std::u16string& ElementKey(SettingId id, int element) {
    static const std::u16string kNoKey;
    const int slot = ElementSlot(GetSettingDef(id), element);
    if (slot < 0) return kNoKey;
    return KeyTable()[static_cast<size_t>(id)][static_cast<size_t>(slot)];
}

// Exact, case-sensitive match on the whole key; the first call builds the map and KeyTable.
std::optional<SettingElement> FindSettingByKey(std::u16string_view key) {
    const KeyMap& keys = AllKeys();
    const auto found = keys.find(key);
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

}  // namespace pelion
