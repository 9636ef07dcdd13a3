/*
 * Builds a radio's connection settings, its display text and its file-name form, for a serial
 * device or for TCP. For TCP, the text after the last colon is the port and the rest the host,
 * which is resolved to a dotted IPv4 address. Any failure returns a TargetProblem before `target`
 * is touched.
 */
#include "cli/RadioTarget.h"

#include "cli/CliMessages.h"
#include "cli/HostAddress.h"
#include "lang/LangText.h"
#include "session/BackupFiles.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

bool ParsePort(const std::string& text, uint32_t& port) {
    // Five digits at most means stoul cannot overflow: "99999" parses and is then refused by the
    // range check, as is "0".
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = static_cast<uint32_t>(std::stoul(text));
    return port >= 1 && port <= 65535;
}

}  // namespace

RadioTarget SerialTarget(const std::string& device, uint32_t baud) {
    RadioTarget target;
    target.settings.tcpEnable = false;
    target.settings.comPort = device;
    target.settings.comSpeed = baud;
    target.display = device;
    target.fileName = RadioBackupName(target.settings);
    return target;
}

TargetProblem TcpTarget(const std::string& hostAndPort, RadioTarget& target) {
    std::string host = hostAndPort;
    uint32_t port = ConnectionSettings::kDefaultTcpPort;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        const std::string portText = host.substr(colon + 1);
        host.resize(colon);
        if (!ParsePort(portText, port)) {
            return {TargetError::BadPort, FormatLangText(kMsgBadTcpPort, FromUtf8(portText))};
        }
    }
    std::string address;
    std::string error;
    if (!ResolveIpv4(host, address, error)) {
        return {TargetError::HostNotFound,
                FormatLangText(kMsgHostNotFound, FromUtf8(host), FromUtf8(error))};
    }
    target.settings.tcpEnable = true;
    target.settings.tcpAddress = FromUtf8(address);
    target.settings.tcpPort = port;
    target.display = host + ":" + std::to_string(port);
    // A host given as a dotted address equals the resolved one, so only a name gains " (ADDRESS)".
    if (host != address) target.display += " (" + address + ")";
    target.fileName = RadioBackupName(target.settings);
    return {};
}

}  // namespace pelion::cli
