// The link's transfers against the simulated radio, each beside the floor the protocol itself
// sets: a full configuration (all 500 ID-list entries in use, every message and status text
// set) written and read back over a pseudo-terminal at 115200 bit/s with pacing, and a 16 MiB
// firmware image over loopback TCP.
//
// Floor of a transfer = the fixed waits the operation makes + the pacing of its block frames
// (serial only) + one 10 ms poll per answer it awaits + the quiet-line waits before its group
// checks. Counted from the link's code, for a working rate other than 9600 and no password:
//
//   serial connect   60 (open at 9600) + 100 (close after the speed change) + 100 (before
//                    reopening) + 60 (open at the working rate) = 320
//   serial close     100
//   TCP connect      500: the connect first closes the link, and a TCP close always settles
//   TCP close        500
//
//   WriteClone       1000 before connecting + connect + 200 after the start frame
//                    + per group of up to 20 blocks: pacing (165 bytes × byteTimeUs per block
//                      frame; the pacer restarts with every group) + the quiet-line wait + one
//                      poll for the verdict
//                    + one poll for the write result + 1000 after it + close
//   ReadClone        connect + one poll per answer (every group, then the end frame)
//                    + 1000 after the verified end + close. The radio's frames are not paced
//                    by the PC, and a pseudo-terminal has no line rate, so no transfer term.
//   UpdateFirmware   connect + per group of up to 100 blocks one poll for the verdict (TCP: no
//                    pacing, no quiet-line wait, the group goes out in one write)
//                    + 100 before the end frame + one poll for the result + 1000 after it
//                    + close
//
// The quiet-line wait returns once nothing has arrived for 50 ms. The last byte received
// before a group check is the radio's previous verdict, which came just before the group's
// blocks went out, so the wait is max(0, 50 ms − the group's pacing); before the first group
// nothing has been received since the port opened, so it is 0.
//
// The waits the link asks for go through its pause hook, which sleeps them and adds them up:
// a run whose sum differs from the fixed part of its floor is reported as an error, so the
// floor stays an exact count of the link's waits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/CCloneSoftSerialSocket.h"
#include "link/CloneFrame.h"
#include "radiosim/RadioConfiguration.h"
#include "radiosim/RadioSimulator.h"

namespace pelion {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kSerialRate = 115200;
constexpr double kByteTimeUs = 99;  // 70 % of 115200 / 8 bytes a second
constexpr double kPollMs = 10;
constexpr double kQuietMs = 50;
constexpr double kSerialConnectMs = 60 + 100 + 100 + 60;
constexpr double kSerialCloseMs = 100;
constexpr double kTcpConnectMs = 0;  // the close before connecting has nothing to end
constexpr double kTcpCloseMs = 500;
constexpr size_t kFirmwareBytes = 16 * 1024 * 1024;

std::u16string Number(int value) {
    std::u16string text;
    for (const char c : std::to_string(value))
        text += static_cast<char16_t>(c);
    return text;
}

void FillDocument(CloneSoftDoc& doc) {
    static const char16_t* const kTypes[] = {u"indi", u"group", u"user_group", u"tel"};
    for (int entry = 0; entry < kIdListEntries; ++entry) {
        doc.SetIdType(0, entry, kTypes[entry % 4]);
        doc.SetId(0, entry, Number(entry + 1));
        doc.SetNumber(0, entry, u"0123" + Number(entry));
        doc.SetName(0, entry, u"Vehicle " + Number(entry + 1) + u" \u30a2\u30a4");
        doc.SetYomi(0, entry, u"\u30ab\u30bf\u30ab\u30ca");
    }
    for (int i = 0; i < kMessages; ++i)
        doc.SetMsg(0, i, u"Message number " + Number(i + 1));
    for (int i = 0; i < kStatusTexts; ++i)
        doc.SetStat(0, i, u"Status " + Number(i + 1));
}

// Clone text is hexadecimal digits, CR and LF: every code unit is ASCII.
std::string Ascii(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text)
        bytes.push_back(static_cast<char>(unit));
    return bytes;
}

const std::string& FullConfigurationText() {
    static const std::string text = [] {
        CloneSoftDoc doc;
        FillDocument(doc);
        std::vector<std::u16string> lines;
        doc.WriteConfiguration(lines, false);
        return Ascii(CIniData::BuildHexText(lines));
    }();
    return text;
}

// Block counts of the groups of a transfer of `bytes`, in order.
std::vector<size_t> GroupBlocks(size_t bytes, size_t blocksPerGroup) {
    size_t blocks = clone::PaddedLength(bytes) / clone::kBlockSize;
    std::vector<size_t> groups;
    while (blocks > 0) {
        groups.push_back(std::min(blocks, blocksPerGroup));
        blocks -= groups.back();
    }
    return groups;
}

struct Floor {
    double fixedMs = 0;   // the waits through the pause hook
    double pacingMs = 0;  // block frames at 70 % of the line rate
    double pollMs = 0;    // one poll per answer
    double quietMs = 0;   // quiet-line waits before group checks
    double Total() const { return fixedMs + pacingMs + pollMs + quietMs; }
};

Floor SerialWriteFloor(size_t textBytes) {
    Floor floor;
    floor.fixedMs = 1000 + kSerialConnectMs + 200 + 1000 + kSerialCloseMs;
    const std::vector<size_t> groups = GroupBlocks(textBytes, clone::kWriteGroupBlocks);
    for (size_t g = 0; g < groups.size(); ++g) {
        const double pacing =
            static_cast<double>(groups[g] * clone::kBlockFrameSize) * kByteTimeUs / 1000;
        floor.pacingMs += pacing;
        if (g > 0) floor.quietMs += std::max(0.0, kQuietMs - pacing);
    }
    floor.pollMs = kPollMs * static_cast<double>(groups.size() + 1);
    return floor;
}

Floor SerialReadFloor(size_t textBytes) {
    Floor floor;
    floor.fixedMs = kSerialConnectMs + 1000 + kSerialCloseMs;
    const size_t groups = GroupBlocks(textBytes, clone::kWriteGroupBlocks).size();
    floor.pollMs = kPollMs * static_cast<double>(groups + 1);
    return floor;
}

Floor TcpFirmwareFloor(size_t imageBytes) {
    Floor floor;
    floor.fixedMs = kTcpConnectMs + 100 + 1000 + kTcpCloseMs;
    const size_t groups = GroupBlocks(imageBytes, clone::kFirmwareGroupBlocks).size();
    floor.pollMs = kPollMs * static_cast<double>(groups + 1);
    return floor;
}

// Sleeps the link's fixed waits as it would itself, and adds them up.
struct PauseMeter {
    double totalMs = 0;

    void Attach(CCloneSoftSerialPort& link) {
        link.pause = [this](uint32_t milliseconds) {
            totalMs += milliseconds;
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        };
    }
};

// Runs `operation` once per iteration (on a fresh link, made and destroyed outside the timed
// part) and reports the mean wall time beside the floor.
template <typename Link, typename Operation>
void Measure(benchmark::State& state, const Floor& floor, Operation operation) {
    double wallMs = 0;
    for (auto _ : state) {
        PauseMeter waits;  // outlives the link, whose destruction still pauses
        Link link;
        link.modelCode = clone::kModelCode;
        waits.Attach(link);
        const Clock::time_point start = Clock::now();
        const int result = operation(link);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        wallMs += elapsed.count() * 1000;
        if (result != 0) {
            state.SkipWithError(("the transfer ended with " + std::to_string(result)).c_str());
            return;
        }
        if (waits.totalMs != floor.fixedMs) {
            state.SkipWithError(("the link waited " + std::to_string(waits.totalMs) +
                                 " ms, the floor counts " + std::to_string(floor.fixedMs))
                                    .c_str());
            return;
        }
    }
    wallMs /= static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wallMs;
    state.counters["floor_ms"] = floor.Total();
    state.counters["ratio"] = wallMs / floor.Total();
    state.counters["fixed_ms"] = floor.fixedMs;
    state.counters["pacing_ms"] = floor.pacingMs;
    state.counters["polls_ms"] = floor.pollMs;
    state.counters["quiet_ms"] = floor.quietMs;
}

// One simulated radio on a pseudo-terminal for the serial runs: the read gets back what the
// write left.
// Null when no pseudo-terminal could be made.
radiosim::RadioSimulator* SerialRadio() {
    static const std::unique_ptr<radiosim::RadioSimulator> radio = [] {
        auto simulator = std::make_unique<radiosim::RadioSimulator>(radiosim::RadioOptions{});
        std::string error;
        if (!simulator->StartPty(error)) simulator.reset();
        return simulator;
    }();
    return radio.get();
}

void SerialWriteFullConfiguration(benchmark::State& state) {
    if (SerialRadio() == nullptr) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    radiosim::RadioSimulator& radio = *SerialRadio();
    const std::string& text = FullConfigurationText();
    Measure<CCloneSoftSerialPort>(
        state, SerialWriteFloor(text.size()), [&](CCloneSoftSerialPort& link) {
            return link.WriteClone(radio.DevicePath(), kSerialRate, u"", text);
        });
    state.counters["bytes"] = static_cast<double>(clone::PaddedLength(text.size()));
}
BENCHMARK(SerialWriteFullConfiguration)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void SerialReadFullConfiguration(benchmark::State& state) {
    if (SerialRadio() == nullptr) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    radiosim::RadioSimulator& radio = *SerialRadio();
    if (radio.Stats().writesCompleted == 0) {
        // Run on its own: the radio gets the full configuration first, untimed.
        CCloneSoftSerialPort link;
        link.modelCode = clone::kModelCode;
        if (link.WriteClone(radio.DevicePath(), kSerialRate, u"", FullConfigurationText()) != 0) {
            state.SkipWithError("the full configuration could not be written");
            return;
        }
    }
    const size_t textBytes = radiosim::EncodeCloneText(radio.Stats().configuration).size();
    Measure<CCloneSoftSerialPort>(
        state, SerialReadFloor(textBytes), [&](CCloneSoftSerialPort& link) {
            CIniData settings;
            return link.ReadClone(radio.DevicePath(), kSerialRate, u"", settings);
        });
    state.counters["bytes"] = static_cast<double>(clone::PaddedLength(textBytes));
}
BENCHMARK(SerialReadFullConfiguration)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

struct FirmwareFile {
    fs::path path =
        fs::temp_directory_path() / ("pelion-bench-firmware-" + std::to_string(getpid()) + ".bin");
    FirmwareFile() {
        std::vector<char> image(kFirmwareBytes);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<char>(i * 31 + i / 256);
        std::ofstream(path, std::ios::binary)
            .write(image.data(), static_cast<std::streamsize>(image.size()));
    }
    ~FirmwareFile() { fs::remove(path); }
};

void TcpFirmwareUpdate16MiB(benchmark::State& state) {
    static const FirmwareFile file;
    radiosim::RadioSimulator radio{radiosim::RadioOptions{}};
    std::string error;
    if (!radio.StartTcp("127.0.0.1", 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Measure<CCloneSoftSerialSocket>(
        state, TcpFirmwareFloor(kFirmwareBytes), [&](CCloneSoftSerialSocket& link) {
            return link.UpdateFirmware("127.0.0.1", radio.Port(), u"", file.path);
        });
    if (radio.Stats().firmwareSize != clone::PaddedLength(kFirmwareBytes)) {
        state.SkipWithError("the radio does not hold the whole image");
    }
}
BENCHMARK(TcpFirmwareUpdate16MiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace pelion
