#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/SettingCatalogue.h"

// Setting-by-setting comparison of two documents, element by element in the order of the
// configuration text: what `pelion-cli diff` prints and what a verified write checks.
namespace pelion {

class CloneSoftDoc;

// Where a document's values came from.
enum class DiffSource : uint8_t {
    Document,  // a settings file, or any document: every value is its own
    Radio,     // a read from a radio: values the radio does not report back are defaults
};

struct SettingsDiffOptions {
    DiffSource a = DiffSource::Document;
    DiffSource b = DiffSource::Document;
    // Compare only the elements A's writer sends to the radio (with A's networkReadOnly): what
    // a write of A sent, for checking the radio against it afterwards.
    bool onlySentFromA = false;
};

struct SettingDifference {
    std::u16string key;
    std::u16string label;  // the setting's screen label, or the key where no screen shows it
    std::u16string valueA;
    std::u16string valueB;
    bool operator==(const SettingDifference&) const = default;
};

struct SettingsDiff {
    std::vector<SettingDifference> differences;  // in the order of the configuration text
    // Keys not compared because a radio side holds no value of its own for them: settings the
    // reader does not take from the radio, values the radio gets as a stand-in ("0" for "all"),
    // and elements neither side sends to the radio whose values differ.
    std::vector<std::u16string> skipped;
    bool Equal() const { return differences.empty(); }
};

SettingsDiff DiffSettings(const CloneSoftDoc& a, const CloneSoftDoc& b,
                          const SettingsDiffOptions& options = {});

// The message id of the label a screen shows for the setting, or 0 where no screen row names
// it (table columns, settings no screen edits).
uint32_t SettingLabelId(SettingId id);
// That label's text, or the element's key when there is none.
std::u16string SettingLabel(SettingId id, int element);

// --- From the configuration writer (ConfigurationWriter.cpp) ---
// Every element of every setting the configuration text carries, in the text's order (rows of a
// table element by element), whether or not a given document would write a line for it.
void ForEachElementInWriteOrder(const std::function<void(SettingId id, int element)>& visit);
// Whether the radio is sent a stand-in for the element instead of its value ("0" for an ID
// whose ID type is "all"), so that a radio read cannot give the value back.
bool RadioGetsStandIn(const CloneSoftDoc& doc, SettingId id, int element);

}  // namespace pelion
