#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/FleetReceipt.h"
#include "cli/FleetRoster.h"

namespace pelion {
class CloneSoftDoc;
}

// One radio of a fleet command, from its row of the radio list to its receipt.
namespace pelion::cli {

struct RadioTarget;

struct FleetJobOptions {
    bool write = true;                          // write the template, or read the radio
    const CloneSoftDoc* templateDoc = nullptr;  // write
    std::string templatePath;                   // write, for the receipt
    std::string templateSha256;                 // write: of the template file's bytes
    bool includeNetwork = false;                // write the network settings too
    bool verify = true;                         // write: read back and compare
    std::filesystem::path backupDir;            // write: empty for no backup
    std::filesystem::path outputDir;            // read: where each radio's file goes
    std::optional<std::u16string> password;     // for rows without a password of their own
    uint32_t baud = 0;                          // serial bit rate
};

// Told how a radio's command goes while it runs; called from the radio's own thread.
class FleetJobObserver {
  public:
    virtual ~FleetJobObserver() = default;
    // The radio is in the step named by `labelId` (a progress text), `percent` of the way.
    virtual void Step(const FleetRadio& radio, uint32_t labelId, int percent) = 0;
};

// The radio's document for a write: the template with the row's overrides, each through the
// document's setter. Returns the empty text, or why the row cannot be written: a refused
// override (key, value and what the setting accepts), a network setting without
// `includeNetwork`, or two ID-list entries the radio would take for one.
std::u16string PrepareRadioDocument(const CloneSoftDoc& templateDoc, const FleetRadio& radio,
                                    bool includeNetwork, CloneSoftDoc& doc);

// Where the radio is, or why its address cannot be used.
std::u16string ResolveFleetAddress(const FleetRadio& radio, uint32_t baud, RadioTarget& target);

// Runs the whole command for one radio: checks its row, backs it up, writes and verifies (or
// reads and saves it). Never throws for a radio's failure: the receipt says where and why.
FleetReceipt RunFleetRadio(const FleetJobOptions& options, const FleetRadio& radio,
                           FleetJobObserver& observer);

}  // namespace pelion::cli
