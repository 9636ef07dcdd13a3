// Each injected fault does what it says, and only that.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

#include "PcLine.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "radiosim/RadioSimulator.h"

namespace pelion::radiosim {

// Lets gtest print a FaultsFired value by counter name when the EXPECT_EQ on faultsFired at the
// end of CountsWhatActed fails. It sits in pelion::radiosim so argument-dependent lookup finds it.
void PrintTo(const FaultsFired& fired, std::ostream* out) {
    *out << "{rejectedGroupChecks " << fired.rejectedGroupChecks << ", oddGroupCheckAnswers "
         << fired.oddGroupCheckAnswers << ", corruptedReadChecks " << fired.corruptedReadChecks
         << ", statusAnswers " << fired.statusAnswers << ", keptOldValues " << fired.keptOldValues
         << ", silencedFrames " << fired.silencedFrames << ", droppedTransfers "
         << fired.droppedTransfers << ", delayedAnswers " << fired.delayedAnswers
         << ", answersAfterNoise " << fired.answersAfterNoise << "}";
}

}  // namespace pelion::radiosim

namespace radiosim_test {
namespace {

using pelion::radiosim::FaultPlan;
using pelion::radiosim::FaultsFired;
using pelion::radiosim::RadioOptions;
using pelion::radiosim::RadioSimulator;
namespace clone = pelion::clone;

// `blocks` blocks of clone text.
std::string TextOfBlocks(size_t blocks) {
    // Every byte is 'A', so the text is blocks * kBlockSize bytes long. For example, 41 blocks
    // fill two groups of 20 and a third group of one block.
    return std::string(blocks * clone::kBlockSize, 'A');
}

// Each UTF-16 unit of the built text becomes one char, so WriteClone sends one byte per character.
std::string CloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = pelion::CIniData::BuildHexText(lines);
    return std::string(hex.begin(), hex.end());
}

// `lines` with the value of `key` replaced.
std::vector<std::u16string> WithValue(std::vector<std::u16string> lines, std::u16string_view key,
                                      std::u16string_view value) {
    // Every line whose key matches is replaced. When no line matches, the lines come back
    // unchanged, which is why KeepOldValue asserts that the result differs.
    for (std::u16string& line : lines) {
        // Requires '=' right after the key, so "tac_01" does not match a line like "tac_010=...".
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == u'=')
            line = std::u16string(key) + u"=" + std::u16string(value);
    }
    return lines;
}

// plan fills the FaultPlan before the radio is built. check then drives the already connected line
// and reads the radio's Stats.
struct FaultCase {
    const char* name;
    std::function<void(FaultPlan&)> plan;
    std::function<void(RadioSimulator&, PcLine&)> check;
};

// Only the name is printed, because the std::function members cannot be.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

const FaultCase kFaultCases[] = {
    {"RejectFirstGroupChecks", [](FaultPlan& plan) { plan.rejectFirstGroupChecks = 2; },
     [](RadioSimulator& radio, PcLine& line) {
         // With rejectFirstGroupChecks = 2 and one group, check ordinals 1 and 2 are rejected and
         // the group is sent three times: {1, 1, 0}.
         const TransferResult result = WriteClone(line, TextOfBlocks(1));
         EXPECT_EQ(result.answers, (std::vector<uint8_t>{1, 1, 0}));
         EXPECT_EQ(result.status, 0u);
         // Counted since start: the next transfer is healthy.
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).answers, std::vector<uint8_t>{0});
         // One accepted check in each of the two transfers gives 2 accepted; the two rejections
         // all fall in the first transfer.
         EXPECT_EQ(radio.Stats().groupChecksRejected, 2u);
         EXPECT_EQ(radio.Stats().groupChecksAccepted, 2u);
     }},
    {"RejectGivenGroupChecks", [](FaultPlan& plan) { plan.rejectGroupChecks = {2}; },
     [](RadioSimulator& radio, PcLine& line) {
         // 41 blocks make groups of 20, 20 and 1. Check 1 accepts group 1, check 2 rejects group
         // 2, check 3 accepts its resend, and check 4 accepts group 3.
         const TransferResult result = WriteClone(line, TextOfBlocks(41));
         EXPECT_EQ(result.answers, (std::vector<uint8_t>{0, 1, 0, 0}));
         EXPECT_EQ(result.status, 0u);
         // The rejected group is not stored twice: the radio holds exactly the 41 blocks sent.
         EXPECT_EQ(radio.Stats().lastWrite.size(), 41 * clone::kBlockSize);
         // Counted per transfer: the second check of a firmware update is rejected too.
         EXPECT_EQ(UpdateFirmware(line, Bytes(101 * clone::kBlockSize, 0x5A)).answers,
                   (std::vector<uint8_t>{0, 1, 0}));
     }},
    {"OddGroupCheckAnswer", [](FaultPlan& plan) { plan.oddGroupCheckAnswers = {1}; },
     [](RadioSimulator& radio, PcLine& line) {
         // The odd answer 0x07 is recorded but not treated as a rejection: there is a single
         // answer, with no resend.
         const TransferResult result = WriteClone(line, TextOfBlocks(1));
         EXPECT_EQ(result.answers, std::vector<uint8_t>{0x07});
         EXPECT_EQ(result.status, 0u);  // the group was kept
         EXPECT_EQ(radio.Stats().groupChecksOdd, 1u);
     }},
    {"CorruptReadGroupCheck", [](FaultPlan& plan) { plan.corruptReadGroupChecks = {1}; },
     [](RadioSimulator& radio, PcLine& line) {
         // Group check 1 carries a CRC that does not match, so ReadClone rejects that group, and
         // the radio sends it again under check 2.
         const ReadResult read = ReadClone(line);
         ASSERT_TRUE(read.ended);
         ASSERT_GE(read.checkCrcOk.size(), 2u);
         EXPECT_FALSE(read.checkCrcOk[0]);
         EXPECT_TRUE(read.checkCrcOk[1]);
         // The rejected group came again and the whole text arrived.
         EXPECT_EQ(read.text.size(), read.endLength);
         EXPECT_EQ(read.endCrc,
                   pelion::ComputeCrc32(reinterpret_cast<const uint8_t*>(read.text.data()),
                                        read.text.size()));
         EXPECT_EQ(radio.Stats().readGroupsRejected, 1u);
     }},
    {"CorruptReadEndCrc", [](FaultPlan& plan) { plan.corruptReadEndCrc = true; },
     [](RadioSimulator&, PcLine& line) {
         // Only the end CRC is spoiled: the length still agrees with the received text while the
         // announced CRC does not.
         const ReadResult read = ReadClone(line);
         ASSERT_TRUE(read.ended);
         EXPECT_EQ(read.endLength, read.text.size());
         EXPECT_NE(read.endCrc,
                   pelion::ComputeCrc32(reinterpret_cast<const uint8_t*>(read.text.data()),
                                        read.text.size()));
     }},
    {"WriteStatus", [](FaultPlan& plan) { plan.writeStatus = 5; },
     [](RadioSimulator& radio, PcLine& line) {
         // A nonzero write status leaves the held configuration as it was and does not count as a
         // completed write.
         const std::vector<std::u16string> before = radio.Stats().configuration;
         const std::u16string hex = pelion::CIniData::BuildHexText({u"tac_01=off"});
         EXPECT_EQ(WriteClone(line, std::string(hex.begin(), hex.end())).status, 5u);
         EXPECT_EQ(radio.Stats().configuration, before);
         EXPECT_EQ(radio.Stats().writesCompleted, 0u);
     }},
    {"KeepOldValue", [](FaultPlan& plan) { plan.keepOldValueKeys = {u"tac_01"}; },
     [](RadioSimulator& radio, PcLine& line) {
         // The whole configuration back with two values changed: the write is accepted, and
         // only the named key keeps its old value.
         const std::vector<std::u16string> before = radio.Stats().configuration;
         // These guards ensure both keys exist and would actually change, so the later equality
         // checks cannot pass by doing nothing.
         ASSERT_NE(WithValue(before, u"tac_01", u"off"), before);
         ASSERT_NE(WithValue(before, u"mic_gain_01", u"3"), before);
         const std::vector<std::u16string> sent =
             WithValue(WithValue(before, u"tac_01", u"off"), u"mic_gain_01", u"3");
         EXPECT_EQ(WriteClone(line, CloneText(sent)).status, 0u);
         EXPECT_EQ(radio.Stats().writesCompleted, 1u);
         // The held configuration equals the old one with only mic_gain_01 changed; tac_01 kept
         // its previous value.
         EXPECT_EQ(radio.Stats().configuration, WithValue(before, u"mic_gain_01", u"3"));
         // A read-back shows it.
         pelion::CIniData held;
         // The read text carries zero padding after the settings, so it is cut at the first '\0'
         // before parsing.
         const std::string text = ReadClone(line).text;
         held.ParseHexText(std::u16string(text.begin(), text.begin() + text.find('\0')));
         EXPECT_EQ(held.GetValue(u"tac_01", u""), u"on");
         EXPECT_EQ(held.GetValue(u"mic_gain_01", u""), u"3");
     }},
    {"FirmwareStatus", [](FaultPlan& plan) { plan.firmwareStatus = 0x10; },
     [](RadioSimulator& radio, PcLine& line) {
         // A nonzero firmware status stores no image, so firmwareSize stays 0.
         EXPECT_EQ(UpdateFirmware(line, Bytes(300, 1)).status, 0x10u);
         EXPECT_EQ(radio.Stats().firmwareSize, 0u);
     }},
    {"SilentCommand", [](FaultPlan& plan) { plan.silentCommands = {clone::kInfoRequest}; },
     [](RadioSimulator& radio, PcLine& line) {
         // The start frame is sent by hand, because the info request is the silenced command and
         // ReadInfo would wait for an answer.
         line.Send(StartFrame(clone::kInfoRequest));
         EXPECT_EQ(line.Next(kSilence), std::nullopt);
         EXPECT_TRUE(ReadClone(line).ended);  // other commands are answered
         // Clearing the plan on the running radio takes effect for the same connection.
         radio.SetFaults({});
         EXPECT_EQ(ReadInfo(line).GetValue(u"code", u""), u"KT7140#31");
     }},
    {"DropDuringWrite", [](FaultPlan& plan) { plan.dropAfterBlocks = 3; },
     [](RadioSimulator& radio, PcLine& line) {
         // One write, so that it is out before the radio hangs up.
         Bytes frames = StartFrame(clone::kWriteRequest);
         for (int block = 0; block < 5; ++block) {
             const Bytes frame = PcFrame(clone::kDataBlock, Padded("A"));
             frames.insert(frames.end(), frame.begin(), frame.end());
         }
         line.Send(frames);
         // Success here means the radio closed the connection, not that it answered.
         EXPECT_TRUE(line.WaitClosed());
         // The next connection is served.
         const std::unique_ptr<PcLine> next = PcLine::ConnectTcp(radio.Port());
         ASSERT_NE(next, nullptr);
         EXPECT_EQ(ReadInfo(*next).Size(), 5u);
         EXPECT_EQ(radio.Stats().connections, 2u);
     }},
    {"DropDuringRead", [](FaultPlan& plan) { plan.dropAfterBlocks = 5; },
     [](RadioSimulator&, PcLine& line) {
         line.Send(StartFrame(clone::kReadRequest));
         int blocks = 0;
         // Counts data blocks until Next gives nothing, on timeout or close. Byte 3 of a PC-bound
         // frame is its command, so any end frame or other reply counts as a failure.
         while (const std::optional<Bytes> frame = line.Next()) {
             if ((*frame)[3] == clone::kDataBlock)
                 ++blocks;
             else
                 ADD_FAILURE() << "unexpected frame";
         }
         EXPECT_TRUE(line.WaitClosed());
         // Exactly dropAfterBlocks blocks were sent before the hang-up.
         EXPECT_EQ(blocks, 5);
     }},
    {"AnswerDelay", [](FaultPlan& plan) { plan.answerDelayMs = 250; },
     [](RadioSimulator&, PcLine& line) {
         const auto start = std::chrono::steady_clock::now();
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         // Checks for at least 240 ms, just under the configured 250 ms delay.
         EXPECT_GE(std::chrono::steady_clock::now() - start, 240ms);
     }},
    {"GarbageBeforeAnswers", [](FaultPlan& plan) { plan.garbageBeforeAnswers = true; },
     [](RadioSimulator&, PcLine& line) {
         EXPECT_EQ(ReadInfo(line).GetValue(u"code", u""), u"KT7140#31");
         // The first received byte is a stray one rather than a frame start. The frame is still
         // found after it.
         ASSERT_GE(line.Raw().size(), 2u);
         EXPECT_EQ(line.Raw()[0], 0x55);  // the stray bytes did go out
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).status, 0u);
     }},
    {"WrongAddressBeforeAnswers", [](FaultPlan& plan) { plan.wrongAddressBeforeAnswers = true; },
     [](RadioSimulator&, PcLine& line) {
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         // PcLine discarded two complete frames not addressed to the PC before the information
         // reply.
         EXPECT_EQ(line.Discarded(), 2u);
         // The decoys before each group check answer say "rejected"; the real one accepts.
         const TransferResult result = WriteClone(line, TextOfBlocks(21));
         EXPECT_EQ(result.answers, (std::vector<uint8_t>{0, 0}));
         EXPECT_EQ(result.status, 0u);
         // The write's answers brought six more discarded frames, taking the count from 2 to 8.
         EXPECT_EQ(line.Discarded(), 8u);
     }},
};

class RadioFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The fault plan is fixed before construction. Port 0 lets the system pick a free port, which
// Port() then reports.
TEST_P(RadioFaultTest, DoesWhatItSays) {
    RadioOptions options;
    GetParam().plan(options.faults);
    RadioSimulator radio(std::move(options));
    std::string error;
    ASSERT_TRUE(radio.StartTcp("127.0.0.1", 0, error)) << error;
    const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(radio.Port());
    ASSERT_NE(line, nullptr);
    GetParam().check(radio, *line);
}

// The case name becomes the test name, so each name must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, RadioFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// The plan's own count of what it did: each fault counts when it acts, and only then.
struct FiredCase {
    const char* name;
    std::function<void(FaultPlan&)> plan;
    std::function<void(PcLine&)> exchange;  // what the PC does
    FaultsFired expected;
};

void PrintTo(const FiredCase& c, std::ostream* out) {
    *out << c.name;
}

// Information, a read, a write and a firmware update, each from start to end.
void EveryOperation(PcLine& line) {
    EXPECT_EQ(ReadInfo(line).Size(), 5u);
    EXPECT_TRUE(ReadClone(line).ended);
    EXPECT_TRUE(WriteClone(line, TextOfBlocks(21)).status.has_value());
    EXPECT_TRUE(UpdateFirmware(line, Bytes(300, 1)).status.has_value());
}

const FiredCase kFiredCases[] = {
    {"HealthyRadio", [](FaultPlan&) {}, EveryOperation, {}},
    {"WriteFaultsDuringRead",
     [](FaultPlan& plan) {
         // Every write-side fault is set, including silencing the write request. Only information
         // and a read run, so none of them act and the expected counts stay zero.
         plan.rejectFirstGroupChecks = 1;
         plan.rejectGroupChecks = {1, 2};
         plan.oddGroupCheckAnswers = {1};
         plan.writeStatus = 3;
         plan.firmwareStatus = 4;
         plan.silentCommands = {clone::kWriteRequest};
         plan.keepOldValueKeys = {u"tac_01"};
     },
     [](PcLine& line) {
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         EXPECT_TRUE(ReadClone(line).ended);
     },
     {}},
    {"ReadFaultsDuringWrite",
     [](FaultPlan& plan) {
         // dropAfterBlocks 22 is never reached by a 21-block write, and the read faults find no
         // read, so nothing is counted.
         plan.corruptReadGroupChecks = {1};
         plan.corruptReadEndCrc = true;
         plan.dropAfterBlocks = 22;  // one more than the write sends
     },
     [](PcLine& line) {
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         EXPECT_EQ(WriteClone(line, TextOfBlocks(21)).status, 0u);
     },
     {}},
    {"RejectedChecksOnlyThoseThatCame",
     [](FaultPlan& plan) {
         // A one-block write produces checks 1 and 2, ordinal 1 plus its resend. Ordinal 3 never
         // comes, so only one rejection is counted.
         plan.rejectGroupChecks = {1, 3};
     },  // one block: checks 1 and 2
     [](PcLine& line) {
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).answers, (std::vector<uint8_t>{1, 0}));
     },
     {.rejectedGroupChecks = 1}},
    {"RejectFirstGroupChecks",
     [](FaultPlan& plan) { plan.rejectFirstGroupChecks = 2; },
     [](PcLine& line) {
         // Two one-block transfers use three check ordinals in total; the first two are rejected,
         // giving a count of 2.
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).status, 0u);
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).status, 0u);
     },
     {.rejectedGroupChecks = 2}},
    {"RejectedWhateverTheCrc",
     [](FaultPlan& plan) { plan.rejectGroupChecks = {1}; },
     [](PcLine& line) {
         // Check 1 is sent with a wrong CRC and is also on the plan's reject list. The plan's
         // rejection still counts once, and the resend completes the write.
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1), {.corruptChecks = {1}, .endField = {}}).status,
                   0u);
     },
     {.rejectedGroupChecks = 1}},
    {"OddAnswer",
     [](FaultPlan& plan) { plan.oddGroupCheckAnswers = {2}; },
     [](PcLine& line) { EXPECT_EQ(WriteClone(line, TextOfBlocks(41)).status, 0u); },
     {.oddGroupCheckAnswers = 1}},
    {"CorruptedReadChecks",
     [](FaultPlan& plan) {
         // The corrupted group check and the corrupted end CRC each count once, giving 2.
         plan.corruptReadGroupChecks = {1};
         plan.corruptReadEndCrc = true;
     },
     [](PcLine& line) { EXPECT_TRUE(ReadClone(line).ended); },
     {.corruptedReadChecks = 2}},
    {"WriteAndFirmwareStatus",
     [](FaultPlan& plan) {
         // The write status and the firmware status each count once, giving 2.
         plan.writeStatus = 1;
         plan.firmwareStatus = 2;
     },
     [](PcLine& line) {
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).status, 1u);
         EXPECT_EQ(UpdateFirmware(line, Bytes(300, 1)).status, 2u);
     },
     {.statusAnswers = 2}},
    {"KeptOnlyWhereTheWriteChangedIt",
     [](FaultPlan& plan) {
         // Writing a value equal to the held one does not count. The expected single count matches
         // the second write turning tac_01 from on to off.
         plan.keepOldValueKeys = {u"tac_01", u"mic_gain_01"};
     },
     [](PcLine& line) {
         EXPECT_EQ(WriteClone(line, CloneText({u"tac_01=on", u"mic_gain_01=0"})).status, 0u);
         EXPECT_EQ(WriteClone(line, CloneText({u"tac_01=off", u"mic_gain_01=0"})).status, 0u);
     },
     {.keptOldValues = 1}},
    {"FailedEndCheckIsNoStatusFault",
     [](FaultPlan& plan) { plan.writeStatus = 5; },
     [](PcLine& line) {
         // Sixteen '0' characters replace the end field, so the radio fails the end check and
         // answers status 1. writeStatus never applies, and statusAnswers stays 0.
         const TransferFaults wrongEnd{.corruptChecks = {}, .endField = std::string(16, '0')};
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1), wrongEnd).status, 1u);
     },
     {}},
    {"SilencedFrames",
     [](FaultPlan& plan) { plan.silentCommands = {clone::kInfoRequest}; },
     [](PcLine& line) {
         // Both silenced start frames count, even though the PC waits for neither.
         line.Send(StartFrame(clone::kInfoRequest));
         line.Send(StartFrame(clone::kInfoRequest));
         EXPECT_EQ(line.Next(kSilence), std::nullopt);
         EXPECT_TRUE(ReadClone(line).ended);
     },
     {.silencedFrames = 2}},
    {"DroppedTransfer",
     [](FaultPlan& plan) { plan.dropAfterBlocks = 5; },
     [](PcLine& line) {
         // A read dropped after five blocks has no end frame; WaitClosed then confirms the
         // hang-up.
         EXPECT_FALSE(ReadClone(line).ended);
         EXPECT_TRUE(line.WaitClosed());
     },
     {.droppedTransfers = 1}},
    {"DelayedAnswers",
     [](FaultPlan& plan) { plan.answerDelayMs = 1; },
     [](PcLine& line) {
         // Each of the two information answers is delayed once, giving 2.
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
     },
     {.delayedAnswers = 2}},
    {"NoiseBeforeAnswers",
     [](FaultPlan& plan) {
         plan.garbageBeforeAnswers = true;
         plan.wrongAddressBeforeAnswers = true;
     },
     [](PcLine& line) {
         // The expected 3 counts the information answer plus the write's group check answer and
         // result answer.
         EXPECT_EQ(ReadInfo(line).Size(), 5u);
         EXPECT_EQ(WriteClone(line, TextOfBlocks(1)).status, 0u);  // group check and result
     },
     {.answersAfterNoise = 3}},
};

class RadioFaultsFiredTest : public ::testing::TestWithParam<FiredCase> {};

TEST_P(RadioFaultsFiredTest, CountsWhatActed) {
    RadioOptions options;
    GetParam().plan(options.faults);
    RadioSimulator radio(std::move(options));
    std::string error;
    ASSERT_TRUE(radio.StartTcp("127.0.0.1", 0, error)) << error;
    const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(radio.Port());
    ASSERT_NE(line, nullptr);
    GetParam().exchange(*line);
    // The radio counts a frame it stays silent to, or a drop, after the PC stopped waiting.
    Eventually([&] { return radio.Stats().faultsFired == GetParam().expected; });
    EXPECT_EQ(radio.Stats().faultsFired, GetParam().expected);
}

// Test names come from the case names, as in the first suite.
INSTANTIATE_TEST_SUITE_P(Faults, RadioFaultsFiredTest, ::testing::ValuesIn(kFiredCases),
                         [](const ::testing::TestParamInfo<FiredCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace radiosim_test
