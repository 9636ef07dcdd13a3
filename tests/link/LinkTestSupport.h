#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "link/CCloneSoftSerialPort.h"

namespace pelion::linktest {

// What a link did besides talking: its fixed waits (recorded instead of slept, so that
// exchange tests run fast and can check the waits) and its progress reports. Shared with the
// link's callbacks, so it stays valid whatever is destroyed first.
struct LinkLog {
    std::vector<uint32_t> pauses;
    std::vector<uint32_t> progress;
};

inline std::shared_ptr<LinkLog> Instrument(CCloneSoftSerialPort& link) {
    auto log = std::make_shared<LinkLog>();
    link.pause = [log](uint32_t milliseconds) { log->pauses.push_back(milliseconds); };
    link.progressCallback = [log](uint32_t value) { log->progress.push_back(value); };
    link.modelCode = u"KT7140#31";
    return log;
}

constexpr uint32_t Range(uint32_t high) {
    return 0x80000000u | high;
}

}  // namespace pelion::linktest
