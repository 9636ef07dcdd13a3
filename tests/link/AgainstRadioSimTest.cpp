// The PC's link commands (information step, read, write, initialization, firmware) run
// in-process against the simulated radio: over loopback TCP with the radio's fault plan, and
// over a pseudo-terminal at the working bit rates with the speed change and pacing. Each case
// checks the result and what the radio saw and holds afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "link/CloneFrame.h"
#include "link/CloneRequest.h"
#include "link/Crc32.h"
#include "link/LinkResult.h"
#include "radiosim/RadioSimulator.h"

namespace pelion {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Expected result: any failure at all (a send error or the reply time-out, whichever the
// operation meets first).
constexpr int kAnyFailure = -1;

std::string Ascii(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text)
        bytes.push_back(static_cast<char>(unit));
    return bytes;
}

// The clone text the PC sends for `lines`, padded to whole blocks as the radio keeps it.
std::vector<uint8_t> PaddedCloneText(const std::vector<std::u16string>& lines) {
    const std::string text = Ascii(CIniData::BuildHexText(lines));
    std::vector<uint8_t> padded(text.begin(), text.end());
    padded.resize(clone::PaddedLength(padded.size()), 0);
    return padded;
}

size_t Groups(size_t paddedBytes, size_t groupBlocks) {
    const size_t blocks = paddedBytes / clone::kBlockSize;
    return (blocks + groupBlocks - 1) / groupBlocks;
}

// A new document's settings with a changed service flag and a named ID-list entry: nine
// write groups, which the group-check cases need.
const std::vector<std::u16string>& ChangedLines() {
    static const std::vector<std::u16string> lines = [] {
        CloneSoftDoc doc;
        doc.SetIdType(0, 2, u"group");
        doc.SetId(0, 2, u"321");
        doc.SetName(0, 2, u"Depot");
        std::vector<std::u16string> result;
        doc.WriteConfiguration(result, false);
        for (std::u16string& line : result) {
            if (line == u"tac_01=on") line = u"tac_01=off";
        }
        return result;
    }();
    return lines;
}

// The first lines of the changed document: 21 blocks, one group of 20 and one of 1, small
// enough to be paced at 38400 bit/s in about a second.
const std::vector<std::u16string>& SmallLines() {
    static const std::vector<std::u16string> lines = [] {
        std::vector<std::u16string> result;
        for (const std::u16string& line : ChangedLines()) {
            result.push_back(line);
            if (PaddedCloneText(result).size() > 20 * clone::kBlockSize) break;
        }
        return result;
    }();
    return lines;
}

// Every byte value, FE and FD included.
std::vector<uint8_t> FirmwareBytes(size_t size) {
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<uint8_t>(i * 31 + i / 256);
    return image;
}

std::u16string ValueIn(const std::vector<std::u16string>& lines, std::u16string_view key) {
    const std::u16string prefix = std::u16string(key) + u"=";
    for (const std::u16string& line : lines) {
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return u"(absent)";
}

// Sessions the radio has begun and ended, from its event log, so that a test reads the
// radio's statistics only after it has taken in everything the PC sent.
class SessionCounter {
  public:
    std::function<void(const std::string&)> Log() {
        return [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            if (line == "PC connected") ++connected_;
            if (line == "PC disconnected") ++disconnected_;
            changed_.notify_all();
        };
    }

    // True once every session has ended (generous limit: the radio only has to notice a close).
    bool WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [this] { return connected_ > 0 && connected_ == disconnected_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned connected_ = 0;
    unsigned disconnected_ = 0;
};

enum class Operation { Info, Read, Write, SmallWrite, Init, Firmware };

struct Outcome {
    int result = -1;
    CIniData data;  // information keys or the settings read
    bool prompted = false;
    std::vector<uint32_t> progress;
    Milliseconds elapsed{};  // of the operation under test alone
    radiosim::RadioStats stats;
    std::vector<uint8_t> radioFirmware;
    std::vector<uint8_t> sentFirmware;  // the image padded to whole blocks
};

// One command against a fresh simulated radio.
struct Case {
    const char* name = "";
    Operation operation = Operation::Info;
    uint32_t bitRate = 0;  // 0: loopback TCP; else the bit rate over a pseudo-terminal
    // Non-empty: the information step runs first and its password prompt answers this.
    std::u16string promptAnswer{};
    std::u16string radioPassword{};
    std::u16string radioCode{};  // empty: the right model code
    // Applies from the command under test on, not to the steps before it.
    std::function<void(radiosim::FaultPlan&)> faults{};
    uint32_t timeoutMs = 0;  // nonzero: the link's reply limit instead of its default
    size_t firmwareSize = 20000;
    int expected = kResultSuccess;  // or kAnyFailure
    std::function<void(const Outcome&)> check{};
    Milliseconds atLeast{0};  // the reply limit under test must have been waited out
};

// Serves the simulated radio on one line and runs one PC command against it the way the
// application's worker does: a link made per command, the model code, the progress callback.
class RadioBench {
  public:
    ~RadioBench() {
        if (radio_) radio_->Stop();
        if (!firmwarePath_.empty()) std::filesystem::remove(firmwarePath_);
    }

    void Start(const Case& c) {
        radiosim::RadioOptions options;
        options.password = c.radioPassword;
        if (!c.radioCode.empty()) options.identity.code = c.radioCode;
        options.log = sessions_.Log();
        radio_ = std::make_unique<radiosim::RadioSimulator>(std::move(options));
        std::string error;
        const bool started =
            c.bitRate == 0 ? radio_->StartTcp("127.0.0.1", 0, error) : radio_->StartPty(error);
        ASSERT_TRUE(started) << error;
    }

    Outcome Execute(const Case& c) {
        Outcome outcome;
        ConnectionSettings settings;
        if (c.bitRate == 0) {
            settings.tcpEnable = true;
            settings.tcpAddress = u"127.0.0.1";
            settings.tcpPort = radio_->Port();
        } else {
            settings.comPort = radio_->DevicePath();
            settings.comSpeed = c.bitRate;
        }
        const ProgressCallback progress = [&outcome](uint32_t value) {
            outcome.progress.push_back(value);
        };
        const LinkFactory links = [&c](const ConnectionSettings& chosen) {
            std::unique_ptr<CCloneSoftSerialPort> link = CreateLink(chosen);
            link->pause = c.bitRate == 0 ? TcpPause : SerialPause;
            if (c.timeoutMs != 0) link->timeoutMs = c.timeoutMs;
            return link;
        };

        CloneRequest request;
        if (!c.promptAnswer.empty()) {
            EXPECT_EQ(RunInformationStep(request, settings, progress, links), 0);
            if (AsksForPassword(request.data)) {
                outcome.prompted = true;
                settings.password = c.promptAnswer;
            }
        }
        if (c.operation == Operation::Init) {
            // Something to undo: the changed settings first.
            request.operation = CloneOperation::WriteClone;
            request.lines = ChangedLines();
            EXPECT_EQ(RunCloneRequest(request, settings, progress, links), 0);
            EXPECT_EQ(ValueIn(radio_->Stats().configuration, u"tac_01"), u"off");
        }
        radiosim::FaultPlan faults;
        if (c.faults) c.faults(faults);
        radio_->SetFaults(faults);
        Prepare(c, request, outcome);

        const Clock::time_point start = Clock::now();
        if (c.operation == Operation::Info) {
            outcome.result = RunInformationStep(request, settings, progress, links);
        } else {
            outcome.result = RunCloneRequest(request, settings, progress, links);
        }
        outcome.elapsed = std::chrono::duration_cast<Milliseconds>(Clock::now() - start);
        outcome.data = request.data;
        EXPECT_TRUE(sessions_.WaitUntilIdle()) << "the radio still holds a session";
        outcome.stats = radio_->Stats();
        outcome.radioFirmware = radio_->FirmwareImage();
        return outcome;
    }

  private:
    // TCP: the settling waits only give a real radio time; the simulator needs none.
    static void TcpPause(uint32_t) {}
    // Serial: the waits around closing and opening the port are kept (a reopen discards
    // whatever the radio has not read yet); the longer settling waits are shortened.
    static void SerialPause(uint32_t milliseconds) {
        std::this_thread::sleep_for(Milliseconds(std::min<uint32_t>(milliseconds, 100)));
    }

    void Prepare(const Case& c, CloneRequest& request, Outcome& outcome) {
        switch (c.operation) {
            case Operation::Info:
                request.operation = CloneOperation::ReadInformation;
                return;
            case Operation::Read:
                request.operation = CloneOperation::ReadClone;
                return;
            case Operation::Write:
                request.operation = CloneOperation::WriteClone;
                request.lines = ChangedLines();
                return;
            case Operation::SmallWrite:
                request.operation = CloneOperation::WriteClone;
                request.lines = SmallLines();
                return;
            case Operation::Init:
                request.operation = CloneOperation::WriteClone;
                request.lines = {std::u16string(kInitializationLine)};
                return;
            case Operation::Firmware: {
                request.operation = CloneOperation::UpdateFirmware;
                const std::vector<uint8_t> image = FirmwareBytes(c.firmwareSize);
                firmwarePath_ = std::filesystem::temp_directory_path() /
                                ("pelion-radiosim-image-" + std::to_string(getpid()) + ".bin");
                std::ofstream(firmwarePath_, std::ios::binary)
                    .write(reinterpret_cast<const char*>(image.data()),
                           static_cast<std::streamsize>(image.size()));
                request.SetPath(firmwarePath_.u16string());
                outcome.sentFirmware = image;
                outcome.sentFirmware.resize(clone::PaddedLength(image.size()), 0);
                return;
            }
        }
    }

    SessionCounter sessions_;
    std::unique_ptr<radiosim::RadioSimulator> radio_;
    std::filesystem::path firmwarePath_;
};

// --- checks shared by the cases ---

void ExpectReadMatchesRadio(const Outcome& o) {
    ASSERT_FALSE(o.stats.configuration.empty());
    for (const std::u16string& line : o.stats.configuration) {
        const size_t equals = line.find(u'=');
        EXPECT_EQ(o.data.GetValue(line.substr(0, equals), u"(absent)"), line.substr(equals + 1))
            << Ascii(line);
    }
    EXPECT_EQ(o.data.Size(), o.stats.configuration.size());
    EXPECT_EQ(o.progress.back(), 1925u);
}

void ExpectRadioHoldsChangedSettings(const Outcome& o) {
    EXPECT_EQ(ValueIn(o.stats.configuration, u"tac_01"), u"off");
    EXPECT_EQ(ValueIn(o.stats.configuration, u"name_01_03"), u"Depot");
    EXPECT_EQ(o.stats.lastWrite, PaddedCloneText(ChangedLines()));
    EXPECT_EQ(o.stats.writesCompleted, 1u);
}

void ExpectRadioUnchanged(const Outcome& o) {
    EXPECT_EQ(o.stats.writesCompleted, 0u);
    EXPECT_EQ(ValueIn(o.stats.configuration, u"tac_01"), u"on");
}

size_t WriteGroups() {
    return Groups(PaddedCloneText(ChangedLines()).size(), clone::kWriteGroupBlocks);
}

size_t Zeros(const std::vector<uint32_t>& progress) {
    return static_cast<size_t>(std::count(progress.begin(), progress.end(), 0u));
}

void ExpectFirmwareArrived(const Outcome& o) {
    EXPECT_EQ(o.radioFirmware, o.sentFirmware);
    EXPECT_EQ(o.stats.firmwareCrc, ComputeCrc32(o.sentFirmware.data(), o.sentFirmware.size()));
    EXPECT_EQ(o.stats.firmwareUpdatesCompleted, 1u);
}

// Bytes of the block frames the serial link paces.
size_t PacedBytes(const Case& c) {
    size_t padded = 0;
    if (c.operation == Operation::SmallWrite) padded = PaddedCloneText(SmallLines()).size();
    if (c.operation == Operation::Firmware) padded = clone::PaddedLength(c.firmwareSize);
    return padded / clone::kBlockSize * clone::kBlockFrameSize;
}

class RadioSimCommand : public testing::TestWithParam<Case> {};

TEST_P(RadioSimCommand, EndsWithTheExpectedResult) {
    const Case& c = GetParam();
    RadioBench bench;
    ASSERT_NO_FATAL_FAILURE(bench.Start(c));
    const Outcome outcome = bench.Execute(c);
    if (c.expected == kAnyFailure) {
        EXPECT_NE(outcome.result, 0);
    } else {
        EXPECT_EQ(outcome.result, c.expected);
    }
    EXPECT_GE(outcome.elapsed.count(), c.atLeast.count());
    if (c.bitRate != 0) {
        EXPECT_EQ(outcome.stats.serialSpeed, c.bitRate);
        // Block frames go out at 70 % of the nominal byte rate: 297 µs a byte at 38400 bit/s,
        // 99 at 115200. The link sleeps whole milliseconds, so allow a tenth less.
        const double byteTimeUs = c.bitRate == 38400 ? 297 : 99;
        EXPECT_GE(static_cast<double>(outcome.elapsed.count()),
                  0.9 * static_cast<double>(PacedBytes(c)) * byteTimeUs / 1000.0);
    }
    if (c.check) c.check(outcome);
}

std::set<unsigned> Ordinals(unsigned count) {
    std::set<unsigned> ordinals;
    for (unsigned i = 1; i <= count; ++i)
        ordinals.insert(i);
    return ordinals;
}

void Noise(radiosim::FaultPlan& f) {
    f.garbageBeforeAnswers = true;
    f.wrongAddressBeforeAnswers = true;
}

const std::u16string kPassword = u"1234";

const Case kLoopbackCases[] = {
    // A healthy radio.
    {.name = "InfoClean",
     .operation = Operation::Info,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.data.GetValue(u"code", u""), clone::kModelCode);
             EXPECT_EQ(o.data.GetValue(u"model", u""), u"Pelion #31");
             EXPECT_EQ(o.data.GetValue(u"ver", u""), u"2.10.04");
             EXPECT_EQ(o.progress, (std::vector<uint32_t>{1, 2, 3}));
         }},
    {.name = "ReadClean",
     .operation = Operation::Read,
     .check =
         [](const Outcome& o) {
             ExpectReadMatchesRadio(o);
             EXPECT_EQ(o.stats.readsCompleted, 1u);
             EXPECT_EQ(o.stats.readGroupsRejected, 0u);
         }},
    {.name = "WriteClean",
     .operation = Operation::Write,
     .check =
         [](const Outcome& o) {
             ExpectRadioHoldsChangedSettings(o);
             EXPECT_EQ(o.stats.groupChecksAccepted, WriteGroups());
             EXPECT_EQ(o.stats.groupChecksRejected, 0u);
         }},
    {.name = "InitAfterWrite",
     .operation = Operation::Init,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(ValueIn(o.stats.configuration, u"tac_01"), u"on");
             EXPECT_NE(ValueIn(o.stats.configuration, u"name_01_03"), u"Depot");
             EXPECT_EQ(o.stats.lastWrite, PaddedCloneText({std::u16string(kInitializationLine)}));
             EXPECT_EQ(o.stats.writesCompleted, 2u);
         }},
    {.name = "FirmwareClean",
     .operation = Operation::Firmware,
     .check =
         [](const Outcome& o) {
             ExpectFirmwareArrived(o);
             EXPECT_EQ(o.stats.groupChecksAccepted, 2u);  // 100 blocks and 25
         }},

    // Group checks the radio answers: five failures in a row are survived, a sixth is not.
    {.name = "WriteFiveRejectedThenAccepted",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.rejectFirstGroupChecks = 5; },
     .check =
         [](const Outcome& o) {
             ExpectRadioHoldsChangedSettings(o);
             EXPECT_EQ(o.stats.groupChecksRejected, 5u);
             EXPECT_EQ(o.stats.groupChecksAccepted, WriteGroups());
             EXPECT_EQ(Zeros(o.progress), 5u);
         }},
    {.name = "WriteSixRejected",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.rejectFirstGroupChecks = 6; },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             ExpectRadioUnchanged(o);
             EXPECT_EQ(o.stats.groupChecksRejected, 6u);
             EXPECT_EQ(o.stats.groupChecksAccepted, 0u);
         }},
    {.name = "FirmwareFiveRejectedThenAccepted",
     .operation = Operation::Firmware,
     .faults = [](radiosim::FaultPlan& f) { f.rejectFirstGroupChecks = 5; },
     .check =
         [](const Outcome& o) {
             ExpectFirmwareArrived(o);
             EXPECT_EQ(o.stats.groupChecksRejected, 5u);
         }},
    {.name = "FirmwareSixRejected",
     .operation = Operation::Firmware,
     .faults = [](radiosim::FaultPlan& f) { f.rejectFirstGroupChecks = 6; },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.radioFirmware.empty());
             EXPECT_EQ(o.stats.groupChecksRejected, 6u);
         }},
    // An answer that is neither accepted nor rejected is a failure that sends nothing again.
    {.name = "WriteSixUnexpectedAnswers",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.oddGroupCheckAnswers = Ordinals(6); },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             ExpectRadioUnchanged(o);
             EXPECT_EQ(o.stats.groupChecksOdd, 6u);
             EXPECT_EQ(Zeros(o.progress), 0u);
         }},
    {.name = "InitOneUnexpectedAnswer",
     .operation = Operation::Init,
     .faults = [](radiosim::FaultPlan& f) { f.oddGroupCheckAnswers = {1}; },
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.groupChecksOdd, 1u);
             EXPECT_EQ(o.stats.writesCompleted, 2u);
             EXPECT_EQ(ValueIn(o.stats.configuration, u"tac_01"), u"on");
         }},

    // Group checks the radio sends: a bad group is asked for again; more than five in a row
    // end the read.
    {.name = "ReadOneCorruptGroupResent",
     .operation = Operation::Read,
     .faults = [](radiosim::FaultPlan& f) { f.corruptReadGroupChecks = {2}; },
     .check =
         [](const Outcome& o) {
             ExpectReadMatchesRadio(o);
             EXPECT_EQ(o.stats.readGroupsRejected, 1u);
         }},
    {.name = "ReadFiveCorruptGroupsThenAccepted",
     .operation = Operation::Read,
     .faults = [](radiosim::FaultPlan& f) { f.corruptReadGroupChecks = Ordinals(5); },
     .check =
         [](const Outcome& o) {
             ExpectReadMatchesRadio(o);
             EXPECT_EQ(o.stats.readGroupsRejected, 5u);
         }},
    {.name = "ReadSixCorruptGroups",
     .operation = Operation::Read,
     .faults = [](radiosim::FaultPlan& f) { f.corruptReadGroupChecks = Ordinals(6); },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.readGroupsRejected, 6u);
             EXPECT_EQ(o.stats.readGroupsAccepted, 0u);
             EXPECT_EQ(o.stats.readsCompleted, 0u);
         }},
    {.name = "ReadCorruptEndCrc",
     .operation = Operation::Read,
     .faults = [](radiosim::FaultPlan& f) { f.corruptReadEndCrc = true; },
     .expected = kResultCrc,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.readsCompleted, 1u);
             EXPECT_EQ(std::count(o.progress.begin(), o.progress.end(), 1925u), 0);
         }},

    // The radio's verdict after the end frame.
    {.name = "WriteNonzeroStatus",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.writeStatus = 1; },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             ExpectRadioUnchanged(o);
             EXPECT_EQ(o.stats.lastWriteStatus, 1u);
             EXPECT_EQ(o.stats.lastWrite, PaddedCloneText(ChangedLines()));
         }},
    {.name = "FirmwareNonzeroStatus",
     .operation = Operation::Firmware,
     .faults = [](radiosim::FaultPlan& f) { f.firmwareStatus = 0x10; },
     .expected = kResultInvalidData,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.firmwareUpdatesCompleted, 0u);
             EXPECT_TRUE(o.radioFirmware.empty());
         }},

    // Identity and password.
    {.name = "InfoOtherModel",
     .operation = Operation::Info,
     .radioCode = u"KT7140#32",
     .expected = kResultBadUnit},
    {.name = "InfoModelWithTrailingSpace",
     .operation = Operation::Info,
     .radioCode = u"KT7140#31 ",
     .expected = kResultBadUnit},
    {.name = "ReadWrongPassword",
     .operation = Operation::Read,
     .promptAnswer = u"9999",
     .radioPassword = kPassword,
     .expected = kResultInvalidPassword,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.prompted);
             EXPECT_EQ(o.stats.passwordChecksRejected, 1u);
             EXPECT_EQ(o.stats.readsCompleted, 0u);
         }},
    {.name = "ReadRightPassword",
     .operation = Operation::Read,
     .promptAnswer = kPassword,
     .radioPassword = kPassword,
     .check =
         [](const Outcome& o) {
             EXPECT_TRUE(o.prompted);
             EXPECT_EQ(o.stats.passwordChecksAccepted, 1u);
             ExpectReadMatchesRadio(o);
         }},
    {.name = "WriteWrongPassword",
     .operation = Operation::Write,
     .promptAnswer = u"12345",
     .radioPassword = kPassword,
     .expected = kResultInvalidPassword,
     .check = ExpectRadioUnchanged},
    {.name = "FirmwareRightPassword",
     .operation = Operation::Firmware,
     .promptAnswer = kPassword,
     .radioPassword = kPassword,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.passwordChecksAccepted, 1u);
             ExpectFirmwareArrived(o);
         }},

    // Stray bytes and frames for someone else (saying the opposite) before every answer.
    {.name = "InfoThroughNoise",
     .operation = Operation::Info,
     .faults = Noise,
     .check = [](const Outcome& o) { EXPECT_EQ(o.data.GetValue(u"model", u""), u"Pelion #31"); }},
    {.name = "ReadThroughNoise",
     .operation = Operation::Read,
     .faults = Noise,
     .check =
         [](const Outcome& o) {
             ExpectReadMatchesRadio(o);
             EXPECT_EQ(o.stats.readGroupsRejected, 0u);
         }},
    {.name = "WriteThroughNoise",
     .operation = Operation::Write,
     .faults = Noise,
     .check =
         [](const Outcome& o) {
             ExpectRadioHoldsChangedSettings(o);
             EXPECT_EQ(Zeros(o.progress), 0u) << "a decoy rejection was taken";
         }},
    {.name = "FirmwareThroughNoise",
     .operation = Operation::Firmware,
     .faults = Noise,
     .check = ExpectFirmwareArrived},

    // The radio ends the connection in the middle of a transfer.
    {.name = "ReadDroppedAfterBlocks",
     .operation = Operation::Read,
     .faults = [](radiosim::FaultPlan& f) { f.dropAfterBlocks = 30; },
     .timeoutMs = 1000,
     .expected = kResultTimeout,
     .check = [](const Outcome& o) { EXPECT_EQ(o.stats.readsCompleted, 0u); }},
    {.name = "WriteDroppedAfterBlocks",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.dropAfterBlocks = 25; },
     .expected = kAnyFailure,
     .check =
         [](const Outcome& o) {
             ExpectRadioUnchanged(o);
             EXPECT_EQ(o.stats.groupChecksAccepted, 1u);
         }},

    // Silence: the reply limits themselves, 4000 ms and 6000 ms once blocks flow.
    {.name = "InfoSilent",
     .operation = Operation::Info,
     .faults = [](radiosim::FaultPlan& f) { f.silentCommands = {clone::kInfoRequest}; },
     .expected = kResultTimeout,
     .atLeast = Milliseconds(4000)},
    {.name = "WriteGroupCheckSilent",
     .operation = Operation::Write,
     .faults = [](radiosim::FaultPlan& f) { f.silentCommands = {clone::kControl}; },
     .expected = kResultTimeout,
     .check = ExpectRadioUnchanged,
     .atLeast = Milliseconds(6000)},
    // Slow answers within the limits.
    {.name = "InfoAnsweredAfterThreeSeconds",
     .operation = Operation::Info,
     .faults = [](radiosim::FaultPlan& f) { f.answerDelayMs = 3000; }},
    {.name = "InitAnsweredAfterOneSecondEach",
     .operation = Operation::Init,
     .faults = [](radiosim::FaultPlan& f) { f.answerDelayMs = 1000; },
     .check =
         [](const Outcome& o) { EXPECT_EQ(ValueIn(o.stats.configuration, u"tac_01"), u"on"); }},
};

// Serial line: the speed change at 9600 first, then the working rate; block frames paced.
const Case kSerialCases[] = {
    {.name = "SmallWriteAt38400",
     .operation = Operation::SmallWrite,
     .bitRate = 38400,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.speedChanges, 1u);
             EXPECT_EQ(o.stats.lastWrite, PaddedCloneText(SmallLines()));
             EXPECT_EQ(o.stats.lastWrite.size(), 21 * clone::kBlockSize);
             EXPECT_EQ(o.stats.groupChecksAccepted, 2u);
             EXPECT_EQ(o.stats.writesCompleted, 1u);
         }},
    {.name = "ReadAt115200",
     .operation = Operation::Read,
     .bitRate = 115200,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.speedChanges, 1u);
             ExpectReadMatchesRadio(o);
         }},
    {.name = "ReadWithPasswordAt38400",
     .operation = Operation::Read,
     .bitRate = 38400,
     .promptAnswer = kPassword,
     .radioPassword = kPassword,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.speedChanges, 2u);  // the information step and the read
             EXPECT_TRUE(o.prompted);
             EXPECT_EQ(o.stats.passwordChecksAccepted, 1u);
             ExpectReadMatchesRadio(o);
         }},
    {.name = "FirmwareAt115200",
     .operation = Operation::Firmware,
     .bitRate = 115200,
     .firmwareSize = 3000,
     .check =
         [](const Outcome& o) {
             EXPECT_EQ(o.stats.speedChanges, 1u);
             ExpectFirmwareArrived(o);
         }},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Loopback, RadioSimCommand, testing::ValuesIn(kLoopbackCases), CaseName);
INSTANTIATE_TEST_SUITE_P(SerialLine, RadioSimCommand, testing::ValuesIn(kSerialCases), CaseName);

}  // namespace
}  // namespace pelion
