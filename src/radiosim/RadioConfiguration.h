#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelion::radiosim {

// The settings a radio holds, as the key=value lines it sends on a read: the settings a write
// replaces, and the values the radio reports about itself (SIM, module versions, provisioning:
// the read-only keys of the setting catalogue), which no write changes.
class RadioConfiguration {
  public:
    // The settings of a new document, or those of `configFile` when one is given, with the
    // reported values: fixed plausible ones, overridden by the file's where it has them, and
    // `btVer` as "bt_ver" so that the configuration agrees with the information reply.
    // Returns false with a one-line reason when the file cannot be used.
    static bool Load(const std::filesystem::path& configFile, std::u16string_view btVer,
                     RadioConfiguration& configuration, std::string& error);

    // Reported values first, then the settings, each "key=value".
    std::vector<std::u16string> Lines() const;

    // The lines of a write (segments without "=" are skipped; of two equal keys the later
    // wins). They replace the settings, except that reported values cannot be written and that
    // network settings the write leaves out keep their values: a PC that protects them simply
    // does not send them.
    void ApplyWrite(const std::vector<std::u16string>& lines);

    // The value of a setting (not of a reported value); nothing when the radio holds none.
    std::optional<std::u16string> SettingValue(std::u16string_view key) const;
    // Gives a setting that value, or removes it with nothing.
    void SetSettingValue(std::u16string_view key, const std::optional<std::u16string>& value);

  private:
    using Entry = std::pair<std::u16string, std::u16string>;
    std::vector<Entry> reported_;
    std::vector<Entry> settings_;
};

// Lines → clone text bytes: each line in the hexadecimal wire form followed by CR LF, as ASCII.
std::string EncodeCloneText(const std::vector<std::u16string>& lines);
// Clone text bytes (up to the first zero byte) → the decoded lines in their order; empty
// segments are left out.
std::vector<std::u16string> DecodeCloneText(std::string_view bytes);

}  // namespace pelion::radiosim
