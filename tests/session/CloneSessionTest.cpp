// One radio command from start to end against the simulated radio over loopback TCP: the steps
// the user sees, the password prompt, what the document holds afterwards and the message of
// the outcome.
#include "session/CloneSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackRadio.h"
#include "document/CloneSoftDoc.h"
#include "link/CCloneSoftSerialSocket.h"
#include "link/LinkResult.h"
#include "radiosim/RadioSimulator.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"
#include "support/TestLanguage.h"

namespace pelion {
namespace {

// Answers the session as a scripted user would and records which steps ran.
class ScriptedUi : public SessionUi {
  public:
    int RunStep(LinkCommand command, const Step& step) override {
        steps.push_back(command);
        return step([this](uint32_t value) { progress.push_back(value); });
    }
    std::optional<std::u16string> AskPassword() override {
        ++passwordPrompts;
        return password;
    }

    std::optional<std::u16string> password;  // nothing: the user cancels
    std::vector<LinkCommand> steps;
    std::vector<uint32_t> progress;
    int passwordPrompts = 0;
};

class CloneSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(language_.Load(u"2055\tfailed\n2059\twritten\n2066\tbad password\n"
                                 u"2074\tduplicate %u\n2071\tinitialized\n2058\tfirmware\n"),
                  0);
    }

    // Starts the radio with `options` and points the settings at it.
    void Start(radiosim::RadioOptions options = {}) {
        std::string error;
        radio_ = test::StartLoopbackRadio(std::move(options), settings_, error);
        ASSERT_NE(radio_, nullptr) << error;
    }

    const test::TestLanguage language_;
    std::unique_ptr<radiosim::RadioSimulator> radio_;
    ConnectionSettings settings_;
    ScriptedUi ui_;
};

TEST_F(CloneSessionTest, ReadReplacesTheDocumentAndTellsTheViewsOnce) {
    Start();
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    doc.networkReadOnly = false;
    test::RecordingView view;
    doc.AddObserver(&view);

    CloneSession session(settings_, ui_);
    const SessionOutcome outcome = session.Read(doc);
    doc.RemoveObserver(&view);

    ASSERT_TRUE(outcome.Succeeded()) << outcome.result;
    EXPECT_EQ(outcome.messageId, 0u);
    EXPECT_EQ(ui_.steps, (std::vector{LinkCommand::InformationStep, LinkCommand::CloneRead}));
    EXPECT_EQ(ui_.passwordPrompts, 0);
    EXPECT_EQ(doc.GetTac(0), u"on");  // the radio's value, a new document's
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.networkReadOnly);
    ASSERT_FALSE(view.updates.empty());
    EXPECT_EQ(view.updates.back().hint, HintConfigurationRead);
    EXPECT_EQ(session.Information().GetValue(u"model", u""), u"Pelion #31");
}

struct PasswordCase {
    const char* name;
    std::optional<std::u16string> typed;  // nothing: cancel
    int result;
    uint32_t messageId;
};

class CloneSessionPasswordTest : public CloneSessionTest,
                                 public ::testing::WithParamInterface<PasswordCase> {};

// A protected radio: the right password reads, a wrong one is refused by the radio (2066), a
// cancelled prompt ends the command silently. The document stays as it was unless read.
TEST_P(CloneSessionPasswordTest, ProtectedRadio) {
    const PasswordCase& c = GetParam();
    radiosim::RadioOptions options;
    options.password = u"4711";
    Start(std::move(options));
    ui_.password = c.typed;
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);

    CloneSession session(settings_, ui_);
    const SessionOutcome outcome = session.Read(doc);
    EXPECT_EQ(ui_.passwordPrompts, 1);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.messageId, c.messageId);
    EXPECT_EQ(doc.GetTac(0), c.result == 0 ? u"on" : u"off");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloneSessionPasswordTest,
    ::testing::Values(PasswordCase{"Right", u"4711", kResultSuccess, 0},
                      PasswordCase{"Wrong", u"1234", kResultInvalidPassword, 2066},
                      PasswordCase{"Cancelled", std::nullopt, kResultCancelled, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A command makes two connections (information step, then its operation); each waits its
// 500 ms once after its close, however often the worker and the destruction close the link
// again.
TEST_F(CloneSessionTest, EachConnectionOfACommandWaitsOnceAfterItsClose) {
    Start();
    auto pauses = std::make_shared<std::vector<uint32_t>>();
    CloneSession session(
        settings_, ui_,
        [pauses](const ConnectionSettings&) -> std::unique_ptr<CCloneSoftSerialPort> {
            auto link = std::make_unique<CCloneSoftSerialSocket>();
            link->pause = [pauses](uint32_t milliseconds) { pauses->push_back(milliseconds); };
            return link;
        });
    CloneSoftDoc doc;
    ASSERT_TRUE(session.Read(doc).Succeeded());
    // Information: after the reply, close. Read: after the end, close.
    EXPECT_EQ(*pauses, (std::vector<uint32_t>{500, 500, 1000, 500}));
}

TEST_F(CloneSessionTest, WriteSendsTheDocumentAndSaysSo) {
    Start();
    CloneSoftDoc doc;
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    CloneSession session(settings_, ui_);
    const SessionOutcome outcome = session.Write(doc);
    ASSERT_TRUE(outcome.Succeeded()) << outcome.result;
    EXPECT_EQ(outcome.message, u"written");
    EXPECT_EQ(ui_.steps, (std::vector{LinkCommand::InformationStep, LinkCommand::CloneWrite}));
    const std::vector<std::u16string> held = radio_->Stats().configuration;
    EXPECT_NE(std::find(held.begin(), held.end(), u"tac_01=off"), held.end());
}

// Two entries the radio would take for one: no radio is contacted.
TEST_F(CloneSessionTest, WriteWithDuplicateEntriesContactsNoRadio) {
    Start();
    CloneSoftDoc doc;
    for (const int entry : {3, 7}) {
        ASSERT_EQ(doc.SetIdType(0, entry, u"indi"), 1);
        ASSERT_EQ(doc.SetId(0, entry, u"42"), 1);
    }
    CloneSession session(settings_, ui_);
    const SessionOutcome outcome = session.Write(doc);
    EXPECT_FALSE(outcome.Succeeded());
    EXPECT_EQ(outcome.messageId, 2074u);
    EXPECT_EQ(outcome.message, u"duplicate 8");
    EXPECT_TRUE(ui_.steps.empty());
}

TEST_F(CloneSessionTest, NoRadioFailsInTheInformationStep) {
    Start();
    settings_.tcpPort = 1;  // nothing listens there on the loopback address
    CloneSoftDoc doc;
    CloneSession session(settings_, ui_);
    const SessionOutcome outcome = session.Read(doc);
    EXPECT_FALSE(outcome.Succeeded());
    EXPECT_EQ(outcome.step, LinkCommand::InformationStep);
    EXPECT_EQ(outcome.message, u"failed");
    EXPECT_EQ(ui_.steps, std::vector{LinkCommand::InformationStep});
}

TEST_F(CloneSessionTest, InitializationAndFirmware) {
    Start();
    CloneSession session(settings_, ui_);
    EXPECT_EQ(session.Initialize().message, u"initialized");
    const test::TempFolder folder;
    const std::filesystem::path image = folder.Write("image.bin", std::string(16001, 'f'));
    EXPECT_EQ(session.UpdateFirmware(image).message, u"firmware");
    EXPECT_EQ(radio_->FirmwareImage().size(), 16160u);  // padded to whole blocks of 160
    // A missing image fails after the information step, as the radio link checks the file.
    EXPECT_EQ(session.UpdateFirmware(folder.Path() / "missing.bin").message, u"failed");
}

}  // namespace
}  // namespace pelion
