#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "radiosim/RadioOptions.h"
#include "radiosim/RadioSimulator.h"

namespace pelion::radiosim {

// Several simulated radios in one process, for fleet work: radio i listens on the i-th of
// consecutive TCP ports and has its own settings (each loads the configuration file anew), its
// own password, trace and statistics; identity and faults are the options' for all.
//
//   RadioGroup radios;
//   if (!radios.StartTcp(options, {}, "127.0.0.1", 41000, 64, error)) ...;
//   radios[3].Port() == 41003
class RadioGroup {
  public:
    RadioGroup() = default;
    ~RadioGroup();
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;

    // Starts `count` radios on firstPort, firstPort + 1, … (port 0: each on any free port).
    // `passwords` holds none (every radio takes options.password), one (for every radio) or one
    // per radio in port order; an empty one leaves its radio unprotected. False with a one-line
    // reason, and then no radio runs.
    bool StartTcp(const RadioOptions& options, const std::vector<std::u16string>& passwords,
                  const std::string& address, uint16_t firstPort, unsigned count,
                  std::string& error);
    void Stop();

    size_t Size() const { return radios_.size(); }
    RadioSimulator& operator[](size_t index) { return *radios_[index]; }
    const RadioSimulator& operator[](size_t index) const { return *radios_[index]; }

  private:
    std::vector<std::unique_ptr<RadioSimulator>> radios_;
};

// The trace file of radio `number` (1-based) of `count`: the file itself for a single radio,
// else its name with "-<number>" before the extension ("trace.txt" → "trace-2.txt").
std::filesystem::path TraceFileOf(const std::filesystem::path& traceFile, unsigned number,
                                  unsigned count);

}  // namespace pelion::radiosim
