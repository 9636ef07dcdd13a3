#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the simulated radio is told at start: who it claims to be, what it protects with a
// password, where its settings come from, and which faults it injects.
namespace pelion::radiosim {

// Deliberate misbehaviour, for tests and for training people on error messages. Every member
// left at its default means "behave like a healthy radio".
//
// Group check ordinals count the group checks of one transfer from 1, re-sent groups included,
// so "2" is the second group check of every read, write or firmware update.
struct FaultPlan {
    // Group checks the radio answers (writes and firmware updates).
    unsigned rejectFirstGroupChecks = 0;   // the first N since start, over all transfers
    std::set<unsigned> rejectGroupChecks;  // these ordinals of every transfer
    // Answered E8 00 E8 07 instead of accepted/rejected; the group's bytes are kept as if
    // accepted, which is what a radio that garbled its answer would have done.
    std::set<unsigned> oddGroupCheckAnswers;

    // Group checks the radio sends (reads): the CRC goes out with its lowest bit flipped.
    std::set<unsigned> corruptReadGroupChecks;
    bool corruptReadEndCrc = false;  // the same for the read's end frame

    // Nonzero: the result status of every write (E6) or firmware update (D3) whose own checks
    // pass. A write with a nonzero status does not change the configuration.
    uint32_t writeStatus = 0;
    uint32_t firmwareStatus = 0;

    // Settings that a write accepted with status 0 leaves at the values they had before it (a
    // radio that drops part of what it was sent): only a read-back shows the difference.
    // Initialization is not affected.
    std::set<std::u16string> keepOldValueKeys;

    // Frames with these command bytes (offset 3) are ignored completely.
    std::set<uint8_t> silentCommands;

    // Nonzero: once this many blocks of one transfer went either way, the radio ends the
    // connection (TCP) or abandons the transfer and stays silent (serial line).
    unsigned dropAfterBlocks = 0;

    unsigned answerDelayMs = 0;  // every answer waits this long before it goes out
    // Before every answer: stray bytes (among them an FE that starts a frame the answer's own FE
    // then cuts off), and frames with wrong addresses that carry a contrary answer.
    bool garbageBeforeAnswers = false;
    bool wrongAddressBeforeAnswers = false;
};

// The information reply's keys.
struct RadioIdentity {
    std::u16string code = u"KT7140#31";
    std::optional<std::u16string> auth;  // absent: "1" when a password is set, else "0"
    std::u16string model = u"Pelion #31";
    std::u16string ver = u"2.10.04";
    std::u16string btVer = u"1.05";  // also the configuration's bt_ver
};

struct RadioOptions {
    RadioIdentity identity;
    // Non-empty: read, write and firmware update need an accepted password check first; until
    // then their start frames are ignored, so the PC runs into its reply time-out. Compared
    // with the check's bytes in the ANSI code page.
    std::u16string password;
    std::filesystem::path configFile;  // empty: the settings of a new document
    std::filesystem::path traceFile;   // empty: no trace
    FaultPlan faults;
    // Events worth a line in a console (connections, transfers, results). Called from the
    // serving thread; may be empty.
    std::function<void(const std::string&)> log;
};

// How often each fault of the plan acted, so that a test can tell a fault that had its effect
// from one that never came into play (a write fault during a read, a drop after more blocks than
// went). A healthy radio's counts stay 0.
struct FaultsFired {
    unsigned rejectedGroupChecks = 0;   // rejected by the plan's rule, whatever their CRC
    unsigned oddGroupCheckAnswers = 0;  // answered E8 00 E8 07
    unsigned corruptedReadChecks = 0;   // read group checks and end frames sent with a wrong CRC
    unsigned statusAnswers = 0;         // writes and firmware updates given the plan's status
    unsigned keptOldValues = 0;         // settings a write would have changed but did not
    unsigned silencedFrames = 0;        // frames ignored for their command byte
    unsigned droppedTransfers = 0;      // transfers broken off after dropAfterBlocks blocks
    unsigned delayedAnswers = 0;
    unsigned answersAfterNoise = 0;  // answers sent after stray bytes or wrong-address frames

    bool operator==(const FaultsFired&) const = default;
};

// What the radio has seen and holds, for tests.
struct RadioStats {
    std::vector<std::u16string> configuration;  // the key=value lines a read sends now
    std::vector<uint8_t> lastWrite;  // padded bytes of the last write that passed its end check
    uint32_t lastWriteStatus = 0;
    unsigned readsCompleted = 0;   // reads whose end frame went out
    unsigned writesCompleted = 0;  // writes answered with status 0
    unsigned firmwareUpdatesCompleted = 0;
    size_t firmwareSize = 0;  // padded size of the last image answered with status 0
    uint32_t firmwareCrc = 0;
    // Group checks the radio answered in writes and firmware updates.
    unsigned groupChecksAccepted = 0;
    unsigned groupChecksRejected = 0;
    unsigned groupChecksOdd = 0;
    // The PC's answers to the radio's group checks in reads.
    unsigned readGroupsAccepted = 0;
    unsigned readGroupsRejected = 0;
    unsigned passwordChecksAccepted = 0;
    unsigned passwordChecksRejected = 0;
    uint32_t serialSpeed = 9600;  // bit rate of the last speed-change frame
    unsigned speedChanges = 0;
    unsigned connections = 0;
    // Complete frames the radio did not act on: wrong addresses or start tag, silenced
    // commands, start frames refused for want of a password, frames outside a transfer.
    unsigned framesIgnored = 0;
    FaultsFired faultsFired;
};

}  // namespace pelion::radiosim
