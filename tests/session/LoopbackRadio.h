#pragma once

#include <memory>
#include <string>
#include <utility>

#include "link/ConnectionSettings.h"
#include "radiosim/RadioSimulator.h"

namespace pelion::test {

// Starts a simulated radio with `options` on a free loopback TCP port and points `settings` at
// it. Null, with the reason in `error`, when it cannot listen.
inline std::unique_ptr<radiosim::RadioSimulator> StartLoopbackRadio(radiosim::RadioOptions options,
                                                                    ConnectionSettings& settings,
                                                                    std::string& error) {
    auto radio = std::make_unique<radiosim::RadioSimulator>(std::move(options));
    if (!radio->StartTcp("127.0.0.1", 0, error)) return nullptr;
    settings.tcpEnable = true;
    settings.tcpAddress = u"127.0.0.1";
    settings.tcpPort = radio->Port();
    return radio;
}

}  // namespace pelion::test
