// The port search: asks every serial port in turn for the radio's information.
#include "link/CCloneSoftSerialPort.h"
#include "link/LinkResult.h"
#include "link/SerialPortList.h"

namespace pelion {
namespace {

// Short, because every port without a radio costs one full wait.
constexpr uint32_t kSearchReplyMs = 1000;
constexpr uint32_t kPositionsPerCandidate = 3;

}  // namespace

std::vector<std::string> CCloneSoftSerialPort::SearchCandidates() {
    return ListSerialPorts();
}

int CCloneSoftSerialPort::SearchPort(std::string& port, uint32_t bitRate) {
    const std::vector<std::string> candidates = SearchCandidates();
    const uint32_t positions = static_cast<uint32_t>(candidates.size()) * kPositionsPerCandidate;
    Report(kProgressRange | positions);
    timeoutMs = kSearchReplyMs;
    int result = kResultNotFound;
    uint32_t step = 1;
    for (const std::string& candidate : candidates) {
        CIniData info;
        if (ReadInformation(candidate, bitRate, info, &step) == kResultSuccess &&
            info.GetValue(u"code", u"") == modelCode) {
            port = candidate;
            result = kResultSuccess;
            break;
        }
    }
    Report(positions);
    return result;
}

}  // namespace pelion
