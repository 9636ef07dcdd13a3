/*
 * Turns a radio's receipt into one JSON line, names the stages, hashes bytes with SHA-256, and
 * appends receipts to a file under a mutex. `ordered_json` keeps keys in insertion order, so every
 * record lists its fields in the same order. Write receipts add the template, sent hash, overrides
 * and verify fields, while read receipts add the output file. Both end with the backup path.
 */
#include "cli/FleetReceipt.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

namespace pelion::cli {

std::string_view StageName(FleetStage stage) {
    switch (stage) {
        case FleetStage::Check:
            return "check";
        case FleetStage::Backup:
            return "backup";
        case FleetStage::Write:
            return "write";
        case FleetStage::Verify:
            return "verify";
        case FleetStage::Read:
            return "read";
        case FleetStage::Save:
            return "save";
        case FleetStage::Done:
            return "done";
    }
    // This is reached only for a value outside the enumerators, and it falls back to "check".
    return "check";
}

std::string ReceiptJson(const FleetReceipt& receipt) {
    nlohmann::ordered_json json;
    json["command"] = receipt.command;
    json["row"] = receipt.row;
    json["address"] = receipt.address;
    json["radio"] = receipt.radio;
    json["start"] = receipt.start;
    json["end"] = receipt.end;
    // The result depends only on the stage: `Done` gives "ok" and any other stage gives "failed".
    json["result"] = receipt.Succeeded() ? "ok" : "failed";
    json["stage"] = StageName(receipt.stage);
    json["code"] = receipt.code;
    json["text"] = receipt.text;
    if (receipt.command == "write") {
        json["template"] = receipt.templatePath;
        json["template_sha256"] = receipt.templateSha256;
        // An empty hash becomes JSON null, so "nothing was sent" cannot be mistaken for a hash.
        json["sent_sha256"] = receipt.sentSha256.empty()
                                  ? nlohmann::ordered_json(nullptr)
                                  : nlohmann::ordered_json(receipt.sentSha256);
        json["overrides"] = receipt.overrideKeys;
        // An unset `verified` (no verify run) gives null. When it is set, the record holds an
        // object with the comparison result and the differing keys.
        if (receipt.verified) {
            json["verify"] = {{"equal", *receipt.verified},
                              {"differing_keys", receipt.differingKeys}};
        } else {
            json["verify"] = nullptr;
        }
    } else {
        json["file"] = receipt.outputPath.empty() ? nlohmann::ordered_json(nullptr)
                                                  : nlohmann::ordered_json(receipt.outputPath);
    }
    json["backup"] = receipt.backupPath.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(receipt.backupPath);
    // Texts from other programs (file names, resolver reasons) may hold bytes that are no UTF-8:
    // they are replaced rather than ending the run.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-256 sets `length` to 32, which gives 64 hex characters.
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high nibble comes first, so byte 0xA7 becomes "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

bool ReceiptFile::Open(const std::filesystem::path& path, std::string& error) {
    // `errno` is cleared so that a stale value is not reported. If the open fails without setting
    // it, EACCES is given instead.
    errno = 0;
    // Append mode keeps any receipts already in the file and adds every new record at its end.
    file_.open(path, std::ios::binary | std::ios::app);
    if (!file_) {
        error = std::error_code(errno != 0 ? errno : EACCES, std::generic_category()).message();
        return false;
    }
    return true;
}

void ReceiptFile::Append(const FleetReceipt& receipt) {
    // Only the write and flush are serialized, which is enough to keep each record on a line of
    // its own.
    const std::string line = ReceiptJson(receipt) + "\n";
    const std::lock_guard lock(mutex_);
    file_ << line << std::flush;
}

}  // namespace pelion::cli

namespace pelion::cli {

// `good()` turns false after any failed write and stays false, because the stream state is never
// cleared.
bool ReceiptFile::Failed() {
    const std::lock_guard lock(mutex_);
    return !file_.good();
}

}  // namespace pelion::cli
