// The simulated radio on a pseudo-terminal, driven the way the PC's serial link drives a port:
// speed change at 9600, close, reopen, password, operation.

#include <gtest/gtest.h>

#include <thread>

#include "PcLine.h"
#include "link/CloneFrame.h"
#include "radiosim/RadioSimulator.h"

namespace radiosim_test {
namespace {

using pelion::radiosim::RadioOptions;
using pelion::radiosim::RadioSimulator;
namespace clone = pelion::clone;

TEST(RadioPtyTest, SpeedChangeAndReopenedLine) {
    RadioOptions options;
    options.password = u"pw";
    RadioSimulator radio(std::move(options));
    std::string error;
    ASSERT_TRUE(radio.StartPty(error)) << error;
    ASSERT_EQ(radio.DevicePath().rfind("/dev/", 0), 0u) << radio.DevicePath();

    {
        const std::unique_ptr<PcLine> line = PcLine::OpenSerial(radio.DevicePath());
        ASSERT_NE(line, nullptr);
        line->Send(PcFrame(clone::kControl,
                           "\x01"
                           "00009600"));
        EXPECT_EQ(line->Next(kSilence), std::nullopt);  // no answer to a speed change
    }
    EXPECT_TRUE(Eventually([&] { return radio.Stats().speedChanges == 1; }));
    EXPECT_EQ(radio.Stats().serialSpeed, 38400u);
    std::this_thread::sleep_for(100ms);

    {
        const std::unique_ptr<PcLine> line = PcLine::OpenSerial(radio.DevicePath());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(CheckPassword(*line, "pw"), true);
        const ReadResult read = ReadClone(*line);
        EXPECT_TRUE(read.ended);
        EXPECT_EQ(read.text.size(), read.endLength);
        EXPECT_EQ(ReadInfo(*line).GetValue(u"auth", u""), u"1");
    }
    std::this_thread::sleep_for(100ms);

    // Closing the line ended the session: the password check is needed again.
    {
        const std::unique_ptr<PcLine> line = PcLine::OpenSerial(radio.DevicePath());
        ASSERT_NE(line, nullptr);
        line->Send(StartFrame(clone::kReadRequest));
        EXPECT_EQ(line->Next(kSilence), std::nullopt);
        EXPECT_EQ(CheckPassword(*line, "pw"), true);
        EXPECT_TRUE(ReadClone(*line).ended);
    }
    EXPECT_EQ(radio.Stats().readsCompleted, 2u);
    radio.Stop();
}

}  // namespace
}  // namespace radiosim_test
