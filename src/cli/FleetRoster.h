#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The radio list of `pelion-cli fleet`: a CSV file (RFC 4180, UTF-8 with or without its byte
// order mark) with a header row. Column `address` names the radio ("HOST[:PORT]" over TCP,
// "serial:DEVICE" on a serial port), the optional column `password` its password, and every
// other column is a setting key whose non-empty cells replace the template's value for that
// radio.
namespace pelion::cli {

inline constexpr char kSerialPrefix[] = "serial:";

struct FleetRadio {
    size_t row = 0;   // 1-based radio number: the data rows of the file, header excluded
    size_t line = 0;  // 1-based line of the file the row starts on
    std::string address;
    std::optional<std::u16string> password;  // the row's password cell, when not empty
    // Setting key and value of every non-empty override cell, in column order.
    std::vector<std::pair<std::u16string, std::u16string>> overrides;
    // Why the row cannot be used as it stands (wrong number of cells, no address); empty when
    // it can.
    std::u16string problem;
};

struct FleetRoster {
    std::vector<std::u16string> overrideKeys;  // the setting-key columns, in file order
    std::vector<FleetRadio> radios;            // every data row, blank lines left out
};

// Reads the radio list. Returns the empty text, or why the file as a whole cannot be used (it
// cannot be read, its quoting is broken, its header lacks `address`, names a column twice or
// names a column that is no setting key); then `roster` is incomplete.
std::u16string ReadFleetRoster(const std::filesystem::path& path, FleetRoster& roster);

// Whether `address` names a serial device ("serial:DEVICE"); `device` receives the device.
bool IsSerialAddress(const std::string& address, std::string& device);

// The radios of shard K of N (1-based K): rows K, K+N, K+2N, …
std::vector<const FleetRadio*> ShardOf(const FleetRoster& roster, size_t k, size_t n);

}  // namespace pelion::cli
