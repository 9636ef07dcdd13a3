// The fleet's worker pool and radio jobs on many threads at once, against simulated radios in
// this process: every radio is written and verified exactly once, and the live progress display
// keeps up. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/FleetJob.h"
#include "cli/FleetPool.h"
#include "cli/FleetProgress.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "lang/ProgramLanguageFiles.h"
#include "radiosim/RadioGroup.h"

namespace pelion::cli {
namespace {

TEST(FleetPool, WritesEveryRadioOnceAcrossWorkersAndSerialDevicesOneAtATime) {
    // Starts from an empty language table, loads the program's language file, and resets the table
    // again at the end so later tests see it empty. The load returns 0 on success.
    ResetLangTable();
    ASSERT_EQ(LoadLangFile(ProgramFolder("") / "pelion.0409.lang"), 0);
    constexpr unsigned kRadios = 6;
    radiosim::RadioGroup group;
    std::string error;
    // The six radios run in this process on free loopback ports, and group[i].Port() gives each
    // one's port.
    ASSERT_TRUE(group.StartTcp({}, {}, "127.0.0.1", 0, kRadios, error)) << error;

    CloneSoftDoc templateDoc;
    ASSERT_EQ(templateDoc.SetTac(0, u"off"), 1);
    std::vector<FleetRadio> radios;
    for (unsigned i = 0; i < kRadios; ++i) {
        FleetRadio radio;
        radio.row = i + 1;
        radio.line = i + 2;
        radio.address = "127.0.0.1:" + std::to_string(group[i].Port());
        // Each row overrides rmon_id_01 with one digit, '1' for row 1 up to '6' for row 6.
        radio.overrides = {{u"rmon_id_01", std::u16string(1, static_cast<char16_t>(u'1' + i))}};
        radios.push_back(radio);
    }
    // The pool takes pointers into radios, which must not be resized while the queue is in use.
    std::vector<const FleetRadio*> queue;
    for (const FleetRadio& radio : radios)
        queue.push_back(&radio);

    FleetJobOptions options;
    options.templateDoc = &templateDoc;
    std::ostringstream display;
    std::mutex mutex;
    std::vector<FleetReceipt> receipts;
    const std::atomic<bool> stop{false};
    {
        FleetProgress progress(display, true, queue.size());
        const FleetPoolResult result =
            RunFleetPool(queue, kRadios, stop, [&](const FleetRadio& radio) {
                progress.Start(radio);
                FleetReceipt receipt = RunFleetRadio(options, radio, progress);
                progress.Finish(radio, receipt);
                const std::lock_guard lock(mutex);
                receipts.push_back(std::move(receipt));
            });
        EXPECT_EQ(result.started, kRadios);
        // The progress display is closed before its text is checked.
        progress.Close();
    }
    ASSERT_EQ(receipts.size(), kRadios);
    std::set<size_t> rows;
    for (const FleetReceipt& receipt : receipts) {
        EXPECT_TRUE(receipt.Succeeded()) << receipt.row << ": " << receipt.text;
        EXPECT_EQ(receipt.verified, true);
        rows.insert(receipt.row);
    }
    EXPECT_EQ(rows.size(), kRadios);
    EXPECT_NE(display.str().find("row 6 (line 7, "), std::string::npos) << display.str();

    // A stop before the start: no radio is started.
    const std::atomic<bool> stopped{true};
    std::atomic<int> ran{0};
    // With stop already set, no radio is started and the callback never runs.
    EXPECT_EQ(RunFleetPool(queue, 2, stopped, [&](const FleetRadio&) { ++ran; }).started, 0u);
    EXPECT_EQ(ran.load(), 0);

    // Radios on one serial device never run side by side; on different devices they may.
    std::vector<FleetRadio> serial(4);
    for (size_t i = 0; i < serial.size(); ++i) {
        serial[i].row = i + 1;
        serial[i].address = i < 3 ? "serial:/dev/ttyUSB0" : "serial:/dev/ttyUSB1";
    }
    std::vector<const FleetRadio*> serialQueue;
    for (const FleetRadio& radio : serial)
        serialQueue.push_back(&radio);
    std::atomic<int> onFirstDevice{0};
    std::atomic<int> mostAtOnce{0};
    RunFleetPool(serialQueue, 4, stop, [&](const FleetRadio& radio) {
        if (radio.address.ends_with("USB0")) {
            const int now = ++onFirstDevice;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            --onFirstDevice;
        }
    });
    EXPECT_EQ(mostAtOnce.load(), 1);
    ResetLangTable();
}

}  // namespace
}  // namespace pelion::cli
