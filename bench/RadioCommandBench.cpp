// What the GUI adds to a radio command: Clone > Write and Clone > Read of a full document (all
// 500 ID-list entries in use, every message and status text set) run from the main window's
// command, with its confirmations answered through the dialog seam and each step on a worker
// thread under its progress window, beside the same command through the shared session with a
// plain SessionUi that runs each step on the calling thread (as pelion-cli does). Both talk to
// one simulated radio over loopback TCP, one after the other within each iteration (in turn
// first), so that both see the same machine load.
//
// Counters: gui_ms and direct_ms per command, extra_pct = the GUI's extra wall time in percent
// of the direct run. Almost all of either is the link's own waits (see bench_link).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "radiosim/RadioSimulator.h"
#include "session/CloneSession.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/dialog/Dialogs.h"

namespace {

using pelion::CloneSession;
using pelion::CloneSoftDoc;
using pelion::ConnectionSettings;
using pelion::LinkCommand;
using pelion::SessionUi;
using pelion::ui::CMainFrame;
using Clock = std::chrono::steady_clock;

// Runs every step on the calling thread and shows nothing.
class DirectUi : public SessionUi {
  public:
    int RunStep(LinkCommand, const Step& step) override {
        return step([](uint32_t) {});
    }
    std::optional<std::u16string> AskPassword() override { return std::nullopt; }
};

std::u16string Decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Every ID-list entry in use, with distinct identities (the write refuses duplicates).
void FillDocument(CloneSoftDoc& doc) {
    static const char16_t* const kTypes[] = {u"indi", u"group", u"tel"};
    for (int entry = 0; entry < pelion::kIdListEntries; ++entry) {
        doc.SetIdType(0, entry, kTypes[entry % 3]);
        doc.SetId(0, entry, Decimal(entry + 1));
        doc.SetNumber(0, entry, u"555" + Decimal(entry));
        doc.SetName(0, entry, u"Unit " + Decimal(entry + 1));
    }
    for (int i = 0; i < pelion::kMessages; ++i)
        doc.SetMsg(0, i, u"Message " + Decimal(i + 1));
    for (int i = 0; i < pelion::kStatusTexts; ++i)
        doc.SetStat(0, i, u"Status " + Decimal(i + 1));
}

// The radio, a full document in a main window pointed at it, and the same settings for the
// direct runs.
struct Setup {
    std::unique_ptr<pelion::radiosim::RadioSimulator> radio;
    CloneSoftDoc guiDoc;
    CloneSoftDoc directDoc;
    std::unique_ptr<CMainFrame> frame;
    ConnectionSettings settings;
    DirectUi directUi;
    std::string error;

    Setup() {
        radio =
            std::make_unique<pelion::radiosim::RadioSimulator>(pelion::radiosim::RadioOptions{});
        if (!radio->StartTcp("127.0.0.1", 0, error)) return;
        settings.tcpEnable = true;
        settings.tcpAddress = u"127.0.0.1";
        settings.tcpPort = radio->Port();
        FillDocument(guiDoc);
        FillDocument(directDoc);
        guiDoc.SetModifiedFlag(false);
        frame = std::make_unique<CMainFrame>(guiDoc, pelion::SettingScreenFactory());
        frame->Connection() = settings;
        frame->show();
        QApplication::processEvents();
    }
};

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One GUI command and one direct command per iteration; false from either check ends the run.
template <typename Gui, typename Direct>
void Compare(benchmark::State& state, Setup& setup, Gui gui, Direct direct) {
    if (!setup.frame) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    Clock::duration guiTime{};
    Clock::duration directTime{};
    const auto timed = [](auto& command, Clock::duration& total) {
        const Clock::time_point start = Clock::now();
        const bool ok = command();
        total += Clock::now() - start;
        return ok;
    };
    bool guiFirst = true;
    for (auto _ : state) {
        // The seam answers every question Yes (or OK) and runs the progress windows for real.
        pelion::ui::SetDialogsForTesting(true);
        // Each goes first every other time: neither always meets the radio just after the
        // other's connection has closed.
        bool guiOk = true;
        bool directOk = true;
        if (guiFirst) guiOk = timed(gui, guiTime);
        directOk = timed(direct, directTime);
        if (!guiFirst) guiOk = timed(gui, guiTime);
        guiFirst = !guiFirst;
        pelion::ui::SetDialogsForTesting(false);
        if (!guiOk || !directOk) {
            state.SkipWithError(guiOk ? "the direct command failed" : "the GUI command failed");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    const double guiMs = Milliseconds(guiTime) / runs;
    const double directMs = Milliseconds(directTime) / runs;
    state.counters["gui_ms"] = guiMs;
    state.counters["direct_ms"] = directMs;
    state.counters["extra_pct"] = 100.0 * (guiMs - directMs) / directMs;
}

// Made in main, between the application object's start and end.
Setup* theSetup = nullptr;

Setup& TheSetup() {
    return *theSetup;
}

void BM_CloneWriteFullDocument(benchmark::State& state) {
    Setup& setup = TheSetup();
    Compare(
        state, setup,
        [&setup] {
            const unsigned before = setup.radio->Stats().writesCompleted;
            setup.frame->RunCommand(pelion::ui::cmd::kCloneWrite);
            return setup.radio->Stats().writesCompleted == before + 1;
        },
        [&setup] {
            CloneSession session(setup.settings, setup.directUi);
            return session.Write(setup.directDoc).Succeeded();
        });
}

void BM_CloneReadFullDocument(benchmark::State& state) {
    Setup& setup = TheSetup();
    Compare(
        state, setup,
        [&setup] {
            const unsigned before = setup.radio->Stats().readsCompleted;
            setup.frame->RunCommand(pelion::ui::cmd::kCloneRead);
            return setup.radio->Stats().readsCompleted == before + 1 &&
                   setup.guiDoc.GetName(0, pelion::kIdListEntries - 1) == u"Unit 500";
        },
        [&setup] {
            CloneSession session(setup.settings, setup.directUi);
            return session.Read(setup.directDoc).Succeeded() &&
                   setup.directDoc.GetName(0, pelion::kIdListEntries - 1) == u"Unit 500";
        });
}

// Write first: the reads then fetch the full document the writes left in the radio.
BENCHMARK(BM_CloneWriteFullDocument)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CloneReadFullDocument)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The main window stores its connection settings when it closes: not over the user's.
    QStandardPaths::setTestModeEnabled(true);
    // The English texts next to the benchmark, when they have been built; the timing does not
    // depend on them.
    pelion::LoadLangFile(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()) /
        "pelion.0409.lang");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        Setup setup;
        theSetup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        theSetup = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
