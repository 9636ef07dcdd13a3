#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The receipt of one radio of a fleet command: one JSON Lines record, so that the receipt files
// of several shards simply concatenate.
namespace pelion::cli {

// Where a radio's command ended: the stage that failed, or "done".
enum class FleetStage { Check, Backup, Write, Verify, Read, Save, Done };

struct FleetReceipt {
    std::string command;  // "write" or "read"
    size_t row = 0;
    std::string address;  // as the radio list gives it
    std::string radio;    // the connection used ("HOST:PORT (ADDRESS)", device), when known
    std::string start;    // ISO 8601, UTC
    std::string end;
    std::string templatePath;
    std::string templateSha256;  // write
    std::string sentSha256;      // write: of the exact text sent; empty when nothing was sent
    std::vector<std::string> overrideKeys;  // the setting keys the row replaced
    FleetStage stage = FleetStage::Check;
    int code = 0;                  // the link's result number, 0 when none
    std::string text;              // what happened, for the user (the command's message)
    std::optional<bool> verified;  // write with verify: whether the radio holds what was sent
    std::vector<std::string> differingKeys;
    std::string backupPath;  // --backup: the file the radio's settings were saved to
    std::string outputPath;  // read: the settings file written
    bool Succeeded() const { return stage == FleetStage::Done; }
};

// "check", "backup", … as the receipts name the stages.
std::string_view StageName(FleetStage stage);

// The receipt as one line of JSON (no line feed).
std::string ReceiptJson(const FleetReceipt& receipt);

// SHA-256 of `bytes` in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

// Appends receipts to a file as each radio ends, one line each, flushed at once so that an
// interrupted run keeps the receipts of the radios that ended. Safe to call from several threads.
class ReceiptFile {
  public:
    // Opens `path` for appending; false with the system's reason in `error` when it cannot.
    bool Open(const std::filesystem::path& path, std::string& error);
    void Append(const FleetReceipt& receipt);
    // True once a receipt could not be written (the disk is full, say).
    bool Failed();

  private:
    std::mutex mutex_;
    std::ofstream file_;
};

}  // namespace pelion::cli
