/*
 * Checks FrameAssembler, which turns the raw byte stream from the radio into whole frames, and the
 * port's receive gate in front of it. Bytes are pushed one at a time and the queued frames are
 * then taken. A frame is kept only if it starts at FE, carries the radio's address order EF EE and
 * ends at FD. A new FE restarts the frame, and a frame over the size bound is dropped whole.
 */
#include "link/FrameAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CCloneSoftSerialPort.h"

namespace pelion {
namespace {

using Bytes = std::vector<uint8_t>;

// Moves each frame's bytes out of the taken CSerialData.
std::vector<Bytes> Assemble(const Bytes& stream) {
    FrameAssembler assembler;
    for (const uint8_t byte : stream)
        assembler.PushByte(byte);
    std::vector<Bytes> frames;
    for (CSerialData& frame : assembler.TakeFrames())
        frames.push_back(std::move(frame.bytes));
    return frames;
}

struct AssemblerCase {
    const char* name;
    Bytes stream;
    std::vector<Bytes> frames;
};

class FrameAssemblerCases : public testing::TestWithParam<AssemblerCase> {};

TEST_P(FrameAssemblerCases, QueuesOnlyCompleteFramesFromTheRadio) {
    EXPECT_EQ(Assemble(GetParam().stream), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FrameAssemblerCases,
    testing::Values(
        AssemblerCase{
            "Plain", {0xFE, 0xEF, 0xEE, 0xE1, 0x41, 0xFD}, {{0xFE, 0xEF, 0xEE, 0xE1, 0x41, 0xFD}}},
        AssemblerCase{"GarbageBeforeStart",
                      {0x00, 0x41, 0xFD, 0x13, 0xFE, 0xEF, 0xEE, 0xE6, 0xFD},
                      {{0xFE, 0xEF, 0xEE, 0xE6, 0xFD}}},
        AssemblerCase{"StartInsideRestarts",
                      {0xFE, 0xEF, 0xEE, 0xE1, 0x30, 0xFE, 0xEF, 0xEE, 0xE6, 0x31, 0xFD},
                      {{0xFE, 0xEF, 0xEE, 0xE6, 0x31, 0xFD}}},
        AssemblerCase{"OwnAddressesDropped", {0xFE, 0xEE, 0xEF, 0xE0, 0xFD}, {}},
        AssemblerCase{"OtherAddressesDropped", {0xFE, 0xEF, 0x01, 0xE0, 0xFD}, {}},
        AssemblerCase{"ThreeBytesDropped", {0xFE, 0xEF, 0xFD}, {}},
        AssemblerCase{"EndWithoutStartDropped", {0xFD, 0xEF, 0xEE, 0xE1, 0xFD}, {}},
        AssemblerCase{
            "BackToBack",
            {0xFE, 0xEF, 0xEE, 0xE8, 0x00, 0xE8, 0x00, 0xFD, 0xFE, 0xEF, 0xEE, 0xE6, 0xFD},
            {{0xFE, 0xEF, 0xEE, 0xE8, 0x00, 0xE8, 0x00, 0xFD}, {0xFE, 0xEF, 0xEE, 0xE6, 0xFD}}}),
    [](const testing::TestParamInfo<AssemblerCase>& info) { return std::string(info.param.name); });

// A radio frame of exactly `size` bytes filled with 0x41; size must be at least 5 so that the
// header and end byte do not overlap.
Bytes FrameOfSize(size_t size) {
    Bytes frame(size, 0x41);
    frame[0] = 0xFE;
    frame[1] = 0xEF;
    frame[2] = 0xEE;
    frame[3] = 0xE1;
    frame[size - 1] = 0xFD;
    return frame;
}

// A frame one byte over kMaxFrameBytes is dropped, yet the largest allowed frame directly after it
// and a small frame after that both come through, so the assembler resynchronizes on the next FE.
TEST(FrameAssembler, DropsFramesLongerThanTheBoundWholeAndRecovers) {
    const Bytes largest = FrameOfSize(FrameAssembler::kMaxFrameBytes);
    Bytes stream = FrameOfSize(FrameAssembler::kMaxFrameBytes + 1);
    stream.insert(stream.end(), largest.begin(), largest.end());
    const Bytes small = {0xFE, 0xEF, 0xEE, 0xE6, 0xFD};
    stream.insert(stream.end(), small.begin(), small.end());

    const std::vector<Bytes> frames = Assemble(stream);

    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], largest);
    EXPECT_EQ(frames[1], small);
}

// With receiving disabled, bytes are discarded but lastReceiveMs still moves. After enabling, a
// tail without its FE never becomes a frame, so WaitReply times out with 1460 after 50 ms.
TEST(FrameAssembler, ReceiveDisabledDropsBytesButRecordsTheirTime) {
    CCloneSoftSerialPort link;
    link.receiveEnabled = 0;
    for (const uint8_t byte : {0xFE, 0xEF, 0xEE, 0xE6, 0xFD})
        link.OnReceiveByte(byte);
    EXPECT_NE(link.lastReceiveMs, 0u);

    link.receiveEnabled = 1;
    for (const uint8_t byte : {0xEF, 0xEE, 0xE6, 0xFD})
        link.OnReceiveByte(byte);
    link.timeoutMs = 50;
    EXPECT_EQ(link.WaitReply({0xE6}, nullptr, nullptr), 1460) << "a frame without its FE";
}

}  // namespace
}  // namespace pelion
