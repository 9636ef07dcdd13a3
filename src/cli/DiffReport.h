#pragma once

#include <iosfwd>
#include <string>

namespace pelion {
struct SettingsDiff;
}

// How `pelion-cli diff` and a verified write print the settings that differ.
namespace pelion::cli {

enum class DiffFormat { Text, Csv, Json };

// "text", "csv" or "json".
DiffFormat DiffFormatNamed(const std::string& name);

// The differences of `diff` between A (`nameA`) and B (`nameB`) in `format`: text gives one
// line per setting, `KEY (LABEL): "A" -> "B"` (without the label where it is the key); csv a
// header "key,label,a,b" and one record per setting; json one object with both names, whether
// they are equal, the differences and, with `withSkipped`, the keys not compared.
void PrintDiff(std::ostream& out, const SettingsDiff& diff, DiffFormat format,
               const std::string& nameA, const std::string& nameB, bool withSkipped);

}  // namespace pelion::cli
