// pelion-cli fleet write / read, end to end against the pelion-radiosim program serving several
// radios over loopback TCP.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliRunner.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

using test::Cli;
using test::CliRun;
using Json = nlohmann::json;

// Fixture for the fleet tests. gtest builds a new fixture for each test, so each test gets its own
// temporary folder, its own simulator process and an empty addresses_. radios_ stays null until
// StartRadios runs.
class FleetTest : public test::CliTest {
  protected:
    // Starts pelion-radiosim with `count` radios on free ports; their addresses go to
    // addresses_.
    void StartRadios(unsigned count, std::vector<std::string> extra = {}) {
        // Port 0 lets the system pick a free port for each radio, and --count asks the one
        // simulator process for that many radios.
        std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--count",
                                         std::to_string(count)};
        // Any extra simulator options go after the count, e.g. {"--keep-old", "rmon_id_01"} in the
        // failure test.
        args.insert(args.end(), extra.begin(), extra.end());
        radios_ = std::make_unique<pelion::test::RunningProgram>(
            pelion::test::ProgramBesideTests("pelion-radiosim"), args);
        const std::regex listening("listening on (127\\.0\\.0\\.1:[0-9]+)");
        // Reads one announcement line per radio, in order. addresses_[i] is the i-th radio, and
        // the tests place it in list row i + 1.
        for (unsigned radio = 0; radio < count; ++radio) {
            const std::string line = radios_->Line();
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, listening)) << line;
            addresses_.push_back(match[1].str());
        }
    }

    // A template: the default settings with one change every radio gets.
    std::string Template() const {
        CloneSoftDoc doc;
        // The single change from the defaults, so the read-back can tell template values from
        // per-row overrides.
        EXPECT_EQ(doc.SetTac(0, u"off"), 1);
        // Every call writes the same path, so calling Template twice in a test only rewrites the
        // same file.
        const std::string path = (folder_ / "template.ini").string();
        EXPECT_TRUE(SaveConfigurationFile(doc, path).Saved());
        return path;
    }

    // Writes the text byte for byte as radios.csv in the test folder and returns its path. Each
    // call replaces the previous list, as the --check cases rely on.
    std::string List(const std::string& text) const {
        return folder_.Write("radios.csv", text).string();
    }

    // The receipts of a file, by row.
    std::map<size_t, Json> Receipts(const fs::path& file) const {
        // Receipts are JSON Lines: one object per line, keyed here by its 1-based "row". A file
        // with no lines gives an empty map. A line that is not JSON makes Json::parse throw.
        std::map<size_t, Json> receipts;
        std::istringstream lines(pelion::test::ReadFileBytes(file));
        for (std::string line; std::getline(lines, line);) {
            const Json receipt = Json::parse(line);
            // Two receipts for one row fail the test, which is how the shard test proves each row
            // was handled only once. The later line still replaces the earlier one in the map.
            EXPECT_FALSE(receipts.contains(receipt["row"])) << line;
            receipts[receipt["row"].get<size_t>()] = receipt;
        }
        return receipts;
    }

    std::unique_ptr<pelion::test::RunningProgram> radios_;
    std::vector<std::string> addresses_;
    const pelion::test::TempFolder folder_{"pelion-cli-fleet"};
};

TEST_F(FleetTest, WritesEveryRadioItsOwnValuesVerifiesAndReceiptsThem) {
    constexpr unsigned kRadios = 10;
    // Ten radios with --jobs 4 below.
    StartRadios(kRadios);
    // Written as a spreadsheet saves it: byte order mark, CR LF, a quoted cell.
    std::string list =
        "\xEF\xBB\xBF"
        "address,disp_name_01,rmon_id_01\r\n";
    // Row i + 1 goes to radio i with a display name that holds a comma, so the cell must be
    // quoted. For i = 0 the line is ADDRESS,"Unit 1, north",100 followed by CR LF.
    for (unsigned i = 0; i < kRadios; ++i) {
        list += addresses_[i] + ",\"Unit " + std::to_string(i + 1) + ", north\"," +
                std::to_string(100 + i) + "\r\n";
    }
    const std::string radios = List(list);
    const fs::path receipts = folder_ / "receipts.jsonl";
    const CliRun run =
        Cli({"fleet", "write", Template(), radios, "--jobs", "4", "--receipts", receipts.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The summary line counts ok, failed and never-started radios separately.
    EXPECT_NE(run.out.find("10 radio(s): 10 ok, 0 failed, 0 not started."), std::string::npos)
        << run.out;

    const std::map<size_t, Json> byRow = Receipts(receipts);
    ASSERT_EQ(byRow.size(), kRadios);
    std::set<std::string> sentHashes;
    for (const auto& [row, receipt] : byRow) {
        SCOPED_TRACE(row);
        EXPECT_EQ(receipt["result"], "ok");
        EXPECT_EQ(receipt["stage"], "done");
        // The receipt row is 1-based and follows the list order even with four jobs, so row r must
        // name addresses_[r - 1].
        EXPECT_EQ(receipt["address"], addresses_[row - 1]);
        EXPECT_EQ(receipt["verify"]["equal"], true);
        // Overrides name the list's setting columns, that is the header without "address", in
        // header order.
        EXPECT_EQ(receipt["overrides"], Json({"disp_name_01", "rmon_id_01"}));
        EXPECT_TRUE(std::regex_match(receipt["template_sha256"].get<std::string>(),
                                     std::regex("[0-9a-f]{64}")));
        // Start and end are compared as text, not parsed as times.
        EXPECT_LE(receipt["start"].get<std::string>(), receipt["end"].get<std::string>());
        // Each row differs in name and rmon_id, so every radio's sent text, and so its hash,
        // should be distinct.
        sentHashes.insert(receipt["sent_sha256"].get<std::string>());
    }
    // Each radio was sent its own text.
    EXPECT_EQ(sentHashes.size(), kRadios);

    // Read back: each radio holds its own values and the template's.
    const fs::path readBack = folder_ / "read";
    // fleet read takes the same list and saves one configuration file per radio into the readBack
    // folder.
    const CliRun read = Cli({"fleet", "read", radios, readBack.string(), "--receipts",
                             (folder_ / "read.jsonl").string()});
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    for (unsigned i = 0; i < kRadios; ++i) {
        std::string file = addresses_[i];
        std::replace(file.begin(), file.end(), ':', '_');
        CloneSoftDoc held;
        ASSERT_EQ(OpenConfigurationFile(held, readBack / (file + ".ini")).status,
                  OpenStatus::Opened)
            << file;
        EXPECT_EQ(held.GetDispName(0), u"Unit " + FromUtf8(std::to_string(i + 1)) + u", north");
        // The radio holds rmon_id as five digits, so 100 reads back as u"00100".
        EXPECT_EQ(held.GetRmonId(0), u"00" + FromUtf8(std::to_string(100 + i)));
        // The template's tac change survives next to the per-row overrides.
        EXPECT_EQ(held.GetTac(0), u"off");
    }
}

TEST_F(FleetTest, ARefusedOverrideADeadRadioAndAKeptValueFailOnlyTheirRows) {
    // --keep-old makes the simulated radios ignore writes to rmon_id_01, so only the verify step
    // can see that the value did not change.
    StartRadios(4, {"--keep-old", "rmon_id_01"});
    // Row 2's override is refused before any radio is contacted; nothing listens at row 3's
    // address; the radio of row 4 keeps rmon_id_01, which only the verify sees.
    const std::string radios =
        List("address,disp_name_01,rmon_id_01\n" + addresses_[0] + ",a,\n" + addresses_[1] +
             ",b,70000\n127.0.0.1:1,c,\n" + addresses_[3] + ",d,321\n");
    const fs::path receipts = folder_ / "receipts.jsonl";
    const CliRun run = Cli({"fleet", "write", Template(), radios, "--receipts", receipts.string()});
    // Exit 1 means some rows failed. The run still handles every row.
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::map<size_t, Json> byRow = Receipts(receipts);
    ASSERT_EQ(byRow.size(), 4u);
    EXPECT_EQ(byRow.at(1)["result"], "ok");

    // A refused override stops the row at the "check" stage, so no text was sent and sent_sha256
    // is null.
    EXPECT_EQ(byRow.at(2)["stage"], "check");
    EXPECT_EQ(byRow.at(2)["sent_sha256"], nullptr);
    const std::string refused = byRow.at(2)["text"];
    EXPECT_NE(refused.find("rmon_id_01=\"70000\" was refused"), std::string::npos) << refused;

    // Port 1 on loopback has no listener, so row 3 fails while connecting to write. The radio at
    // addresses_[2] is never used.
    EXPECT_EQ(byRow.at(3)["result"], "failed");
    EXPECT_EQ(byRow.at(3)["stage"], "write");
    EXPECT_NE(byRow.at(3)["code"], 0);

    EXPECT_EQ(byRow.at(4)["stage"], "verify");
    // Only the kept key differs. disp_name_01 was written as sent.
    EXPECT_EQ(byRow.at(4)["verify"]["differing_keys"], Json({"rmon_id_01"}));
    // One ok (row 1) and three failed (rows 2 to 4): the refusal, the dead address and the verify
    // mismatch all count as failures.
    EXPECT_NE(run.out.find("4 radio(s): 1 ok, 3 failed, 0 not started."), std::string::npos)
        << run.out;
}

TEST_F(FleetTest, ShardsTogetherCoverEveryRowOnce) {
    StartRadios(5);
    std::string list = "address\n";
    for (const std::string& address : addresses_)
        list += address + "\n";
    const std::string radios = List(list);
    const std::string tmpl = Template();
    const fs::path receipts = folder_ / "receipts.jsonl";
    std::vector<size_t> rows;
    // Both shard runs append to the same receipts file. Receipts() flags any row seen twice, and
    // the five expected rows prove that the shards leave no row out.
    for (const char* shard : {"1/2", "2/2"}) {
        // --no-verify skips the read-back, so each receipt's "verify" is null.
        const CliRun run = Cli({"fleet", "write", tmpl, radios, "--no-verify", "--shard", shard,
                                "--receipts", receipts.string()});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
    for (const auto& [row, receipt] : Receipts(receipts)) {
        rows.push_back(row);
        EXPECT_EQ(receipt["verify"], nullptr);
    }
    // std::map iterates its keys in ascending order, so rows come out sorted whatever order the
    // shards wrote them in.
    EXPECT_EQ(rows, (std::vector<size_t>{1, 2, 3, 4, 5}));
}

// --check and the radio list's faults, without any radio.
TEST_F(FleetTest, CheckNamesEveryFaultOfTheListWithoutContactingRadios) {
    // One list to check. exitCode 0 means every row can be written, 1 means some rows cannot, and
    // 2 means the list or the options are unusable as a whole.
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> options;
        int exitCode;
        std::string expected;  // part of stdout (exit 0/1) or stderr (exit 2)
    };
    // Examples of the row faults: port 99999 is above 65535 and the second row's address is empty,
    // so 2 of 2 rows fail. In "cells missing" the row has 1 cell against a header of 2. "no
    // radios" has only a header and a blank CR LF line. "3/2" asks for a shard number above the
    // shard count.
    const std::vector<Case> cases = {
        {"clean list, Japanese name",
         "address,disp_name_01\n127.0.0.1:41000,第一班\n",
         {},
         0,
         "1 radio(s) checked: every row can be written."},
        {"refused value",
         "address,rmon_id_01\n127.0.0.1:41000,0\n",
         {},
         1,
         "row 1 (line 2, 127.0.0.1:41000): rmon_id_01=\"0\" was refused"},
        {"bad port and missing address",
         "address,tac_01\n10.0.0.1:99999,on\n,off\n",
         {},
         1,
         "2 of 2 radio(s) cannot be written as they stand."},
        {"same radio twice",
         "address\n127.0.0.1:41000\n127.0.0.1:41000\n",
         {},
         1,
         "row 2 (line 3, 127.0.0.1:41000): the same radio as row 1."},
        {"cells missing",
         "address,tac_01\n127.0.0.1:41000\n",
         {},
         1,
         "the row has 1 cells; the header has 2."},
        {"network setting without --include-network",
         "address,ipaddr\n127.0.0.1:41000,10.1.1.1\n",
         {},
         1,
         "column \"ipaddr\" is a network setting: add --include-network to write it."},
        {"network setting with --include-network",
         "address,ipaddr\n127.0.0.1:41000,10.1.1.1\n",
         {"--include-network"},
         0,
         "every row can be written"},
        {"unknown column",
         "address,colour\n127.0.0.1:41000,red\n",
         {},
         2,
         "column 2 \"colour\" is no setting key"},
        {"a setting never sent",
         "address,call_id\n127.0.0.1:41000,5\n",
         {},
         2,
         "column \"call_id\" is a setting the radio reports but is never sent"},
        {"no address column", "host\n127.0.0.1\n", {}, 2, "one of them \"address\""},
        {"open quote",
         "address,disp_name_01\n127.0.0.1:41000,\"open\n",
         {},
         2,
         "line 2: a quoted cell is never closed."},
        {"no radios", "address\r\n\r\n", {}, 2, "the list holds no radios."},
        {"bad shard", "address\n127.0.0.1:41000\n", {"--shard", "3/2"}, 2, "--shard takes K/N"},
    };
    const std::string tmpl = Template();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // List() rewrites radios.csv for each case, and --check must leave the radios uncontacted.
        std::vector<std::string> args = {"fleet", "write", tmpl, List(c.list), "--check"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Cli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        // Exit-2 messages go to stderr; the per-row check results go to stdout.
        const std::string& shown = c.exitCode == 2 ? run.err : run.out;
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
        // No receipts file appears in the test folder, in any case.
        EXPECT_FALSE(fs::exists(folder_ / "receipts.jsonl"));
    }
}

// Ctrl-C: no further radio starts, the one in flight ends and is receipted, exit 130.
TEST_F(FleetTest, InterruptLetsTheRadioInFlightEndAndKeepsItsReceipt) {
    constexpr unsigned kRadios = 6;
    StartRadios(kRadios);
    std::string list = "address\n";
    for (const std::string& address : addresses_)
        list += address + "\n";
    const std::string radios = List(list);
    const fs::path receipts = folder_ / "receipts.jsonl";
    // --jobs 1 starts radios one at a time, so when the signal arrives at most one radio is in
    // flight.
    pelion::test::RunningProgram cli(
        pelion::test::ProgramBesideTests("pelion-cli"),
        {"fleet", "write", Template(), radios, "--jobs", "1", "--receipts", receipts.string()});
    // Interrupted once the first radio has its receipt.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pelion::test::ReadFileBytes(receipts).empty() &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    cli.Signal(SIGINT);
    const std::string out = cli.Rest();
    // 130 is the shell's usual status for an end by SIGINT, 128 + 2.
    EXPECT_EQ(cli.Wait(), 130) << out;
    const std::map<size_t, Json> byRow = Receipts(receipts);
    // At least the first radio finished and at most five did, so the interrupt cut the run short.
    EXPECT_GE(byRow.size(), 1u);
    EXPECT_LT(byRow.size(), kRadios);
    for (const auto& [row, receipt] : byRow) {
        // Every receipted radio ran to its end: the interrupt never leaves a half-written receipt.
        EXPECT_EQ(receipt["result"], "ok") << row;
        EXPECT_TRUE(receipt.contains("end"));
    }
    // The remaining radios are reported as not started. With one receipt the summary ends "5 not
    // started.".
    EXPECT_NE(out.find(std::to_string(kRadios - byRow.size()) + " not started."), std::string::npos)
        << out;
}

}  // namespace
}  // namespace pelion::cli
