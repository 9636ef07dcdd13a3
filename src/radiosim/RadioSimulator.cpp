/*
 * Ties one simulated radio together. Prepare loads the configuration, opens the trace when one is
 * named and builds the RadioEngine. StartTcp or StartPty then attach one server that borrows the
 * engine and trace by reference. A non-null engine_ marks a successful start. Stats, FirmwareImage
 * and SetFaults forward to the engine when there is one.
 */
#include "radiosim/RadioSimulator.h"

#include "link/FrameTrace.h"
#include "radiosim/PtyServer.h"
#include "radiosim/RadioConfiguration.h"
#include "radiosim/RadioEngine.h"
#include "radiosim/TcpServer.h"

namespace pelion::radiosim {

RadioSimulator::RadioSimulator(RadioOptions options)
    : options_(std::move(options)), trace_(std::make_unique<FrameTrace>()) {}

RadioSimulator::~RadioSimulator() {
    Stop();
}

bool RadioSimulator::Prepare(std::string& error) {
    // Stop does not reset engine_, so a start after Stop is refused as well.
    if (engine_) {
        error = "the simulated radio is running already";
        return false;
    }
    RadioConfiguration configuration;
    if (!RadioConfiguration::Load(options_.configFile, options_.identity.btVer, configuration,
                                  error)) {
        return false;
    }
    if (!options_.traceFile.empty() && !trace_->Open(options_.traceFile, error)) return false;
    // The engine keeps a raw pointer to the trace; trace_ is created in the constructor and lives
    // as long as the simulator.
    engine_ = std::make_unique<RadioEngine>(options_.identity, options_.password,
                                            std::move(configuration), options_.faults, trace_.get(),
                                            options_.log);
    return true;
}

bool RadioSimulator::StartTcp(const std::string& address, uint16_t port, std::string& error) {
    if (!Prepare(error)) return false;
    tcp_ = std::make_unique<TcpServer>(*engine_, *trace_);
    if (tcp_->Start(address, port, error)) return true;
    // The server holds a reference to the engine, so it goes first; with engine_ cleared, a later
    // start may prepare again.
    tcp_.reset();
    engine_.reset();
    return false;
}

bool RadioSimulator::StartPty(std::string& error) {
    if (!Prepare(error)) return false;
    pty_ = std::make_unique<PtyServer>(*engine_, *trace_);
    if (pty_->Start(error)) return true;
    pty_.reset();
    engine_.reset();
    return false;
}

void RadioSimulator::Stop() {
    // Only the servers stop; the engine and its statistics remain.
    if (tcp_) tcp_->Stop();
    if (pty_) pty_->Stop();
}

uint16_t RadioSimulator::Port() const {
    return tcp_ ? tcp_->Port() : 0;
}

std::string RadioSimulator::DevicePath() const {
    return pty_ ? pty_->DevicePath() : std::string();
}

RadioStats RadioSimulator::Stats() const {
    return engine_ ? engine_->Stats() : RadioStats{};
}

std::vector<uint8_t> RadioSimulator::FirmwareImage() const {
    return engine_ ? engine_->FirmwareImage() : std::vector<uint8_t>{};
}

void RadioSimulator::SetFaults(FaultPlan faults) {
    // Kept in the options too, so a start after this call also uses the new plan.
    options_.faults = faults;
    if (engine_) engine_->SetFaults(std::move(faults));
}

}  // namespace pelion::radiosim
