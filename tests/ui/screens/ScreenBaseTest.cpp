/*
 * Drives a list screen built only from CListViewBase through data-driven Qt tests of its value
 * lists, help lookup, cell and header styling, selection, copying, refresh on document hints, row
 * availability rules and list editors. Most tests get their screen from MakeProbe, which sets the
 * screen index, builds from a layout, then calls InitHeader and OnInitialUpdate in that order.
 * Every test shares one CloneSoftDoc, so each test that changes a stored setting calls
 * ApplyDefaults at its end. initTestCase must load the screen texts before any test runs.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "ui/help/HelpFile.h"
#include "ui/screenbase/CListViewBase.h"

using pelion::CListViewBase;
using pelion::CloneSoftDoc;
using pelion::EditorKind;
using pelion::ListValue;
using pelion::RowRule;
using pelion::ScreenLayout;
using pelion::ScreenRow;
using pelion::SettingId;
using pelion::ValueListDef;

namespace {

// A screen made only of what the base offers, with its protected parts opened for the tests.
class ProbeScreen : public CListViewBase {
  public:
    using CListViewBase::CListViewBase;
    using CListViewBase::CopyCell;
    using CListViewBase::SelectFirstEditableCell;
    // Forwards to the protected BuildFromLayout so a test can build the screen from any layout.
    void Build(const ScreenLayout& layout) { BuildFromLayout(layout); }

    // The answer IsRowAvailable gives; tests flip it and call ShowScreen to see a rule take
    // effect.
    bool ruleHolds = true;

  protected:
    // The row number is ignored, so every ruled row gets the same answer.
    bool IsRowAvailable(int) const override { return ruleHolds; }
};

// The choices of the list row; they use the same text ids as kProbeValues, so each choice maps
// back to a stored value.
constexpr uint32_t kOffOn[] = {2502, 2503};
// Row 0 is a section, row 1 a list, row 2 a shown-only value passed false (the tests expect it not
// editable), and row 3 a shown-only value that kProbeRules ties to row 1.
constexpr ScreenRow kProbeRows[] = {
    pelion::SectionRow(0, 3101),
    pelion::ListRow(1, 3102, SettingId::Tac, u"default", kOffOn, 10100),
    pelion::ValueRow(2, 3015, SettingId::CallId, EditorKind::None, 10014, false),
    pelion::ValueRow(3, 3056, SettingId::DefId, EditorKind::None, 10031),
};
constexpr ListValue kProbeValues[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ValueListDef kProbeLists[] = {{u"default", kProbeValues}};
// Row 3 depends on row 1.
constexpr RowRule kProbeRules[] = {{3, 1}};
// The row count of 4 covers rows 0 to 3 above.
constexpr ScreenLayout kProbeLayout{3100, 4, kProbeRows, kProbeLists, kProbeRules, {}};

// A list that shows "off" and "on" but offers only "On": a stored "off" has no choice.
constexpr uint32_t kOnOnly[] = {2503};
// The value list still maps "off" to a text, so a stored "off" shows as "Off" even though the list
// offers only "On".
constexpr ScreenRow kPartialListRows[] = {
    pelion::ListRow(0, 3102, SettingId::Tac, u"default", kOnOnly, 10100),
};
constexpr ScreenLayout kPartialListLayout{3100, 1, kPartialListRows, kProbeLists, {}, {}};

// Shorthand for the expected colours in the style tests.
QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

}  // namespace

class ScreenBaseTest : public QObject {
    Q_OBJECT

  private slots:
    // Load returns 0 when the texts loaded.
    void initTestCase() { QVERIFY(language_.Load(pelion::test::kScreenTexts) == 0); }

    void valueLists_data();
    void valueLists();
    void helpKeys_data();
    void helpKeys();
    void cellStyles_data();
    void cellStyles();
    void headerIsOneTitleCell();
    void selectFirstEditableCell_data();
    void selectFirstEditableCell();
    void copyCell_data();
    void copyCell();
    void refreshOnDocumentUpdate_data();
    void refreshOnDocumentUpdate();
    void availabilityRule_data();
    void availabilityRule();
    void selectingRowReportsHelp();
    void listWithoutTheStoredValueKeepsIt();

  private:
    // Returns a built and filled screen, so GetCellText shows stored values right away. The screen
    // index is set before Build, and InitHeader comes before OnInitialUpdate. With no argument the
    // layout is kProbeLayout.
    std::unique_ptr<ProbeScreen> MakeProbe(const ScreenLayout& layout = kProbeLayout) {
        auto screen = std::make_unique<ProbeScreen>(doc_);
        screen->m_nScreenIndex = 0;
        screen->Build(layout);
        screen->InitHeader();
        screen->OnInitialUpdate();
        return screen;
    }

    // Loaded once in initTestCase for all tests.
    pelion::test::TestLanguage language_;
    // Shared by every test; stored values outlive each test unless ApplyDefaults is called.
    CloneSoftDoc doc_;
};

void ScreenBaseTest::valueLists_data() {
    QTest::addColumn<bool>("toText");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QString>("expected");

    // Lists as set up in the test: default: on→On, yes→On, off→Off; tone: none→Off.
    QTest::newRow("value of a text") << true << "off"
                                     << "default" << false << "Off";
    // "on" and "yes" both map to "On", so either value gives the same text.
    QTest::newRow("two values share a text") << true << "on"
                                             << "default" << false << "On";
    QTest::newRow("second value of the text") << true << "yes"
                                              << "default" << false << "On";
    // Going back from "On" gives "yes", the value added last, not "on".
    QTest::newRow("a text names its last value") << false << "On"
                                                 << "default" << false << "yes";
    QTest::newRow("lists are separate") << false << "Off"
                                        << "tone" << false << "none";
    // Only "On" is a text, so lowercase "on" finds nothing and the result is empty.
    QTest::newRow("texts are case-sensitive") << false << "on"
                                              << "default" << false << "";
    QTest::newRow("missing entry") << true << "maybe"
                                   << "default" << false << "";
    QTest::newRow("missing list") << true << "on"
                                  << "nolist" << false << "";
    // ClearList empties "default", so even a known value gives the empty text.
    QTest::newRow("cleared list") << true << "on"
                                  << "default" << true << "";
    // "tone" is untouched by clearing "default" and still maps "Off" to "none".
    QTest::newRow("clearing one list keeps another") << false << "Off"
                                                     << "tone" << true << "none";
}

void ScreenBaseTest::valueLists() {
    QFETCH(bool, toText);
    QFETCH(QString, input);
    QFETCH(QString, list);
    QFETCH(bool, clearFirst);
    QFETCH(QString, expected);

    // A fresh screen with no layout built, so only the four AddListValue entries below exist.
    ProbeScreen screen(doc_);
    screen.AddListValue(u"on", u"On", u"default");
    screen.AddListValue(u"yes", u"On", u"default");
    screen.AddListValue(u"off", u"Off", u"default");
    screen.AddListValue(u"none", u"Off", u"tone");
    if (clearFirst) screen.ClearList(u"default");

    // toText picks the direction: value to shown text, or shown text back to value.
    const std::u16string result =
        toText ? screen.ValueToText(input.toStdU16String(), list.toStdU16String())
               : screen.TextToValue(input.toStdU16String(), list.toStdU16String());
    QCOMPARE(QString::fromStdU16String(result), expected);
}

void ScreenBaseTest::helpKeys_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("topic");

    // Topics as registered in the test: row 3 → 10000, column 2 → 10001, cell (col 1, row 2)
    // → 10002.
    QTest::newRow("by row") << 1 << 3 << 1 << 10000;
    // Row 2 has no row topic; only the cell key below names row 2, and mode 1 does not consult it.
    QTest::newRow("by row, row without topic") << 1 << 2 << 1 << 0;
    // With no row selected no key can match, so there is no topic.
    QTest::newRow("by row, nothing selected") << 1 << -1 << -1 << 0;
    QTest::newRow("by column") << 2 << 0 << 2 << 10001;
    QTest::newRow("by column, any row") << 2 << 3 << 2 << 10001;
    QTest::newRow("by cell") << 3 << 2 << 1 << 10002;
    QTest::newRow("by cell, other row") << 3 << 3 << 1 << 0;
    QTest::newRow("by cell, nothing selected") << 3 << -1 << 1 << 0;
    // Only modes 1 to 3 look anything up; mode 4 gives no topic even though a row and column are
    // set.
    QTest::newRow("unknown mode") << 4 << 3 << 2 << 0;
}

void ScreenBaseTest::helpKeys() {
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, topic);

    ProbeScreen screen(doc_);
    constexpr int kWidths[] = {100, 100, 100};
    screen.InitColumns(QStringLiteral("T"), kWidths);
    // Four rows, so row 3 can be selected.
    screen.SetRowCount(4);
    screen.SetHelpTopic(3, 10000);
    // The column in the high 16 bits, 0xFFFF in the low ones: column 2 for any row. The next key,
    // 0x00010002, is column 1 with row 2.
    screen.SetHelpTopic(0x0002FFFF, 10001);
    screen.SetHelpTopic(0x00010002, 10002);
    // 1 looks up by row, 2 by column and 3 by cell, as the data rows check.
    screen.m_nHelpMode = mode;
    screen.SelectRow(row);
    screen.SetCurColumn(column);

    // Topic 0 stands for no help and expects an empty string; GetHelpUrl and HelpUrl must give the
    // same answer.
    const QString expected = topic == 0 ? QString() : pelion::ui::HelpTopicAddress(topic);
    QCOMPARE(screen.GetHelpUrl(), expected);
    QCOMPARE(screen.HelpUrl(), expected);
}

void ScreenBaseTest::cellStyles_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("span");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("frame");

    const QColor white = Rgb(0xFF, 0xFF, 0xFF);
    const QColor grey = Rgb(0x80, 0x80, 0x80);
    // A section cell spans both columns in white on green.
    QTest::newRow("section") << 0 << 0 << false << 2 << white << Rgb(0x00, 0x80, 0x00) << white;
    QTest::newRow("label") << 1 << 0 << false << 1 << white << grey << white;
    QTest::newRow("editable value") << 1 << 1 << true << 1 << Rgb(0, 0, 0) << white << grey;
    // A value that cannot be edited gets grey text on light grey, unlike a label's white on grey.
    QTest::newRow("value made not editable")
        << 2 << 1 << false << 1 << grey << Rgb(0xE8, 0xE8, 0xE8) << grey;
}

void ScreenBaseTest::cellStyles() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, editable);
    QFETCH(int, span);
    QFETCH(QColor, text);
    QFETCH(QColor, back);
    QFETCH(QColor, frame);

    const auto screen = MakeProbe();
    QCOMPARE(screen->IsCellEditable(row, col), editable);
    QCOMPARE(screen->GetCellSpan(row, col), span);
    QColor t, b, f;
    // GetCellColor must report a colour for every cell checked here.
    QVERIFY(screen->GetCellColor(row, col, t, b, f));
    QCOMPARE(t, text);
    QCOMPARE(b, back);
    QCOMPARE(f, frame);
}

void ScreenBaseTest::headerIsOneTitleCell() {
    const auto screen = MakeProbe();
    // Two columns, 300 and 400 wide. The title is one header cell, which column 0 reports as span
    // -1.
    QCOMPARE(screen->ColumnCount(), 2);
    QCOMPARE(screen->columnWidth(0), 300);
    QCOMPARE(screen->columnWidth(1), 400);
    QVERIFY(screen->Header() != nullptr);
    QCOMPARE(screen->Header()->GetHeaderSpan(0), -1);
    pelion::ui::KGridListCtrlHeader::KCellColor color;
    QVERIFY(screen->Header()->GetHeaderColor(0, color));
    QCOMPARE(color.textColor, Rgb(0xFF, 0xFF, 0x00));
    QCOMPARE(color.backColor, Rgb(0x00, 0x00, 0x80));
    QCOMPARE(color.frameColor, Rgb(0xA0, 0xA0, 0xA0));
}

void ScreenBaseTest::selectFirstEditableCell_data() {
    QTest::addColumn<bool>("row1Editable");
    QTest::addColumn<bool>("row3Editable");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("row");

    // Row 0 is a section and row 2 never editable, so only rows 1 and 3 can be found.
    QTest::newRow("first editable row") << true << true << true << 1;
    QTest::newRow("skips rows that cannot be edited") << false << true << true << 3;
    QTest::newRow("nothing editable") << false << false << false << -1;
}

void ScreenBaseTest::selectFirstEditableCell() {
    QFETCH(bool, row1Editable);
    QFETCH(bool, row3Editable);
    QFETCH(bool, found);
    QFETCH(int, row);

    const auto screen = MakeProbe();
    screen->SetCellEditable(1, 1, row1Editable);
    screen->SetCellEditable(3, 1, row3Editable);
    // Clears the selection so that any selected row comes from the call alone.
    screen->SelectRow(-1);
    QCOMPARE(screen->SelectFirstEditableCell(), found);
    QCOMPARE(screen->GetFocusedSelectedRow(), row);
    // The value column, not the label column, gets the focus.
    if (found) QCOMPARE(screen->CurColumn(), 1);
}

void ScreenBaseTest::copyCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");

    // Only an editable value cell is copied; every other case leaves the clipboard as preset.
    QTest::newRow("editable value") << 1 << 1 << "On";
    QTest::newRow("value that cannot be edited") << 2 << 1 << "before";
    QTest::newRow("label") << 1 << 0 << "before";
    QTest::newRow("no row selected") << -1 << 1 << "before";
}

void ScreenBaseTest::copyCell() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);

    const auto screen = MakeProbe();
    // Presets the clipboard so that an unchanged text shows nothing was copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    screen->SelectRow(row);
    screen->SetCurColumn(column);
    screen->CopyCell();
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void ScreenBaseTest::refreshOnDocumentUpdate_data() {
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("shown");

    // Only these two hints re-read the document. Hint 5 leaves the stale "On" in the cell.
    QTest::newRow("configuration read") << pelion::HintConfigurationRead << "Off";
    QTest::newRow("new or opened document") << pelion::HintDocumentReset << "Off";
    QTest::newRow("other hint") << 5 << "On";
}

void ScreenBaseTest::refreshOnDocumentUpdate() {
    QFETCH(int, hint);
    QFETCH(QString, shown);

    // SetTac returns 1 when it stores the value; row 1 shows Tac element 0.
    QCOMPARE(doc_.SetTac(0, u"on"), 1);
    const auto screen = MakeProbe();
    QCOMPARE(screen->GetCellText(1, 1), QStringLiteral("On"));
    QCOMPARE(doc_.SetTac(0, u"off"), 1);
    doc_.UpdateAllViews(hint);
    QCOMPARE(screen->GetCellText(1, 1), shown);
    // Restores the defaults for the tests that follow.
    doc_.ApplyDefaults();
}

void ScreenBaseTest::availabilityRule_data() {
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("shown");

    QTest::newRow("available") << true << true << "00007";
    QTest::newRow("not available") << false << false << "";
}

void ScreenBaseTest::availabilityRule() {
    QFETCH(bool, holds);
    QFETCH(bool, editable);
    QFETCH(QString, shown);

    QCOMPARE(doc_.SetDefId(0, u"7"), 1);
    const auto screen = MakeProbe();
    screen->ruleHolds = holds;
    // MakeProbe showed the screen while ruleHolds was still true, so ShowScreen must run again to
    // apply the new answer.
    screen->ShowScreen();
    QCOMPARE(screen->IsCellEditable(3, 1), editable);
    QCOMPARE(screen->GetCellText(3, 1), shown);
    // A rule never changes what is stored.
    QCOMPARE(doc_.GetDefId(0), std::u16string(u"00007"));
    doc_.ApplyDefaults();
}

void ScreenBaseTest::selectingRowReportsHelp() {
    const auto screen = MakeProbe();
    QStringList reported;
    // Collects every help address the screen reports.
    screen->onHelpChanged = [&reported](const QString& url) { reported.append(url); };
    screen->SelectRow(2);
    screen->SetCurColumn(1);  // a new column alone does not change the help
    // Exactly one report: the address of row 2's help id. Changing the column adds none.
    QCOMPARE(reported, QStringList{pelion::ui::HelpTopicAddress(10014)});
    QVERIFY(reported.first().endsWith(QStringLiteral("/call_id.htm")));
}

void ScreenBaseTest::listWithoutTheStoredValueKeepsIt() {
    // "off" is not among kOnOnly's choices.
    QCOMPARE(doc_.SetTac(0, u"off"), 1);
    const auto screen = MakeProbe(kPartialListLayout);
    // The screen must be visible for the editor to open.
    screen->resize(720, 200);
    screen->show();
    QCOMPARE(screen->GetCellText(0, 1), QStringLiteral("Off"));
    // The list opens with no choice; closing it reports the empty text as a change.
    auto* combo =
        qobject_cast<pelion::ui::KGridListCtrlCombo*>(pelion::test::OpenEditor(*screen, 0));
    QVERIFY(combo != nullptr);
    // No item is selected because "Off" is not offered.
    QCOMPARE(combo->currentIndex(), -1);
    combo->EndEdit();
    // Lets the editor's pending work finish before the stored value is read.
    pelion::test::SettleEditors();
    // Although closing reported an empty text, the stored "off" and its shown text stay.
    QCOMPARE(doc_.GetTac(0), std::u16string(u"off"));
    QCOMPARE(screen->GetCellText(0, 1), QStringLiteral("Off"));
    doc_.ApplyDefaults();
}

// QTEST_MAIN creates the QApplication that the clipboard and widgets need.
QTEST_MAIN(ScreenBaseTest)
#include "ScreenBaseTest.moc"
