// Every registered screen's layout against the setting catalogue, the English language file of
// the build and the help pages: whatever a row can hand to a setter passes the setting's rule,
// every text and help page the layout names exists, and an error box states the rule's own
// limits. Faulty layouts show that each check bites.
#include <QDir>
#include <QSet>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/TreeTable.h"
#include "ui/help/HelpFile.h"
#include "ui/lang/MenuTranslation.h"
#include "ui/screenbase/CListViewBase.h"

using namespace pelion;

namespace {

// Copies by explicit length, so the view need not end in a null.
QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The setting's catalogue name as Latin-1, used in problem texts such as "Tac refuses".
QString SettingName(const ScreenRow& row) {
    const std::string_view name = GetSettingDef(row.setting).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The arguments a message text takes: its printf-style conversions ("%%" is none).
int Placeholders(std::u16string_view text) {
    int count = 0;
    // After a '%' the next character is skipped, so "%%" counts nothing. A '%' in the last place
    // is never counted, because the loop stops one short of the end. For example, "%d to %d%%"
    // gives 2.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'%') continue;
        if (text[i + 1] != u'%') ++count;
        ++i;
    }
    return count;
}

// For example, 60000 has 5 digits, which CheckEdit compares with an edit's maxChars.
int Digits(uint32_t value) {
    return static_cast<int>(std::to_string(value).size());
}

// The limits an error box of a guarded edit states, in the order of its arguments.
std::vector<uint32_t> RuleLimits(const SettingRule& rule) {
    // A Number rule states min then max, for example {1, 60000} for DefId. Four kinds state only
    // max, and any other kind states no limits.
    switch (rule.kind) {
        case RuleKind::Number:
            return {rule.min, rule.max};
        case RuleKind::MaxChars:
        case RuleKind::MaxBytes:
        case RuleKind::HalfWidthReading:
        case RuleKind::DialNumber:
            return {rule.max};
        default:
            return {};
    }
}

// Collects what is wrong with the layout of one screen; the screen's own value lists translate
// between shown texts and stored values exactly as its editors do.
class LayoutCheck {
  public:
    // Keeps a reference, so the screen must outlive the check.
    explicit LayoutCheck(const CListViewBase& screen) : screen_(screen) {}

    // Runs every check in order and returns what it found. problems_ is never cleared, so a second
    // call appends the same problems again.
    QStringList Problems() {
        const ScreenLayout& layout = screen_.Layout();
        // A layout with neither a title nor rows passes; rows need a title.
        if (layout.titleId != 0) {
            NeedText(nullptr, "title", layout.titleId);
        } else if (!layout.rows.empty()) {
            Report(nullptr, QStringLiteral("rows without a title"));
        }
        for (const ValueListDef& list : layout.lists) {
            for (const ListValue& entry : list.values) {
                // The empty value may be shown as the empty text (a free ID-list entry).
                if (entry.textId != kEmptyTextId) NeedText(nullptr, "list text", entry.textId);
            }
        }
        // Row numbers seen so far, used to find duplicates and overlaps with the list block.
        std::set<int> rows;
        for (const ScreenRow& row : layout.rows) {
            if (row.row < 0 || row.row >= layout.rowCount) {
                Report(&row, QStringLiteral("outside the row count %1").arg(layout.rowCount));
            }
            // insert returns false in second when the number is already present.
            if (!rows.insert(row.row).second) Report(&row, QStringLiteral("laid out twice"));
            const bool section = row.kind == ScreenRow::Kind::Section;
            NeedText(&row, section ? "section title" : "label", row.labelId);
            if (row.helpId != 0) NeedHelpPage(row);
            // Section rows have no setting to check.
            if (!section) CheckSetting(row, row.element);
        }
        if (layout.list != nullptr) CheckListBlock(*layout.list, rows);
        for (const uint32_t caption : layout.captions.textIds) {
            if (caption != kEmptyTextId) NeedText(nullptr, "column caption", caption);
        }
        for (const RowRule& rule : layout.rules) {
            // A kRefreshOnly trigger needs no row; otherwise both the ruled row and its trigger
            // must be in the layout.
            const bool triggerKnown =
                rule.trigger == kRefreshOnly || screen_.LayoutRow(rule.trigger) != nullptr;
            if (!screen_.LayoutRow(rule.row) || !triggerKnown) {
                Report(nullptr, QStringLiteral("the rule of row %1 after row %2 names a row the "
                                               "layout lacks")
                                    .arg(rule.row)
                                    .arg(rule.trigger));
            }
        }
        return problems_;
    }

  private:
    // Every column of a list block with its first and last element, as every row does.
    void CheckListBlock(const ListBlock& block, const std::set<int>& rows) {
        const int rowCount = screen_.Layout().rowCount;
        // The block must start at or after row 0, hold at least one row and end within the row
        // count. kFilterTooLong, with 0 + 201 rows against a count of 201, passes this test.
        if (block.firstRow < 0 || block.rowCount < 1 ||
            block.firstRow + block.rowCount > rowCount) {
            Report(nullptr, QStringLiteral("the list rows %1 to %2 are outside the row count %3")
                                .arg(block.firstRow)
                                .arg(block.firstRow + block.rowCount - 1)
                                .arg(rowCount));
        }
        // No setting row may fall inside the block's rows.
        for (const int row : rows) {
            if (row >= block.firstRow && row < block.firstRow + block.rowCount) {
                Report(nullptr,
                       QStringLiteral("row %1 is both a setting row and a list row").arg(row));
            }
        }
        // The element offset of the block's last row. Checking each column at its first and last
        // element brackets every row. For kFilterTooLong the last row reaches element 200, which
        // the expected message names.
        const int lastRowStart = (block.rowCount - 1) * block.elementsPerRow;
        for (const ScreenRow& column : block.columns) {
            if (column.column < 0 || column.column >= screen_.ColumnCount()) {
                Report(&column,
                       QStringLiteral("outside the %1 columns").arg(screen_.ColumnCount()));
            }
            if (column.helpId != 0) NeedHelpPage(column);
            CheckSetting(column, column.element);
            CheckSetting(column, lastRowStart + column.element);
        }
    }

    // Compares addresses: a row is a list column only if it lies inside the block's columns array.
    // An equal row held elsewhere does not count.
    bool IsListColumn(const ScreenRow* row) const {
        const ListBlock* block = screen_.Layout().list;
        return block != nullptr && !block->columns.empty() && row >= block->columns.data() &&
               row < block->columns.data() + block->columns.size();
    }

    // Problems are prefixed with nothing, "list column N" or "row N", which the faulty-layout
    // texts rely on.
    void Report(const ScreenRow* row, const QString& what) {
        if (row == nullptr) {
            problems_ << what;
        } else if (IsListColumn(row)) {
            problems_ << QStringLiteral("list column %1: %2").arg(row->column).arg(what);
        } else {
            problems_ << QStringLiteral("row %1: %2").arg(row->row).arg(what);
        }
    }

    void NeedText(const ScreenRow* row, const char* what, uint32_t id) {
        if (!ui::HasLangText(id)) {
            Report(row,
                   QStringLiteral("%1 %2 has no English text").arg(QLatin1String(what)).arg(id));
        }
    }

    // Reports a topic that maps to no file, or a file that is not in the test help directory.
    void NeedHelpPage(const ScreenRow& row) {
        const auto topic = static_cast<uint32_t>(row.helpId);
        const QString page = ui::HelpTopicFile(topic);
        if (page.isEmpty()) {
            Report(&row, QStringLiteral("help topic %1 names no page").arg(topic));
        } else if (!QDir(QStringLiteral(PELION_TEST_HELP_DIR)).exists(page)) {
            Report(&row, QStringLiteral("help page %1 is not in help/").arg(page));
        }
    }

    void CheckSetting(const ScreenRow& row, int element) {
        const SettingDef& def = GetSettingDef(row.setting);
        // Without the element no other check can run, so a missing element yields exactly one
        // problem.
        if (ElementSlot(def, element) < 0) {
            Report(&row, QStringLiteral("element %1 of %2 does not exist")
                             .arg(element)
                             .arg(SettingName(row)));
            return;
        }
        // A profile setting needs a screen with a profile index.
        if (def.IsProfile() && screen_.Layout().screenIndex == kNoProfileIndex) {
            Report(&row, QStringLiteral("profile setting %1 on a screen without profile index")
                             .arg(SettingName(row)));
        }
        // Only these three editors store values, so only they conflict with a read-only setting.
        const bool edits = row.editor == EditorKind::List || row.editor == EditorKind::NumberList ||
                           row.editor == EditorKind::Edit;
        if (edits && def.Has(kReadOnly)) {
            Report(&row, QStringLiteral("%1 is never edited, yet the row has an editor")
                             .arg(SettingName(row)));
        }
        const SettingRule& rule = ElementRuleOf(def, element);
        switch (row.editor) {
            case EditorKind::List:
                CheckList(row, def, rule, element);
                break;
            case EditorKind::NumberList:
                CheckNumbers(row, rule);
                break;
            case EditorKind::Edit:
                CheckEdit(row, rule);
                break;
            default:
                break;  // shown only, or the screen's own editor
        }
    }

    // Each choice commits the value its text stands for: the rule must take that value, and the
    // stored form must show as the choice again.
    void CheckList(const ScreenRow& row, const SettingDef& def, const SettingRule& rule,
                   int element) {
        // Without the list no choice can be translated, so the row's other list checks are
        // skipped.
        if (!screen_.HasList(row.listName)) {
            Report(&row, QStringLiteral("value list %1 is not registered").arg(Q(row.listName)));
            return;
        }
        if (row.choices.empty()) Report(&row, QStringLiteral("offers no choices"));
        for (const uint32_t choice : row.choices) {
            // The empty choice stands for the empty value (a free entry, say).
            if (choice != kEmptyTextId) NeedText(&row, "choice", choice);
            // The English text loaded in initTestCase, the same one the editor shows.
            const std::u16string text = choice == kEmptyTextId ? u"" : GetLangText(choice);
            const std::u16string value = screen_.TextToValue(text, row.listName);
            // An empty value from a real choice means the text is missing from the list;
            // validation is skipped for it.
            if (value.empty() && choice != kEmptyTextId) {
                Report(&row, QStringLiteral("choice \"%1\" has no value in list %2")
                                 .arg(Q(text), Q(row.listName)));
                continue;
            }
            std::u16string stored;
            // With kMisspeltLists, the choice "Off" translates to "of", which Tac's rule refuses.
            if (!ValidateSettingText(rule, value, stored)) {
                Report(&row, QStringLiteral("choice \"%1\" stores \"%2\", which %3 refuses")
                                 .arg(Q(text), Q(value), SettingName(row)));
            } else if (screen_.ValueToText(stored, row.listName) != text) {
                Report(&row,
                       QStringLiteral("choice \"%1\" is stored as \"%2\", shown as \"%3\"")
                           .arg(Q(text), Q(stored), Q(screen_.ValueToText(stored, row.listName))));
            }
        }
        // The element's default must also have a text in the list, or a fresh setting would show
        // none of the choices.
        const std::u16string_view initial = ElementDefault(def, element);
        if (!screen_.HasValue(initial, row.listName)) {
            Report(&row, QStringLiteral("the default \"%1\" has no text in list %2")
                             .arg(Q(initial), Q(row.listName)));
        }
    }

    void CheckNumbers(const ScreenRow& row, const SettingRule& rule) {
        // For {-12, 15, 3, u"%d"}, the texts offered include "15", which MicGain's rule refuses.
        const QStringList numbers = CListViewBase::NumberChoiceTexts(row.numbers);
        if (numbers.isEmpty()) Report(&row, QStringLiteral("offers no numbers"));
        for (const QString& number : numbers) {
            std::u16string stored;
            if (!ValidateSettingText(rule, number.toStdU16String(), stored)) {
                Report(&row, QStringLiteral("offers \"%1\", which %2 refuses")
                                 .arg(number, SettingName(row)));
            }
        }
    }

    void CheckEdit(const ScreenRow& row, const SettingRule& rule) {
        // A maxChars of 0 skips this check. For example, 4 characters are fewer than
        // Digits(60000), which is 5.
        if (rule.kind == RuleKind::Number && row.rules.maxChars > 0 &&
            row.rules.maxChars < Digits(rule.max)) {
            Report(&row, QStringLiteral("the edit takes %1 characters, too few for %2")
                             .arg(row.rules.maxChars)
                             .arg(rule.max));
        }
        const Rejection& rejection = row.rejection;
        // A row without a rejection message needs no further checks.
        if (rejection.messageId == 0) return;
        NeedText(&row, "rejection message", rejection.messageId);
        // The message's conversions must match the row's arguments. RejectWith(3070) gives 0
        // arguments, while message 3070 takes 2.
        const int placeholders = Placeholders(GetLangText(rejection.messageId));
        if (placeholders != rejection.argCount) {
            Report(&row, QStringLiteral("message %1 takes %2 arguments, the row gives %3")
                             .arg(rejection.messageId)
                             .arg(placeholders)
                             .arg(rejection.argCount));
        }
        // With no arguments there are no limits to compare.
        if (rejection.argCount == 0) return;
        const std::vector<uint32_t> limits = RuleLimits(rule);
        std::vector<uint32_t> args;
        for (int i = 0; i < rejection.argCount; ++i)
            args.push_back(static_cast<uint32_t>(rejection.args[i]));
        // The arguments must equal the rule's limits in order. For example, 1-65535 fails against
        // DefId's 1-60000.
        if (args != limits) {
            QStringList given;
            QStringList wanted;
            for (const uint32_t arg : args)
                given << QString::number(arg);
            for (const uint32_t limit : limits)
                wanted << QString::number(limit);
            Report(&row,
                   QStringLiteral("message %1 states %2, but %3 takes %4")
                       .arg(rejection.messageId)
                       .arg(given.join(u'-'), SettingName(row),
                            wanted.isEmpty() ? QStringLiteral("no limits") : wanted.join(u'-')));
        }
    }

    const CListViewBase& screen_;
    QStringList problems_;
};

// A screen made from any layout, as the registered screens make theirs.
class LayoutProbe : public CListViewBase {
  public:
    // Builds from the layout alone; the registered screens' index and header setup are not done
    // here.
    LayoutProbe(CloneSoftDoc& doc, const ScreenLayout& layout) : CListViewBase(doc) {
        BuildFromLayout(layout);
    }
};

// --- Faulty layouts, one fault each ---

constexpr uint32_t kOffOn[] = {2502, 2503};
constexpr ListValue kOffOnValues[] = {{u"off", 2502}, {u"on", 2503}};
constexpr ListValue kMisspeltValues[] = {{u"of", 2502}, {u"on", 2503}};
constexpr ValueListDef kOffOnLists[] = {{u"default", kOffOnValues}};
constexpr ValueListDef kMisspeltLists[] = {{u"default", kMisspeltValues}};

constexpr ScreenRow kTacRows[] = {
    SectionRow(0, 3101),
    ListRow(1, 3102, SettingId::Tac, u"default", kOffOn, 10100),
};
constexpr ScreenRow kGainBeyondRows[] = {
    NumberListRow(0, 3352, SettingId::MicGain, {-12, 15, 3, u"%d"}, 10350),
};
constexpr ScreenRow kWrongLimitsRows[] = {
    EditRow(0, 3056, SettingId::DefId, {kDigits, 5, 0, true}, 10031, RejectWith(3070, 1, 65535)),
};
constexpr ScreenRow kMissingArgumentsRows[] = {
    EditRow(0, 3056, SettingId::DefId, {kDigits, 5, 0, true}, 10031, RejectWith(3070)),
};
constexpr ScreenRow kShortEditRows[] = {
    EditRow(0, 3056, SettingId::DefId, {kDigits, 4, 0, true}, 10031, RejectWith(3070, 1, 60000)),
};
constexpr ScreenRow kMissingLabelRows[] = {
    ListRow(0, 999999, SettingId::Tac, u"default", kOffOn, 10100),
};
constexpr ScreenRow kUnknownHelpRows[] = {
    ListRow(0, 3102, SettingId::Tac, u"default", kOffOn, 10099),
};

// A status filter list one row too long: its last row would show element 200.
constexpr ScreenRow kFilterColumns[] = {
    InColumn(1, EditRow(0, 0, SettingId::StatusFilterUid, {kDigits, 5, 0, true}, 0)),
};
// One row more than the table's elements allow; the block's bounds still fit its row count.
constexpr ListBlock kFilterTooLong{.firstRow = 0, .rowCount = 201, .columns = kFilterColumns};

// A layout with one fault, paired with a part of the one problem it must produce.
struct FaultyLayout {
    const char* name;
    ScreenLayout layout;
    const char* problem;  // a part of the problem reported
};

// Each entry must yield exactly one problem. Entries whose rows use lists also supply lists, so
// that no second problem about an unregistered list appears.
const FaultyLayout kFaultyLayouts[] = {
    {"list value the rule refuses",
     {.titleId = 3100, .rowCount = 2, .rows = kTacRows, .lists = kMisspeltLists},
     "stores \"of\", which Tac refuses"},
    {"number list beyond the rule",
     {.titleId = 3350, .rowCount = 1, .rows = kGainBeyondRows},
     "offers \"15\", which MicGain refuses"},
    {"error box limits differ from the rule",
     {.titleId = 3050, .rowCount = 1, .rows = kWrongLimitsRows},
     "states 1-65535, but DefId takes 1-60000"},
    {"error box without its arguments",
     {.titleId = 3050, .rowCount = 1, .rows = kMissingArgumentsRows},
     "message 3070 takes 2 arguments, the row gives 0"},
    {"edit too short for the largest value",
     {.titleId = 3050, .rowCount = 1, .rows = kShortEditRows},
     "the edit takes 4 characters, too few for 60000"},
    {"label without text",
     {.titleId = 3100, .rowCount = 1, .rows = kMissingLabelRows, .lists = kOffOnLists},
     "label 999999 has no English text"},
    {"help topic without page",
     {.titleId = 3100, .rowCount = 1, .rows = kUnknownHelpRows, .lists = kOffOnLists},
     "help topic 10099 names no page"},
    {"profile setting without profile index",
     {.titleId = 3100,
      .rowCount = 2,
      .rows = kTacRows,
      .lists = kOffOnLists,
      .screenIndex = kNoProfileIndex},
     "profile setting Tac on a screen without profile index"},
    {"list block beyond the table's elements",
     {.titleId = 3100, .rowCount = 201, .list = &kFilterTooLong},
     "list column 1: element 200 of StatusFilterUid does not exist"},
    {"more rows than the row count",
     {.titleId = 3100, .rowCount = 1, .rows = kTacRows, .lists = kOffOnLists},
     "row 1: outside the row count 1"},
};

}  // namespace

class ScreenLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    void registeredScreenMatchesCatalogue_data();
    void registeredScreenMatchesCatalogue();
    void faultyLayoutIsCaught_data();
    void faultyLayoutIsCaught();

  private:
    CloneSoftDoc doc_;
};

void ScreenLayoutTest::initTestCase() {
    // The English language file that NeedText and CheckList read texts from; LoadLangFile returns
    // 0 on success.
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
}

void ScreenLayoutTest::registeredScreenMatchesCatalogue_data() {
    QTest::addColumn<int>("nodeId");
    QSet<int> seen;
    // One data row for each registered screen, named by its node id. An id registered twice fails.
    for (const ScreenRegistration& screen : RegisteredScreens()) {
        QVERIFY2(!seen.contains(screen.nodeId), "a node id is registered twice");
        seen.insert(screen.nodeId);
        QTest::addRow("%d", screen.nodeId) << screen.nodeId;
    }
    // An empty registry fails instead of passing with no rows.
    QVERIFY(!seen.isEmpty());
}

void ScreenLayoutTest::registeredScreenMatchesCatalogue() {
    QFETCH(int, nodeId);
    const auto tree = ui::TreeNodes();
    QVERIFY2(std::any_of(tree.begin(), tree.end(),
                         [nodeId](const ui::TreeNodeRow& row) { return row.nodeId == nodeId; }),
             "the screen's node is not in the tree");

    // CreateSettingScreen must make a screen whose widget derives from CListViewBase.
    const std::unique_ptr<SettingScreen> made = CreateSettingScreen(nodeId, doc_, nullptr);
    QVERIFY(made);
    const auto* screen = dynamic_cast<const CListViewBase*>(made->Widget());
    QVERIFY(screen);
    // The screen index the screen uses must match its layout's.
    QCOMPARE(screen->m_nScreenIndex, screen->Layout().screenIndex);
    const QStringList problems = LayoutCheck(*screen).Problems();
    // On failure, prints the screen's class name and every problem found.
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1:\n%2").arg(
                 QLatin1String(screen->metaObject()->className()), problems.join(u'\n'))));
}

void ScreenLayoutTest::faultyLayoutIsCaught_data() {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < std::size(kFaultyLayouts); ++i) {
        QTest::newRow(kFaultyLayouts[i].name) << static_cast<int>(i);
    }
}

void ScreenLayoutTest::faultyLayoutIsCaught() {
    QFETCH(int, index);
    const FaultyLayout& faulty = kFaultyLayouts[index];
    LayoutProbe screen(doc_, faulty.layout);
    const QStringList problems = LayoutCheck(screen).Problems();
    // Exactly one problem is allowed, and it must contain the expected text, so each check is
    // proved to fire on its own fault.
    QVERIFY2(problems.size() == 1 && problems[0].contains(QLatin1String(faulty.problem)),
             qPrintable(problems.join(u'\n')));
}

// QTEST_MAIN creates the application object the screens need.
QTEST_MAIN(ScreenLayoutTest)
#include "ScreenLayoutTest.moc"
