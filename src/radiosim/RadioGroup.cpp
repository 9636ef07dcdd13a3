/*
 * Builds one RadioSimulator per consecutive TCP port from per-radio copies of the shared options,
 * each with its own password, trace file name and log prefix. StartTcp checks the count, the port
 * range and the number of passwords before it creates any radio, then starts the radios in order
 * and keeps a set only if every one started. Stop is forwarded to each radio without removing it,
 * so ports and statistics stay readable.
 */
#include "radiosim/RadioGroup.h"

namespace pelion::radiosim {

RadioGroup::~RadioGroup() {
    Stop();
}

bool RadioGroup::StartTcp(const RadioOptions& options, const std::vector<std::u16string>& passwords,
                          const std::string& address, uint16_t firstPort, unsigned count,
                          std::string& error) {
    // A repeated call first stops and discards the radios of the previous one.
    Stop();
    radios_.clear();
    if (count == 0) {
        error = "the number of radios must be at least 1";
        return false;
    }
    // Widened to 32 bits so the sum cannot wrap: from port 65530, 6 radios end on 65535 and pass,
    // while 7 would need 65536 and fail. Port 0 skips the check.
    if (firstPort != 0 && firstPort + static_cast<uint32_t>(count) - 1 > 65535) {
        error = std::to_string(count) + " radios from port " + std::to_string(firstPort) +
                " go beyond port 65535";
        return false;
    }
    if (passwords.size() > 1 && passwords.size() != count) {
        error = std::to_string(passwords.size()) + " passwords for " + std::to_string(count) +
                " radios: give one for all or one per radio";
        return false;
    }
    for (unsigned index = 0; index < count; ++index) {
        RadioOptions own = options;
        if (!passwords.empty()) own.password = passwords[passwords.size() == 1 ? 0 : index];
        if (!own.traceFile.empty()) own.traceFile = TraceFileOf(own.traceFile, index + 1, count);
        // A single radio keeps the plain callback, while each of several radios gets a "radio N: "
        // prefix so the shared console tells them apart.
        if (count > 1 && options.log) {
            own.log = [log = options.log, prefix = "radio " + std::to_string(index + 1) + ": "](
                          const std::string& line) { log(prefix + line); };
        }
        auto radio = std::make_unique<RadioSimulator>(std::move(own));
        const uint16_t port = firstPort == 0 ? 0 : static_cast<uint16_t>(firstPort + index);
        // On the first failure the radios already started are stopped and dropped, and error keeps
        // the failing radio's reason.
        if (!radio->StartTcp(address, port, error)) {
            Stop();
            radios_.clear();
            return false;
        }
        radios_.push_back(std::move(radio));
    }
    return true;
}

void RadioGroup::Stop() {
    for (const auto& radio : radios_)
        radio->Stop();
}

std::filesystem::path TraceFileOf(const std::filesystem::path& traceFile, unsigned number,
                                  unsigned count) {
    // A name without extension just gets the number appended: "log" for radio 3 of 4 becomes
    // "log-3".
    if (count <= 1) return traceFile;
    std::filesystem::path own = traceFile;
    own.replace_filename(traceFile.stem().string() + "-" + std::to_string(number) +
                         traceFile.extension().string());
    return own;
}

}  // namespace pelion::radiosim
