// Several simulated radios in one process: consecutive ports, and nothing shared between them
// but the options they started from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PcLine.h"
#include "radiosim/RadioGroup.h"

namespace radiosim_test {
namespace {

using pelion::CIniData;
using pelion::radiosim::RadioGroup;
using pelion::radiosim::RadioOptions;
using pelion::radiosim::RadioSimulator;

// Converts each UTF-16 unit to a single char, as the write text needs.
std::string CloneText(const std::vector<std::u16string>& lines) {
    const std::u16string hex = CIniData::BuildHexText(lines);
    return std::string(hex.begin(), hex.end());
}

// Opens a fresh connection for each call. When the connection fails, the returned map is empty.
CIniData ReadSettings(uint16_t port) {
    CIniData map;
    const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(port);
    if (!line) return map;
    const std::string text = ReadClone(*line).text;
    // The read text is cut at its first '\0' to drop the zero padding before parsing.
    map.ParseHexText(std::u16string(text.begin(), text.begin() + text.find('\0')));
    return map;
}

// Starts `count` radios on consecutive ports from a free first port: a port the system just
// handed out is usually followed by free ones, and another is tried when it is not.
bool StartConsecutive(RadioGroup& radios, const RadioOptions& options,
                      const std::vector<std::u16string>& passwords, unsigned count) {
    // Gives up after 20 tries; each try probes a fresh first port.
    for (int attempt = 0; attempt < 20; ++attempt) {
        uint16_t first = 0;
        {
            // The probe radio binds port 0 to learn a free port. It is destroyed at the end of the
            // block, which frees that port before the group tries it.
            RadioSimulator probe(RadioOptions{});
            std::string error;
            if (!probe.StartTcp("127.0.0.1", 0, error)) return false;
            first = probe.Port();
        }
        // Skips a range that would run past 65535. For example, first 65534 with count 3 ends at
        // 65536.
        if (first + count - 1 > 65535) continue;
        std::string error;
        // A failure, such as a later port in the range being taken, just moves on to the next
        // attempt.
        if (radios.StartTcp(options, passwords, "127.0.0.1", first, count, error)) return true;
    }
    return false;
}

TEST(RadioGroup, RadiosOnConsecutivePortsHoldTheirOwnSettingsAndPasswords) {
    RadioGroup radios;
    // The empty middle password gives radio 1 no password, so its information reply says auth 0.
    ASSERT_TRUE(StartConsecutive(radios, RadioOptions{}, {u"one", u"", u"three"}, 3));
    ASSERT_EQ(radios.Size(), 3u);
    for (size_t index = 1; index < radios.Size(); ++index)
        EXPECT_EQ(radios[index].Port(), radios[0].Port() + index);

    const struct {
        std::string password;
        std::string auth;  // the information reply's
    } expected[] = {{"one", "1"}, {"", "0"}, {"three", "1"}};
    for (size_t index = 0; index < radios.Size(); ++index) {
        SCOPED_TRACE(index);
        const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(radios[index].Port());
        ASSERT_NE(line, nullptr);
        const CIniData info = ReadInfo(*line);
        const std::u16string_view auth = info.GetValue(u"auth", u"");
        EXPECT_EQ(std::string(auth.begin(), auth.end()), expected[index].auth);
        if (!expected[index].password.empty()) {
            // Another radio's password opens nothing here.
            EXPECT_EQ(CheckPassword(*line, expected[(index + 2) % 3].password), false);
            EXPECT_EQ(CheckPassword(*line, expected[index].password), true);
        }
        // Each radio gets a write of its own.
        const std::u16string name = u"Car " + std::u16string(1, u'1' + index);
        EXPECT_EQ(WriteClone(*line, CloneText({u"tac_01=off", u"name_01_01=" + name})).status, 0u);
    }

    for (size_t index = 0; index < radios.Size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(radios[index].Stats().writesCompleted, 1u);
        EXPECT_EQ(radios[index].Stats().passwordChecksRejected, index == 1 ? 0u : 1u);
    }
    // A radio without password reads back its own write only.
    const CIniData second = ReadSettings(radios[1].Port());
    EXPECT_EQ(second.GetValue(u"name_01_01", u""), u"Car 2");
    EXPECT_EQ(second.GetValue(u"tac_01", u""), u"off");
}

TEST(RadioGroup, AWriteToOneRadioLeavesTheOthersAsTheyWere) {
    RadioGroup radios;
    ASSERT_TRUE(StartConsecutive(radios, RadioOptions{}, {}, 3));
    const std::vector<std::u16string> initial = radios[0].Stats().configuration;
    {
        const std::unique_ptr<PcLine> line = PcLine::ConnectTcp(radios[1].Port());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(WriteClone(*line, CloneText({u"tac_01=off"})).status, 0u);
    }
    EXPECT_EQ(ReadSettings(radios[1].Port()).GetValue(u"tac_01", u""), u"off");
    // Radios 0 and 2 still hold radio 0's initial configuration and have completed no write.
    for (const size_t index : {0u, 2u}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ReadSettings(radios[index].Port()).GetValue(u"tac_01", u""), u"on");
        EXPECT_EQ(radios[index].Stats().configuration, initial);
        EXPECT_EQ(radios[index].Stats().writesCompleted, 0u);
    }
}

// `taken` occupies a port, so the "a port in use" case starts one port below it with count 2; the
// second radio collides with `taken`.
TEST(RadioGroup, RefusedStartsLeaveNoRadioRunning) {
    RadioSimulator taken(RadioOptions{});
    std::string error;
    ASSERT_TRUE(taken.StartTcp("127.0.0.1", 0, error)) << error;
    const struct {
        const char* name;
        std::vector<std::u16string> passwords;
        uint16_t firstPort;
        unsigned count;
        std::string inError;
    } cases[] = {
        {"no radio", {}, 0, 0, "at least 1"},
        {"beyond the last port", {}, 65535, 2, "65535"},
        {"two passwords for three radios", {u"a", u"b"}, 0, 3, "2 passwords for 3 radios"},
        {"a port in use", {}, static_cast<uint16_t>(taken.Port() - 1), 2, "cannot listen on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioGroup radios;
        error.clear();
        EXPECT_FALSE(
            radios.StartTcp(RadioOptions{}, c.passwords, "127.0.0.1", c.firstPort, c.count, error));
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
        // A refused start leaves the group empty, including radios that had already started before
        // the failure.
        EXPECT_EQ(radios.Size(), 0u);
    }
}

TEST(RadioGroup, EachRadioTracesIntoItsOwnFile) {
    const struct {
        const char* file;
        unsigned number, count;
        const char* expected;
    } cases[] = {
        {"/tmp/trace.txt", 1, 1, "/tmp/trace.txt"},
        {"/tmp/trace.txt", 2, 3, "/tmp/trace-2.txt"},
        {"trace", 10, 10, "trace-10"},
    };
    // With one radio the file name is kept. Otherwise "-N" goes before the extension, or is
    // appended when there is none.
    for (const auto& c : cases) {
        EXPECT_EQ(pelion::radiosim::TraceFileOf(c.file, c.number, c.count).string(), c.expected);
    }
}

}  // namespace
}  // namespace radiosim_test
