/*
 * Tests the request layer that runs a CloneRequest over a link made by a LinkFactory passed in
 * with each call. Passing the factory lets the tests replace the link's fixed waits with no-op or
 * recording callbacks, or offer chosen search candidates. RunInformationStep and RunCloneRequest
 * are checked for what they leave in the request and the settings, the frames and announcements
 * the scripted radio receives, and the fixed waits taken. They are also checked for the error
 * codes returned when a link cannot be made, the address is not numeric or the firmware path is
 * too long. A final table pins each LinkCommand's caption, initial range and the message id it
 * gives for each result.
 */
#include "link/CloneRequest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "ScriptedRadio.h"
#include "link/CCloneSoftSerialSocket.h"
#include "link/Crc32.h"
#include "link/LinkCommand.h"

namespace pelion {
namespace {

using linktest::Bytes;

// Makes TCP links whose fixed waits are recorded instead of slept.
LinkFactory FastTcpLinks() {
    // Each call builds a fresh socket link whose pause does nothing, so tests that pass through
    // several fixed waits run without sleeping them.
    return [](const ConnectionSettings&) -> std::unique_ptr<CCloneSoftSerialPort> {
        auto link = std::make_unique<CCloneSoftSerialSocket>();
        link->pause = [](uint32_t) {};
        return link;
    };
}

// Points the settings at the loopback radio by its numeric address; a host name fails, as the
// address test below shows.
ConnectionSettings TcpSettings(uint16_t port) {
    ConnectionSettings settings;
    settings.tcpEnable = true;
    settings.tcpAddress = u"127.0.0.1";
    settings.tcpPort = port;
    return settings;
}

// auth is the value the radio reports under its auth key, and asks is what AsksForPassword must
// conclude from the information read back.
struct AuthCase {
    const char* name;
    std::optional<std::string> auth;  // nothing: key absent
    bool asks;                        // whether the radio asks for its password
};

class InformationStepCases : public testing::TestWithParam<AuthCase> {};

// The exchange clears a password left from before, reads the information, and the radio asks
// for its password only when its "auth" is a nonzero number.
TEST_P(InformationStepCases, AsksForThePasswordOnlyWhenTheRadioWantsOne) {
    const AuthCase& c = GetParam();
    linktest::RadioScript script;
    script.infoLines = {"code=KT7140#31"};
    if (c.auth) script.infoLines.push_back("auth=" + *c.auth);
    linktest::TcpRadio radio(script);
    ConnectionSettings settings = TcpSettings(radio.Port());
    settings.password = u"left over";
    CloneRequest request;
    request.operation = CloneOperation::WriteClone;
    std::vector<uint32_t> progress;

    // The step starts from a write request and must end as ReadInformation with result 0. It also
    // clears the stale password and reports progress as 1, 2, 3.
    const int result = RunInformationStep(
        request, settings, [&](uint32_t value) { progress.push_back(value); }, FastTcpLinks());

    EXPECT_EQ(result, 0);
    EXPECT_EQ(request.result, 0);
    EXPECT_EQ(request.operation, CloneOperation::ReadInformation);
    EXPECT_EQ(settings.password, u"");
    EXPECT_EQ(progress, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(AsksForPassword(request.data), c.asks);
}

// Absent, empty, 0 and a non-number all mean no password. 1 asks, and so does " 2x", because
// leading space is skipped and text after the digits is ignored.
INSTANTIATE_TEST_SUITE_P(
    Auth, InformationStepCases,
    testing::Values(AuthCase{"Absent", std::nullopt, false}, AuthCase{"Empty", "", false},
                    AuthCase{"Zero", "0", false}, AuthCase{"NotANumber", "yes", false},
                    AuthCase{"One", "1", true}, AuthCase{"LeadingSpaceAndTail", " 2x", true}),
    [](const testing::TestParamInfo<AuthCase>& info) { return std::string(info.param.name); });

// kInitializationLine goes out as one E4 block among four frames. The block carries the
// 38-character text with its line break, padded with zeros to 160 bytes. Both the group check and
// the transfer end announce length 160 and the CRC of those padded bytes, and success maps to
// message 2071.
TEST(RunCloneRequest, InitializationIsOneBlockWrite) {
    linktest::TcpRadio radio;
    ConnectionSettings settings = TcpSettings(radio.Port());
    CloneRequest request;
    request.operation = CloneOperation::WriteClone;
    request.lines = {std::u16string(kInitializationLine)};

    EXPECT_EQ(RunCloneRequest(request, settings, nullptr, FastTcpLinks()), 0);
    EXPECT_EQ(request.result, 0);
    EXPECT_EQ(ResultMessageId(LinkCommand::Initialization, request.result), 2071u);

    std::string text = "0069006E00690074003D0030007800300045\r\n";
    ASSERT_EQ(text.size(), 38u);
    text.resize(160, '\0');
    const Bytes padded(text.begin(), text.end());
    const uint32_t crc = ComputeCrc32(padded.data(), padded.size());
    const std::vector<linktest::ReceivedFrame> frames = radio.Radio().Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].Command(), 0xE4);
    EXPECT_EQ(frames[1].Payload(4), text);
    const std::vector<linktest::GroupCheckRecord> checks = radio.Radio().GroupChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].announcedLength, 160u);
    EXPECT_EQ(checks[0].announcedCrc, crc);
    const auto end = radio.Radio().TransferEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->announcedLength, 160u);
    EXPECT_EQ(end->announcedCrc, crc);
}

TEST(RunCloneRequest, ReadStoresTheRadiosSettingsInTheRequest) {
    linktest::RadioScript script;
    script.readText = linktest::HexLines({"name=Unit 7", "tac=on"});
    linktest::TcpRadio radio(script);
    ConnectionSettings settings = TcpSettings(radio.Port());
    CloneRequest request;
    request.operation = CloneOperation::ReadClone;
    EXPECT_EQ(RunCloneRequest(request, settings, nullptr, FastTcpLinks()), 0);
    EXPECT_EQ(request.data.GetValue(u"name", u""), u"Unit 7");
}

// The operation closes its link, then the worker, then the destruction: only the close that
// ends the connection waits its 500 ms, so a command pays the wait once (three closes that
// each waited cost it 1.5 s). A refused connection waits once too.
TEST(RunCloneRequest, OnlyTheCloseThatEndsTheConnectionWaits) {
    struct Row {
        const char* name;
        CloneOperation operation;
        bool radioListens;
        std::vector<uint32_t> pauses;  // every fixed wait, the destruction's included
    };
    // Reads and writes add 1000 ms waits around the transfer, and writes add 200 ms after the
    // start frame. Each row ends with exactly one 500 ms close, and a refused connection records
    // only that close.
    const Row rows[] = {
        {"information: after the reply, close", CloneOperation::ReadInformation, true, {500, 500}},
        {"read: after the end, close", CloneOperation::ReadClone, true, {1000, 500}},
        {"write: before connecting, after the start frame, after the result, close",
         CloneOperation::WriteClone,
         true,
         {1000, 200, 1000, 500}},
        {"refused: the close of the attempt", CloneOperation::ReadInformation, false, {500}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        linktest::RadioScript script;
        script.readText = linktest::HexLines({"tac=on"});
        linktest::TcpRadio radio(script);
        ConnectionSettings settings =
            TcpSettings(row.radioListens ? radio.Port() : linktest::UnusedPort());
        CloneRequest request;
        request.operation = row.operation;
        request.lines = {u"tac=off"};
        // Shared with the link's callback, which its destruction still calls.
        auto pauses = std::make_shared<std::vector<uint32_t>>();
        // The return value is left unchecked; request.result carries the outcome, which is
        // ECONNREFUSED when nothing listens on the unused port.
        RunCloneRequest(request, settings, nullptr, [pauses](const ConnectionSettings&) {
            auto link = std::make_unique<CCloneSoftSerialSocket>();
            link->pause = [pauses](uint32_t milliseconds) { pauses->push_back(milliseconds); };
            return link;
        });
        EXPECT_EQ(request.result, row.radioListens ? 0 : ECONNREFUSED);
        EXPECT_EQ(*pauses, row.pauses);
    }
}

// A factory that returns no link makes the request fail with 122, which is both returned and
// stored in request.result.
TEST(RunCloneRequest, LinkThatCannotBeMadeGives122) {
    ConnectionSettings settings;
    CloneRequest request;
    EXPECT_EQ(RunCloneRequest(request, settings, nullptr,
                              [](const ConnectionSettings&) { return nullptr; }),
              122);
    EXPECT_EQ(request.result, 122);
}

// radio.local is a name, not a numeric address, so connecting fails with EADDRNOTAVAIL. The
// Information command reports that with its general message 2055.
TEST(RunCloneRequest, TcpAddressThatIsNotAnAddressFailsToConnect) {
    ConnectionSettings settings = TcpSettings(41000);
    settings.tcpAddress = u"radio.local";
    CloneRequest request;
    EXPECT_EQ(RunCloneRequest(request, settings, nullptr, FastTcpLinks()), EADDRNOTAVAIL);
    EXPECT_EQ(ResultMessageId(LinkCommand::Information, request.result), 2055u);
}

// /tmp/ plus 595 characters is 600, so SetPath cuts it to kMaxPathChars. The cut path names no
// file, and the firmware update returns 2.
TEST(RunCloneRequest, TooLongFirmwarePathIsCutAndNotFound) {
    CloneRequest request;
    request.SetPath(u"/tmp/" + std::u16string(595, u'f'));
    EXPECT_EQ(request.path.size(), CloneRequest::kMaxPathChars);
    request.operation = CloneOperation::UpdateFirmware;
    ConnectionSettings settings = TcpSettings(41000);
    EXPECT_EQ(RunCloneRequest(request, settings, nullptr, FastTcpLinks()), 2);
}

TEST(RunCloneRequest, SearchStoresTheFoundPort) {
    // Offers only the pty radio's path as a search candidate, so the search must find the radio
    // there. It then stores that path in settings.comPort in place of /dev/previous.
    class CandidateLink : public CCloneSoftSerialPort {
      public:
        explicit CandidateLink(std::string candidate) : candidate_(std::move(candidate)) {}

      protected:
        std::vector<std::string> SearchCandidates() override { return {candidate_}; }

      private:
        std::string candidate_;
    };
    linktest::PtyRadio radio;
    ConnectionSettings settings;
    settings.comPort = "/dev/previous";
    settings.comSpeed = 115200;
    CloneRequest request;
    request.operation = CloneOperation::SearchPort;
    const std::string path = radio.DevicePath();
    EXPECT_EQ(RunCloneRequest(request, settings, nullptr,
                              [&path](const ConnectionSettings&) {
                                  auto link = std::make_unique<CandidateLink>(path);
                                  link->pause = [](uint32_t) {};
                                  return link;
                              }),
              0);
    EXPECT_EQ(settings.comPort, path);
}

TEST(ResultMessages, EveryCommandHasItsCaptionRangeAndMessages) {
    struct Row {
        LinkCommand command;
        uint32_t caption, range, success, invalidData, invalidPassword, other;
    };
    // InformationStep and Information share every value, and a success id of 0 means no message.
    // Search answers 13, 86 and every other code with 2056. The other commands give 2066 for 86
    // and 2055 for the remaining codes.
    const Row rows[] = {
        {LinkCommand::InformationStep, 2052, 3, 0, 2055, 2055, 2055},
        {LinkCommand::CloneRead, 2050, 1925, 0, 2057, 2066, 2055},
        {LinkCommand::CloneWrite, 2050, 100, 2059, 2061, 2066, 2055},
        {LinkCommand::Initialization, 2070, 100, 2071, 2072, 2066, 2055},
        {LinkCommand::FirmwareUpdate, 2051, 8, 2058, 2062, 2066, 2055},
        {LinkCommand::Information, 2052, 3, 0, 2055, 2055, 2055},
        {LinkCommand::Search, 2053, 100, 2054, 2056, 2056, 2056},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(MessagesOf(row.command).caption, row.caption);
        EXPECT_EQ(MessagesOf(row.command).initialRange, row.range);
        EXPECT_EQ(ResultMessageId(row.command, 0), row.success);
        EXPECT_EQ(ResultMessageId(row.command, 13), row.invalidData);
        EXPECT_EQ(ResultMessageId(row.command, 86), row.invalidPassword);
        // Codes with no message of their own, errno values included, fall back to the command's
        // general message.
        for (const int other : {2, 20, 23, 1460, 1168, 1462, ECONNREFUSED}) {
            EXPECT_EQ(ResultMessageId(row.command, other), row.other) << other;
        }
    }
    // 1223 maps to 0, no message, although other unlisted codes get 2055.
    EXPECT_EQ(ResultMessageId(LinkCommand::InformationStep, 1223), 0u) << "cancel is silent";
}

}  // namespace
}  // namespace pelion
