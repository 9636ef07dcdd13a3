/*
 * Tests how CloneSoftDoc::ReadConfiguration turns parsed INI text into settings, both for text
 * from a file and for text from the radio. The ReaderTest fixture loads a language table whose
 * texts echo every argument and attaches a RecordingView. Its Read helper parses the text into a
 * fresh CIniData, runs the read and keeps the returned warnings. Each parameterised suite then
 * checks one side of the read: a stored value, the GPS pair, the cutting of long texts, or the
 * reset of an invalid ID-list entry. Warnings() also asserts that the view got no update during
 * the read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "support/RecordingView.h"
#include "support/TestLanguage.h"
#include "support/TestText.h"

namespace pelion {
namespace {

using test::Narrow;

// Language texts that show every argument, so that the tests see number, order and content.
constexpr std::u16string_view kLangText =
    u"2155\tN%u|%s|%s\n"
    u"2156\tM%u|%s|%s\n"
    u"2157\tS%u|%s|%s\n"
    u"2158\tE%u|%s|%s\n"
    u"5000\t{%s}\n"
    u"5004\t%u..%u\n"
    u"5020\tR|%s|%s|%s|%s\n"
    u"5021\tU|%s|%s\n"
    u"5022\tD|%s|%u|%s\n"
    u"5023\tP|%s\n";

// Fixture shared by every suite here: each test gets a fresh CloneSoftDoc with the recording view
// attached, so it can check that the read itself sends no update.
class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The expected warning lines in every case are spelled with these texts, so the test stops
        // at once unless Load returns 0.
        ASSERT_EQ(language_.Load(kLangText), 0);
        doc.AddObserver(&view);
    }
    // Members are destroyed in reverse order, so view goes before doc; detaching it here keeps the
    // document from holding a pointer to a destroyed view.
    void TearDown() override { doc.RemoveObserver(&view); }

    // 1 when the read kept every entry, else 0; the warnings are kept for Warnings().
    int Read(std::u16string_view text, bool fromFile) {
        // A fresh map on each call, so entries parsed by an earlier Read in the same test never
        // reach this one.
        CIniData map;
        map.ParseText(text);
        // fromFile picks the file rules. In the cases, only a file read reports refused values and
        // unknown keys, and only a file read unscrambles access_pass.
        ConfigurationReadResult result = doc.ReadConfiguration(map, fromFile);
        // Moved out of the result so Warnings() can hand them back after checking the view.
        warnings_ = std::move(result.warnings);
        return result.ok ? 1 : 0;
    }

    // A missing key is reported as a test failure, and a marker text is returned instead of
    // dereferencing null, so the comparison that follows also fails with a readable value.
    std::u16string Value(std::u16string_view key) const {
        const std::u16string* value = doc.FindValueByKey(key);
        EXPECT_NE(value, nullptr) << Narrow(key);
        return value != nullptr ? *value : u"<no such key>";
    }

    // The warning lines of the last read. The reader itself notifies no view: its caller does,
    // once the read has finished.
    std::vector<std::u16string> Warnings() const {
        EXPECT_TRUE(view.updates.empty());
        return warnings_;
    }

    const test::TestLanguage language_;
    // Declared before view, so view is destroyed first; TearDown removes it from the document
    // before that happens.
    CloneSoftDoc doc;
    test::RecordingView view;
    std::vector<std::u16string> warnings_;
};

// One read and one checked key: text is read with fromFile, and the value stored under key must
// equal expected.
struct ValueCase {
    const char* name;
    std::u16string text;
    bool fromFile;
    std::u16string key;
    std::u16string expected;
    // What a file held that was not taken as written; nothing is said of the radio's text.
    std::vector<std::u16string> warnings = {};
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderValueTest : public ReaderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ReaderValueTest, StoresTheExpectedValue) {
    const ValueCase& c = GetParam();
    // Read returns 1 in every value case: refused or cut values alone do not fail the read.
    EXPECT_EQ(Read(c.text, c.fromFile), 1);
    EXPECT_EQ(Value(c.key), c.expected);
    EXPECT_EQ(Warnings(), c.warnings);
}

// LaterKeyWins: mic_gain_01 appears twice, 6 is stored, and D names the key, the count 2 and the
// kept value. RejectedNumberKeepsDefault: 99 is not in the allowed set, so 0 stays, and R lists
// the key, the value, the allowed set and the default. 5011 has no text in kLangText, and ID_5011
// stands in the allowed-set place of the address case. PlainAccessPassInFileIsNotAPassword: the
// unscrambled 1234 from a file is dropped, and P names the key.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderValueTest,
    ::testing::Values(
        ValueCase{"ValueMayHoldEquals", u"admin_pass_01=b=c", true, u"admin_pass_01", u"b=c"},
        ValueCase{"LaterKeyWins",
                  u"mic_gain_01=3\r\nmic_gain_01=6",
                  true,
                  u"mic_gain_01",
                  u"6",
                  {u"D|mic_gain_01|2|6"}},
        ValueCase{
            "LeadingSpaceKeyIgnored", u" tac_01=off", true, u"tac_01", u"on", {u"U| tac_01|off"}},
        ValueCase{"CommentLineIgnoredSilently", u";note=this", true, u"tac_01", u"on"},
        ValueCase{"RejectedValueKeepsDefault",
                  u"tac_01=On",
                  true,
                  u"tac_01",
                  u"on",
                  {u"R|tac_01|On|{off, on}|on"}},
        ValueCase{"RejectedNumberKeepsDefault",
                  u"mic_gain_01=99",
                  true,
                  u"mic_gain_01",
                  u"0",
                  {u"R|mic_gain_01|99|{-12, -9, -6, -3, 0, 3, 6, 9, 12}|0"}},
        ValueCase{"AddressWithTrailingSpaceRefused",
                  u"ipaddr=10.1.2.3 ",
                  true,
                  u"ipaddr",
                  u"192.168.0.1",
                  {u"R|ipaddr|10.1.2.3 |ID_5011|192.168.0.1"}},
        ValueCase{"RefusedRadioValueNotReported", u"tac_01=On", false, u"tac_01", u"on"},
        ValueCase{"UnknownRadioKeyNotReported", u"model=X", false, u"tac_01", u"on"},
        ValueCase{"ValueNormalisedBySetter", u"def_id_01=7", false, u"def_id_01", u"00007"},
        ValueCase{"PlainIndexedSecondElement", u"iccid2=8981", false, u"iccid2", u"8981"},
        ValueCase{"ReadOnlySettingRead", u"tot_01=11", true, u"tot_01", u"11"},
        ValueCase{"MissingRadioValueRejectedKeepsDefault", u"", false, u"tenant", u"1"},
        ValueCase{"RadioValueRead", u"tenant=5", false, u"tenant", u"5"},
        ValueCase{"PortRuleApplies",
                  u"extio_port_10_io_01=in",
                  true,
                  u"extio_port_10_io_01",
                  u"out",
                  {u"R|extio_port_10_io_01|in|{out}|out"}},
        ValueCase{"PortRead", u"extio_port_15_io_01=in", true, u"extio_port_15_io_01", u"in"},
        ValueCase{"AddressTableByPlainIndex", u"extio_addrtable_15_01=500", true,
                  u"extio_addrtable_15_01", u"500"},
        ValueCase{"TenKeyIdReadBesideNumber",
                  u"opt_tenkey_onetouch_id_type_ast_01=tel\r\nopt_tenkey_onetouch_id_ast_01=9\r\n"
                  u"opt_tenkey_onetouch_number_ast_01=55",
                  false, u"opt_tenkey_onetouch_id_ast_01", u"00009"},
        ValueCase{"RecordingNeverRead", u"rec_01=on", true, u"rec_01", u"off"},
        ValueCase{"AllCallDispReadAfterTop", u"all_call_disp_01=off\r\nid_list_top_01=0", true,
                  u"all_call_disp_01", u"off"},
        ValueCase{"TopZeroAloneShowsAllCall", u"id_list_top_01=0", true, u"all_call_disp_01",
                  u"on"},
        ValueCase{"AccessPassUnscrambledFromFile", u"access_pass=" + ScrambleAccessPass(u"1234"),
                  true, u"access_pass", u"1234"},
        ValueCase{"EmptyAccessPassFromFile", u"access_pass=" + ScrambleAccessPass(u""), true,
                  u"access_pass", u""},
        ValueCase{"PlainAccessPassInFileIsNotAPassword",
                  u"access_pass=1234",
                  true,
                  u"access_pass",
                  u"",
                  {u"P|access_pass"}},
        ValueCase{"AccessPassPlainFromRadio", u"access_pass=1234", false, u"access_pass", u"1234"},
        ValueCase{"FileInfoKeptAsReadFromFile", u"call_id=123\r\ncs_file_info_name=any = text",
                  true, u"cs_file_info_name", u"any = text"},
        ValueCase{"FileInfoComposedFromRadio",
                  u"cs_file_info_name=ignored\r\ncall_id=123\r\ndisp_name_01=Car 1", false,
                  u"cs_file_info_name", u"00123 : Car 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each text is read as from a file; gps and notice are the values expected afterwards for element
// 0.
struct GpsCase {
    const char* name;
    std::u16string text;
    std::u16string gps;
    std::u16string notice;
};

void PrintTo(const GpsCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderGpsTest : public ReaderTest, public ::testing::WithParamInterface<GpsCase> {};

// Read's result is not checked here, only the aligned pair. For example, gps_01=off with notice 5:
// 5 is odd, so gps ends on and the notice stays 5; gps_01=on with notice 9 refused: the notice
// becomes 1.
TEST_P(ReaderGpsTest, NoticeBitZeroFollowsGps) {
    Read(GetParam().text, true);
    EXPECT_EQ(doc.GetGps(0), GetParam().gps);
    EXPECT_EQ(doc.GetGpsNotice(0), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderGpsTest,
    ::testing::Values(
        // The notice is read after gps and its even value switches gps off.
        GpsCase{"EvenNoticeWins", u"gps_01=on\r\ngps_notice_01=2", u"off", u"2"},
        // A rejected notice leaves gps in charge: bit 0 is set.
        GpsCase{"RejectedNoticeGetsBitZero", u"gps_01=on\r\ngps_notice_01=9", u"on", u"1"},
        GpsCase{"MissingNoticeGetsBitZero", u"gps_01=on", u"on", u"1"},
        GpsCase{"OddNoticeSwitchesGpsOn", u"gps_01=off\r\ngps_notice_01=5", u"on", u"5"},
        GpsCase{"NothingToAlign", u"gps_notice_01=6", u"off", u"6"}),
    [](const auto& info) { return std::string(info.param.name); });

// 40 ASCII characters, 8 over the 32 that names, messages and status texts keep in the cases
// below.
const std::u16string kAscii40 = u"0123456789012345678901234567890123456789";
// 17 two-byte characters are cut to 16 (32 bytes), so the limit counts bytes, not characters.
const std::u16string k17Wide(17, u'\u30A2');  // 34 bytes

// Like ValueCase, but the warnings here are the cut reports, each naming the entry number, the
// text as read and the text kept.
struct CutCase {
    const char* name;
    std::u16string text;
    bool fromFile;
    std::u16string key;
    std::u16string expected;
    std::vector<std::u16string> warnings;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderCutTest : public ReaderTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ReaderCutTest, LongTextsAreCutAndReported) {
    const CutCase& c = GetParam();
    EXPECT_EQ(Read(c.text, c.fromFile), 1);
    EXPECT_EQ(Value(c.key), c.expected);
    EXPECT_EQ(Warnings(), c.warnings);
}

// Message: 33 characters become 32 and M3 reports it. NameAtLimitKept: exactly 32 characters stay,
// with no warning. StatusTextCutBeforeWideCharacter: 31 ASCII characters plus one two-byte
// character make 33 bytes, so the whole wide character goes and 31 remain. WarningsInReadingOrder:
// stat_01_01 comes first in the text, yet N2 is reported before S1, so warnings follow the
// reader's own key order, not the order of the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderCutTest,
    ::testing::Values(CutCase{"AsciiName",
                              u"name_01_01=" + kAscii40,
                              true,
                              u"name_01_01",
                              kAscii40.substr(0, 32),
                              {u"N1|" + kAscii40 + u"|" + kAscii40.substr(0, 32)}},
                      CutCase{"WideNameOfLastEntry",
                              u"name_01_500=" + k17Wide,
                              false,
                              u"name_01_500",
                              k17Wide.substr(0, 16),
                              {u"N500|" + k17Wide + u"|" + k17Wide.substr(0, 16)}},
                      CutCase{"NameAtLimitKept",
                              u"name_01_02=" + kAscii40.substr(0, 32),
                              true,
                              u"name_01_02",
                              kAscii40.substr(0, 32),
                              {}},
                      CutCase{"Message",
                              u"msg_01_03=" + kAscii40.substr(0, 33),
                              true,
                              u"msg_01_03",
                              kAscii40.substr(0, 32),
                              {u"M3|" + kAscii40.substr(0, 33) + u"|" + kAscii40.substr(0, 32)}},
                      CutCase{
                          "StatusTextCutBeforeWideCharacter",
                          u"stat_01_10=" + kAscii40.substr(0, 31) + u"\u3042",
                          false,
                          u"stat_01_10",
                          kAscii40.substr(0, 31),
                          {u"S10|" + kAscii40.substr(0, 31) + u"\u3042|" + kAscii40.substr(0, 31)}},
                      CutCase{"WarningsInReadingOrder",
                              u"stat_01_01=" + kAscii40 + u"\r\nname_01_02=" + kAscii40,
                              true,
                              u"stat_01_01",
                              kAscii40.substr(0, 32),
                              {u"N2|" + kAscii40 + u"|" + kAscii40.substr(0, 32),
                               u"S1|" + kAscii40 + u"|" + kAscii40.substr(0, 32)}}),
    [](const auto& info) { return std::string(info.param.name); });

// text is appended to two lines that set entry 1; entry is the entry that must come back with its
// default values.
struct ResetCase {
    const char* name;
    std::u16string text;
    bool fromFile;
    int entry;  // 0-based entry expected back at its defaults
    std::vector<std::u16string> warnings;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderIdResetTest : public ReaderTest, public ::testing::WithParamInterface<ResetCase> {};

// Every case first sets entry 1 (index 0) to name Other and type group, so the test can see that
// resetting another entry leaves it alone.
TEST_P(ReaderIdResetTest, InvalidEntryIsResetAndFailsTheRead) {
    const ResetCase& c = GetParam();
    // An invalid ID or number fails the whole read: Read gives 0 even though every other line was
    // taken.
    EXPECT_EQ(Read(u"name_01_01=Other\r\nid_type_01_01=group\r\n" + c.text, c.fromFile), 0);
    // A reset entry is back at its defaults: name and ID 00001, empty type and empty number.
    EXPECT_EQ(doc.GetName(0, c.entry), u"00001");
    EXPECT_EQ(doc.GetIdType(0, c.entry), u"");
    EXPECT_EQ(doc.GetId(0, c.entry), u"00001");
    EXPECT_EQ(doc.GetNumber(0, c.entry), u"");
    // The reader resets only the entry; reverting the rest is the open's business.
    EXPECT_EQ(doc.GetName(0, 0), u"Other");
    EXPECT_EQ(doc.GetIdType(0, 0), u"group");
    EXPECT_EQ(Warnings(), c.warnings);
}

// InvalidNumber: 12-3 for a tel entry gives E7 with the key and the value; entry 7 is index 6.
// BothInvalidReportsId: both 60001 and x are refused, but only the ID is named.
// FreeEntryCountsToo: an entry with no type is checked as well, down to the last one, 500.
// CutNameReportedBeforeReset: N3 comes before E3, so the cut is reported before the entry is
// checked.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderIdResetTest,
    ::testing::Values(
        ResetCase{"InvalidId",
                  u"name_01_05=Keep\r\nid_type_01_05=indi\r\nid_01_05=0",
                  true,
                  4,
                  {u"E5|id_01_05|0"}},
        ResetCase{"InvalidNumber",
                  u"id_type_01_07=tel\r\nnumber_01_07=12-3",
                  true,
                  6,
                  {u"E7|number_01_07|12-3"}},
        ResetCase{"BothInvalidReportsId",
                  u"id_01_07=60001\r\nnumber_01_07=x",
                  true,
                  6,
                  {u"E7|id_01_07|60001"}},
        ResetCase{"FreeEntryCountsToo", u"id_01_500=abc", true, 499, {u"E500|id_01_500|abc"}},
        ResetCase{"CutNameReportedBeforeReset",
                  u"name_01_03=" + kAscii40 + u"\r\nid_01_03=0",
                  true,
                  2,
                  {u"N3|" + kAscii40 + u"|" + kAscii40.substr(0, 32), u"E3|id_01_03|0"}},
        // From the radio the entry is reset as well, but nothing is reverted: no warning.
        ResetCase{"FromRadioSilent", u"id_type_01_05=indi\r\nid_01_05=0", false, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A read starts from the defaults, not from what the document held: tac was set off and both flags
// were cleared, and after reading empty text they are back to on and true.
TEST_F(ReaderTest, StartsFromDefaultsAndResetsTheFlags) {
    ASSERT_EQ(doc.SetTac(0, u"off"), 1);
    doc.networkReadOnly = false;
    doc.remoteAccessReadOnly = false;
    // Empty text applies nothing, so every value checked below comes from the reset the read
    // starts with.
    EXPECT_EQ(Read(u"", true), 1);
    EXPECT_EQ(doc.GetTac(0), u"on");
    EXPECT_TRUE(doc.networkReadOnly);
    EXPECT_TRUE(doc.remoteAccessReadOnly);
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace pelion
