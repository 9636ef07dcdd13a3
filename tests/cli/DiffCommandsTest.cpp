// pelion-cli diff between two settings files: what differs, in each format, and the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "support/TempFolder.h"

namespace pelion::cli {
namespace {

using test::Cli;
using test::CliRun;

// Every test file starts with these header lines. A case's configuration lines are appended after
// [Config], so an empty case gives a file that holds only the header.
constexpr char kHeader[] = ";{E80D745B-961F-49B9-8D5D-9CB1443F9ADB}\r\n;Pelion\r\n[Config]\r\n";

// An ID-list entry in use, so that its name is written and compared.
constexpr char kEntry[] = "id_type_01_03=group\r\nid_01_03=00005\r\n";

// One diff run: the contents of both files, the options that follow the two paths, and the
// expected exit code and stdout. In these cases equal files exit 0, differing files exit 1, and
// usage or file trouble exits 2.
struct DiffCase {
    const char* name;
    std::string a;  // configuration lines of A (UTF-8)
    std::string b;  // of B; "-": B is a file that does not exist
    std::vector<std::string> options;
    int exitCode;
    std::string out;  // "{a}" and "{b}" stand for the files' paths
};

// gtest prints a failing case through this, so it shows the case's name instead of a byte dump of
// the struct.
void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class DiffCommandsTest : public test::CliTest {
  protected:
    // A fixture member, so gtest builds a new TempFolder object for every test along with the
    // fixture.
    const pelion::test::TempFolder folder_{"pelion-cli-diff"};
};

class DiffCaseTest : public DiffCommandsTest, public ::testing::WithParamInterface<DiffCase> {};

TEST_P(DiffCaseTest, PrintsEachDifferingSetting) {
    const DiffCase& c = GetParam();
    const std::string a = folder_.Write("a.ini", kHeader + c.a).string();
    // For "-" the path of B names a file in the folder that is never written, so diff meets a
    // missing file and must exit 2.
    const std::string b = c.b == "-" ? (folder_ / "missing.ini").string()
                                     : folder_.Write("b.ini", kHeader + c.b).string();
    std::vector<std::string> args = {"diff", a, b};
    // The options always follow both paths, so this is the only position the cases check.
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Cli(args);
    // stderr is shown only when the exit code differs, which makes trouble cases easier to read.
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // The paths are known only at run time, so {a} and {b} are replaced in the expected text
    // before stdout is compared as a whole.
    EXPECT_EQ(run.out, test::Substitute(test::Substitute(c.out, "{a}", a), "{b}", b));
}

// The name generator uses DiffCase::name, so the names must be unique and made of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiffCaseTest,
    ::testing::Values(
        DiffCase{"EqualFiles", "tac_01=off\r\n", "tac_01=off\r\n", {}, 0, ""},
        DiffCase{"OneDifferingValue",
                 "tac_01=off\r\nmic_gain_01=6\r\n",
                 "tac_01=on\r\nmic_gain_01=6\r\n",
                 {},
                 1,
                 "tac_01 (Talk Permission Check): \"off\" -> \"on\"\n"},
        // B without the key holds the default.
        DiffCase{"KeyOnlyInA",
                 "tx_inhibit_01=on\r\n",
                 "",
                 {},
                 1,
                 "tx_inhibit_01 (Transmit Inhibit): \"on\" -> \"off\"\n"},
        // In the order of the configuration text: the ID list before disp_name.
        DiffCase{"JapaneseValuesInWriterOrder",
                 std::string(kEntry) + "name_01_03=東京\r\ndisp_name_01=第一班\r\n",
                 std::string(kEntry) + "name_01_03=大阪\r\ndisp_name_01=第二班\r\n",
                 {},
                 1,
                 "name_01_03: \"東京\" -> \"大阪\"\ndisp_name_01 (Display Name): \"第一班\" -> "
                 "\"第二班\"\n"},
        DiffCase{"Csv",
                 "disp_name_01=a,\"b\"\r\n",
                 "disp_name_01=東京\r\n",
                 {"--format", "csv"},
                 1,
                 "key,label,a,b\r\ndisp_name_01,Display Name,\"a,\"\"b\"\"\",東京\r\n"},
        DiffCase{"CsvEqualHasTheHeaderOnly", "", "", {"--format", "csv"}, 0, "key,label,a,b\r\n"},
        DiffCase{"Json",
                 "tac_01=off\r\n",
                 "tac_01=on\r\n",
                 {"--format", "json"},
                 1,
                 "{\n  \"a\": \"{a}\",\n  \"b\": \"{b}\",\n  \"equal\": false,\n"
                 "  \"differences\": [\n    {\n      \"key\": \"tac_01\",\n"
                 "      \"label\": \"Talk Permission Check\",\n      \"a\": \"off\",\n"
                 "      \"b\": \"on\"\n    }\n  ]\n}\n"},
        DiffCase{"JsonEqualWithSkippedKeys",
                 "",
                 "",
                 {"--format", "json", "--verbose"},
                 0,
                 "{\n  \"a\": \"{a}\",\n  \"b\": \"{b}\",\n  \"equal\": true,\n"
                 "  \"differences\": [],\n  \"skipped\": []\n}\n"},
        DiffCase{"MissingFileIsTrouble", "", "-", {}, 2, ""},
        DiffCase{"FileAndRadioIsTrouble", "", "", {"--tcp", "127.0.0.1"}, 2, ""},
        DiffCase{"UnknownFormatIsTrouble", "", "", {"--format", "xml"}, 2, ""}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// A single file with neither --tcp nor --serial leaves B unnamed. This must exit 2 and print the
// one-line explanation on stderr.
TEST_F(DiffCommandsTest, WithoutBIsTrouble) {
    const std::string a = folder_.Write("a.ini", kHeader).string();
    const CliRun run = Cli({"diff", a});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "pelion-cli: Give B: a second settings file, or the radio's connection (--tcp "
              "HOST[:PORT] or --serial DEVICE), not both.\n");
}

}  // namespace
}  // namespace pelion::cli
