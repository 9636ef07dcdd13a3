#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/CIniData.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/ConnectionSettings.h"

namespace pelion {

enum class CloneOperation : int32_t {
    ReadInformation = 0,
    ReadClone = 1,
    WriteClone = 2,
    UpdateFirmware = 3,
    SearchPort = 4,
};

// What one link command hands to its worker, and what it gets back.
struct CloneRequest {
    // A firmware path is cut to this many characters.
    static constexpr size_t kMaxPathChars = 519;

    CloneOperation operation = CloneOperation::ReadInformation;
    CIniData data;                      // information keys (0) or the radio's settings (1)
    std::vector<std::u16string> lines;  // key=value lines to write (2)
    int32_t result = 0;
    std::u16string path;  // firmware file (3)

    void SetPath(std::u16string_view firmwarePath) {
        path.assign(firmwarePath.substr(0, kMaxPathChars));
    }
};

// The whole clone text of an initialization.
constexpr std::u16string_view kInitializationLine = u"init=0x0E";

// The exact bytes a clone write sends for `lines`: the configuration text in the ANSI code page.
std::string CloneWriteText(const std::vector<std::u16string>& lines);

// Makes the link the settings choose: TCP when enabled, else serial.
using LinkFactory =
    std::function<std::unique_ptr<CCloneSoftSerialPort>(const ConnectionSettings& settings)>;
std::unique_ptr<CCloneSoftSerialPort> CreateLink(const ConnectionSettings& settings);

// Runs request.operation on a prepared link and returns its result. A port found by the
// search is stored in settings.comPort.
int RunCloneOperation(CCloneSoftSerialPort& link, CloneRequest& request,
                      ConnectionSettings& settings);

// The worker of a link command: makes the link (122 when that fails), gives it the model code
// and the progress callback, runs the operation, closes the link and stores the result in the
// request.
int RunCloneRequest(CloneRequest& request, ConnectionSettings& settings,
                    const ProgressCallback& progress, const LinkFactory& createLink = CreateLink);

// The information exchange that precedes read, write, initialization and firmware update:
// clears the password (one entered for a command is never reused by the next) and reads the
// radio's information into request.data. Returns the exchange's result.
int RunInformationStep(CloneRequest& request, ConnectionSettings& settings,
                       const ProgressCallback& progress,
                       const LinkFactory& createLink = CreateLink);

// Whether the radio's information asks for its password: its "auth" is a nonzero number.
bool AsksForPassword(const CIniData& information);

}  // namespace pelion
