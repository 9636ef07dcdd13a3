/*
 * Builds and holds the settings a simulated radio reports and accepts. Load may open a
 * configuration file as a document, collects one reported value per element of each read-only
 * setting, and then passes the document's written configuration through ApplyWrite as the initial
 * writable settings. Lines returns the reported entries followed by the settings. ApplyWrite
 * replaces the writable settings with a written set but keeps network settings the write does not
 * name. EncodeCloneText and DecodeCloneText convert between lines and the hex text of clone
 * transfers.
 */
#include "radiosim/RadioConfiguration.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/SettingCatalogue.h"
#include "link/CloneFrame.h"
#include "text/Utf8.h"

namespace pelion::radiosim {
namespace {

// What this radio reports about itself where the catalogue's default would be empty. The keys
// not listed here (the radio services: "tot_01", "sig_port_01", ...) report their defaults.
constexpr std::pair<std::u16string_view, std::u16string_view> kReportedValues[] = {
    {u"iccid", u"8981100005212345678"},
    {u"iccid2", u"8981100005287654321"},
    {u"tel_number", u"08012345678"},
    {u"imei", u"356938035643809"},
    {u"com_mod_ver", u"03.01.07"},
    {u"prov_server", u"prov1.example.net"},
    {u"prov_sub_server", u"prov2.example.net"},
    {u"ctrl_server", u"ctrl1.example.net"},
    {u"ctrl_sub_server", u"ctrl2.example.net"},
    {u"tenant", u"3"},
    {u"call_id", u"00123"},
    {u"ppp_domain", u"ptt.example.net"},
    {u"ppp_id", u"pelion00123"},
    {u"ppp_auth_type", u"chap"},
    {u"ppp_pass", u"radio"},
};
// bt_ver is reported from Load's btVer argument, ahead of both the file and the fixed table.
constexpr std::u16string_view kBtVerKey = u"bt_ver";

// False for a key the catalogue does not know, so unknown keys count as writable and as
// non-network.
bool HasFlag(std::u16string_view key, SettingFlag flag) {
    const std::optional<SettingElement> setting = FindSettingByKey(key);
    return setting && GetSettingDef(setting->id).Has(flag);
}

// Linear search of the fixed table; a key not listed gets the fallback, which is the catalogue
// default.
std::u16string_view FixedReportedValue(std::u16string_view key, std::u16string_view fallback) {
    for (const auto& [reportedKey, value] : kReportedValues) {
        if (reportedKey == key) return value;
    }
    return fallback;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file yields true with empty bytes; only a stream error reports false.
    return !in.bad();
}

}  // namespace

bool RadioConfiguration::Load(const std::filesystem::path& configFile, std::u16string_view btVer,
                              RadioConfiguration& configuration, std::string& error) {
    CloneSoftDoc doc;
    CIniData fileMap;
    // With an empty path no file is read: reported values then come from the fixed table or the
    // defaults, and settings from the unopened document.
    if (!configFile.empty()) {
        const OpenResult opened = OpenConfigurationFile(doc, configFile);
        if (opened.status == OpenStatus::Failed) {
            error = opened.message.empty() ? configFile.string() + ": cannot be opened"
                                           : ToUtf8(opened.message);
            return false;
        }
        // Reverted is treated as a failure too, with its own message.
        if (opened.status == OpenStatus::Reverted) {
            error = configFile.string() + ": the ID list holds an invalid entry";
            return false;
        }
        // The document keeps only what it validates; the reported values come from the file's
        // text itself, as a radio holding that file would report them.
        std::string bytes;
        // A read failure is ignored and leaves fileMap empty, so every value falls back as if no
        // file had been given.
        if (ReadFileBytes(configFile, bytes)) ParseConfigurationFile(bytes, fileMap);
    }

    // Both lists are cleared only after the file has opened, so a Load that fails leaves the
    // configuration unchanged.
    configuration.reported_.clear();
    const std::span<const SettingDef> defs = AllSettingDefs();
    for (size_t position = 0; position < defs.size(); ++position) {
        const SettingDef& def = defs[position];
        // Only read-only settings are reported, with one entry per element, in catalogue order.
        if (!def.Has(kReadOnly)) continue;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            std::u16string key = ElementKey(SettingIdAt(static_cast<int>(position)), element);
            // Value precedence: btVer for bt_ver; otherwise the file's value, then the fixed
            // table, then the catalogue default.
            std::u16string value(
                key == kBtVerKey
                    ? btVer
                    : fileMap.GetValue(key, FixedReportedValue(key, ElementDefault(def, element))));
            configuration.reported_.emplace_back(std::move(key), std::move(value));
        }
    }

    // A radio reports its network settings too; the flag only protects them from writes.
    doc.networkReadOnly = false;
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    configuration.settings_.clear();
    // settings_ is empty here, so ApplyWrite keeps nothing old and the settings become exactly the
    // writable lines written.
    configuration.ApplyWrite(lines);
    return true;
}

std::vector<std::u16string> RadioConfiguration::Lines() const {
    std::vector<std::u16string> lines;
    lines.reserve(reported_.size() + settings_.size());
    // Reported entries always come first, then the settings, each list in its stored order.
    for (const auto* entries : {&reported_, &settings_}) {
        for (const auto& [key, value] : *entries)
            lines.push_back(key + u"=" + value);
    }
    return lines;
}

void RadioConfiguration::ApplyWrite(const std::vector<std::u16string>& lines) {
    std::vector<Entry> written;
    std::unordered_set<std::u16string> writtenKeys;
    for (const std::u16string& line : lines) {
        const size_t equals = line.find(u'=');
        // Lines without '=' are skipped. The key is everything before the first '=', so a value
        // may itself contain '='.
        if (equals == std::u16string::npos) continue;
        std::u16string key = line.substr(0, equals);
        // Read-only keys in a write are ignored, so a write never changes what the radio reports.
        if (HasFlag(key, kReadOnly)) continue;
        std::u16string value = line.substr(equals + 1);
        // A repeated key keeps its first position but takes the last value; for example, a=1, b=2,
        // a=3 gives a=3, b=2.
        if (writtenKeys.insert(key).second) {
            written.emplace_back(std::move(key), std::move(value));
        } else {
            for (Entry& entry : written) {
                if (entry.first == key) entry.second = std::move(value);
            }
        }
    }

    std::vector<Entry> next;
    // Network settings that the write does not name survive, placed ahead of the written ones.
    // Every other old setting that is not rewritten is dropped.
    for (Entry& entry : settings_) {
        if (HasFlag(entry.first, kNetwork) && !writtenKeys.contains(entry.first)) {
            next.push_back(std::move(entry));
        }
    }
    next.insert(next.end(), std::make_move_iterator(written.begin()),
                std::make_move_iterator(written.end()));
    settings_ = std::move(next);
}

std::optional<std::u16string> RadioConfiguration::SettingValue(std::u16string_view key) const {
    for (const auto& [settingKey, value] : settings_) {
        if (settingKey == key) return value;
    }
    return std::nullopt;
}

// A nullopt value removes the key. Otherwise an existing entry is updated in place, or a new one
// is appended at the end.
void RadioConfiguration::SetSettingValue(std::u16string_view key,
                                         const std::optional<std::u16string>& value) {
    const auto held = std::find_if(settings_.begin(), settings_.end(),
                                   [key](const Entry& entry) { return entry.first == key; });
    if (!value) {
        if (held != settings_.end()) settings_.erase(held);
    } else if (held != settings_.end()) {
        held->second = *value;
    } else {
        settings_.emplace_back(std::u16string(key), *value);
    }
}

std::string EncodeCloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = CIniData::BuildHexText(lines);
    // Hex digits, CR and LF only: every code unit is ASCII.
    std::string bytes;
    bytes.reserve(hex.size());
    for (const char16_t unit : hex)
        bytes.push_back(static_cast<char>(unit));
    return bytes;
}

std::vector<std::u16string> DecodeCloneText(std::string_view bytes) {
    // Everything from the first NUL byte on is ignored.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        // Lines are split at CR LF; the last line needs no terminator.
        size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view hex = bytes.substr(start, end - start);
        std::u16string line;
        // A trailing group of fewer than four characters is no whole code unit and is dropped.
        for (size_t group = 0; group + 4 <= hex.size(); group += 4) {
            // Each group of four hex digits becomes one UTF-16 code unit; for example, "0041"
            // becomes u'A'.
            line.push_back(static_cast<char16_t>(clone::ParseHexField(hex.substr(group, 4), 4)));
        }
        // Empty lines, including a blank line between two CR LF pairs, are dropped.
        if (!line.empty()) lines.push_back(std::move(line));
        // After the last line, start can exceed bytes.size() by 2, which ends the loop.
        start = end + 2;
    }
    return lines;
}

}  // namespace pelion::radiosim
