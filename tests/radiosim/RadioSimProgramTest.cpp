// The pelion-radiosim program: several radios from one command line, the keep-old fault from
// its option, and the usage errors.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "PcLine.h"
#include "support/RunningProgram.h"

namespace radiosim_test {
namespace {

using pelion::CIniData;

using pelion::test::RunningProgram;

std::string Program() {
    return pelion::test::ProgramBesideTests("pelion-radiosim");
}

// Builds the hex clone text and narrows each char16_t to one char, so it relies on the hex text
// being ASCII only.
std::string CloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = CIniData::BuildHexText(lines);
    return std::string(hex.begin(), hex.end());
}

// Opens a new connection for each call and reads the whole clone. It parses only up to the first
// NUL so the block padding is left out, and returns "<absent>" for a missing key or "<no
// connection>" when the connection fails.
std::u16string HeldValue(uint16_t port, std::u16string_view key) {
    const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(port);
    if (!line) return u"<no connection>";
    const std::string text = ReadClone(*line).text;
    CIniData map;
    map.ParseHexText(std::u16string(text.begin(), text.begin() + text.find('\0')));
    return std::u16string(map.GetValue(key, u"<absent>"));
}

// Three radios each listen on a port the system picks. A write to the second radio sets
// mic_gain_01 but not tac_01, because --keep-old keeps tac_01 at its old "on". The first and third
// radios keep the default mic_gain_01 of 0.
TEST(RadioSimProgram, CountServesIndependentRadiosAndKeepOldKeepsItsKey) {
    RunningProgram program(Program(),
                           {"--listen", "127.0.0.1:0", "--count", "3", "--keep-old", "tac_01"});
    std::vector<uint16_t> ports;
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    // One "listening on" line is read per radio, and the ports are stored in the order of those
    // lines.
    for (int radio = 0; radio < 3; ++radio) {
        const std::string line = program.Line();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, listening)) << line;
        ports.push_back(static_cast<uint16_t>(std::stoul(match[1].str())));
    }
    {
        // The scope closes this connection before HeldValue opens its own ones.
        const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(ports[1]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(WriteClone(*line, CloneText({u"tac_01=off", u"mic_gain_01=3"})).status, 0u);
    }
    EXPECT_EQ(HeldValue(ports[1], u"mic_gain_01"), u"3");
    EXPECT_EQ(HeldValue(ports[1], u"tac_01"), u"on") << "the kept key";
    // The indexes are zero-based, and the message numbers the radios from 1.
    for (const size_t other : {0u, 2u}) {
        EXPECT_EQ(HeldValue(ports[other], u"mic_gain_01"), u"0") << "radio " << other + 1;
    }
}

// Each argument set must fail as a usage error: no listening line on output and exit code 2.
TEST(RadioSimProgram, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--count", "0"},
        {"--count", "2", "--pty"},
        {"--keep-old", "no_such_key"},
        {"--keep-old", "imei"},  // reported by the radio: no write changes it
        {"--pty", "--password", "a", "--password", "b"},
        {"--count", "3", "--password", "a", "--password", "b"},
        {"--listen", "127.0.0.1:65535", "--count", "2"},
    };
    for (const std::vector<std::string>& args : cases) {
        // Every case has at least two arguments, so args[1] always exists.
        SCOPED_TRACE(args[0] + " " + args[1]);
        RunningProgram program(Program(), args);
        EXPECT_EQ(program.Line(), "");
        EXPECT_EQ(program.Wait(), 2);
    }
}

}  // namespace
}  // namespace radiosim_test
