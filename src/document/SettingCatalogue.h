#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/SettingRule.h"

// The setting catalogue: one table row per setting of the radio (key, accessor shape, element
// keys, rule, default, how the configuration text treats it). Everything else — the document's
// accessors, its defaults, the configuration reader and writer, the CSV exchange and the screens —
// is driven from this one table (SettingCatalogue.inc).
namespace pelion {

constexpr int kIdListEntries = 500;
constexpr int kMessages = 10;
constexpr int kStatusTexts = 10;
constexpr int kStatusFilterUids = 200;
constexpr int kOptionKeySlotCount = 4;
constexpr int kTenKeySlotCount = 12;
constexpr int kAddrTableCount = 16;

enum class SettingId : uint16_t {
#define PELION_PLAIN(Name, ...) Name,
#define PELION_PLAIN_INDEXED(Name, ...) Name,
#define PELION_PROFILE(Name, ...) Name,
#define PELION_PROFILE_INDEXED(Name, ...) Name,
#define PELION_PROFILE_FIXED(Name, ...) Name,
#include "document/SettingCatalogue.inc"
};

constexpr int kSettingCount = 0
#define PELION_PLAIN(Name, ...) +1
#define PELION_PLAIN_INDEXED(Name, ...) +1
#define PELION_PROFILE(Name, ...) +1
#define PELION_PROFILE_INDEXED(Name, ...) +1
#define PELION_PROFILE_FIXED(Name, ...) +1
#include "document/SettingCatalogue.inc"
    ;

// How a setting is reached: plain settings have no profile index; profile settings take the
// profile index (only 0 exists); indexed settings take an element index as well.
enum class AccessorKind : uint8_t { Plain, PlainIndexed, Profile, ProfileIndexed };

// Flags of a setting in the configuration text and in its setter.
enum SettingFlag : unsigned {
    kWritten = 1u << 0,           // W: written to files and to the radio
    kNetwork = 1u << 1,           // N: written to the radio only while networkReadOnly is 0
    kReadOnly = 1u << 2,          // R: read, never written, never edited on a screen
    kReadEmptyDefault = 1u << 3,  // a missing key reads as the empty text, not the default
    kNotRead = 1u << 4,           // written but never read back
    kAlwaysStore = 1u << 5,       // the setter stores and marks modified even when unchanged
    kSetsGps = 1u << 6,           // an accepted value sets gps from its bit 0 first
    kSetsAllCallDisp = 1u << 7,   // the text "0" sets all_call_disp to "on" first
    // How the configuration text carries a value other than as "key=stored value":
    kScrambledInFile = 1u << 8,    // files hold it scrambled (ScrambleAccessPass); the radio not
    kComposedInFile = 1u << 9,     // files hold ComposeFileInfoName() instead of the stored
                                   // value, the radio gets no line, and a read from the radio
                                   // composes it the same way
    kRadioZeroForAll = 1u << 10,   // to the radio "0" while the element's ID type is "all"
    kWrittenIfNonZero = 1u << 11,  // only elements whose decimal value is not 0 ("" counts as 0)
    kWrittenUnlessTel = 1u << 12,  // only elements whose ID type is not "tel"
    kWrittenIfTel = 1u << 13,      // only elements whose ID type is "tel"
};

// The flags of every setting, indexed by SettingId: what compile-time checks of the catalogue
// read (the writer's order covers every written setting).
inline constexpr unsigned kSettingFlags[] = {
#define PELION_PLAIN(Name, key, rule, defaultValue, flags) (flags),
#define PELION_PLAIN_INDEXED(Name, key, shape, rule, defaultValue, flags) (flags),
#define PELION_PROFILE(Name, key, rule, defaultValue, flags) (flags),
#define PELION_PROFILE_INDEXED(Name, key, shape, rule, defaultValue, flags, ...) (flags),
#define PELION_PROFILE_FIXED(Name, key, defaultValue, flags) (flags),
#include "document/SettingCatalogue.inc"
};
static_assert(std::size(kSettingFlags) == kSettingCount);

// The fields of one ID-list entry, in the order the reader reads them and the writer writes
// them; an entry is reset as a whole.
inline constexpr SettingId kIdEntryFields[] = {SettingId::Name, SettingId::Yomi, SettingId::IdType,
                                               SettingId::Id, SettingId::Number};

// How the element keys of the configuration text are formed.
struct KeyShape {
    enum class Kind : uint8_t {
        Single,    // plain key, or key + "_01" for a profile setting
        Numbered,  // key + "_01_" + element number (1-based, "%02u")
        Pattern,   // `pattern` with "{}" replaced by the element's label
    };
    Kind kind = Kind::Single;
    int count = 1;
    std::string_view pattern{};
    std::span<const std::string_view> labels{};
    // The accessor element index of each element when it is not 0..count-1 (port numbers).
    std::span<const int> indexes{};
};

constexpr KeyShape Numbered(int count) {
    return {KeyShape::Kind::Numbered, count, {}, {}, {}};
}
constexpr KeyShape Pattern(std::string_view pattern, std::span<const std::string_view> labels,
                           std::span<const int> indexes = {}) {
    return {KeyShape::Kind::Pattern, static_cast<int>(labels.size()), pattern, labels, indexes};
}

// The default of a setting: one text for every element, or one text per element.
struct DefaultValue {
    std::u16string_view single{};
    std::span<const std::u16string_view> perElement{};
    constexpr DefaultValue(const char16_t* text) : single(text) {}
    constexpr explicit DefaultValue(std::span<const std::u16string_view> texts)
        : perElement(texts) {}
};

// A rule that replaces the setting's rule for one element (ports with fixed direction).
struct ElementRule {
    int element;
    SettingRule rule;
};

struct SettingDef {
    std::string_view name;  // accessor name: Get<name>/Set<name>
    std::string_view key;   // configuration key of the setting (base key for tables)
    AccessorKind accessor;
    KeyShape shape;
    SettingRule rule;
    DefaultValue defaultValue;
    unsigned flags;
    std::span<const ElementRule> elementRules;

    bool IsProfile() const {
        return accessor == AccessorKind::Profile || accessor == AccessorKind::ProfileIndexed;
    }
    int ElementCount() const { return shape.count; }
    bool Has(SettingFlag flag) const { return (flags & flag) != 0; }
};

// One element of one setting: the unit the configuration text names with one key.
struct SettingElement {
    SettingId id;
    int element;  // accessor element index (0 for single settings; the port number for ports)
    bool operator==(const SettingElement&) const = default;
};

const SettingDef& GetSettingDef(SettingId id);
std::span<const SettingDef> AllSettingDefs();
inline SettingId SettingIdAt(int position) {
    return static_cast<SettingId>(position);
}

// Position 0..ElementCount()-1 of an accessor element index, or -1 when the index is out of
// the setting's bounds.
int ElementSlot(const SettingDef& def, int element);
// The accessor element index of the element at `slot`.
int ElementIndexAt(const SettingDef& def, int slot);

// The rule that applies to one element.
const SettingRule& ElementRuleOf(const SettingDef& def, int element);
// The default text of one element.
std::u16string_view ElementDefault(const SettingDef& def, int element);

// The configuration-text key of one element ("tac_01", "name_01_123", "iccid2", ...).
const std::u16string& ElementKey(SettingId id, int element);
// The setting and element a configuration-text key names, if any.
std::optional<SettingElement> FindSettingByKey(std::u16string_view key);

}  // namespace pelion
