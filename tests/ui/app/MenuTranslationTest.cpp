/*
 * Checks how a loaded language table rewrites the texts built into menus, actions and the status
 * bar. Pop-up menus are matched by the exact text they were built with, command items by the id
 * set on their action, and a command's prompt and tool tip come from one entry split at its first
 * line feed. Each test loads a small table of tab-separated lines through the test support, builds
 * widgets with built-in texts, translates them and compares what they show. cleanup resets the
 * table after every function and data row.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "UiTestSupport.h"
#include "lang/LangText.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/lang/MenuTranslation.h"

using namespace pelion;
using namespace pelion::ui;

class MenuTranslationTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { ResetLangTable(); }

    void popupMenus_data();
    void popupMenus();
    void commandItems_data();
    void commandItems();
    void nestedMenusAndSeparators();
    void promptAndToolTip_data();
    void promptAndToolTip();
    void statusBarIndicators_data();
    void statusBarIndicators();
};

// A known pop-up whose number has no entry shows "ID_" and that number in place of its built text.
// A built text that names no known pop-up is left exactly as it was, even when the table has other
// entries.
void MenuTranslationTest::popupMenus_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("builtText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file translated") << "100000\tDatei\n"
                                     << "&File"
                                     << "Datei";
    // With an empty table "&File" becomes "ID_100000", the same number the "file translated" row
    // keys its entry with.
    QTest::newRow("file without entry") << ""
                                        << "&File"
                                        << "ID_100000";
    QTest::newRow("com port") << "100001\tPort\n"
                              << "COM &Port"
                              << "Port";
    QTest::newRow("clone") << "100002\tKlonen\n"
                           << "&Clone"
                           << "Klonen";
    QTest::newRow("firmware") << "100003\tFW\n"
                              << "Firm&ware"
                              << "FW";
    QTest::newRow("view") << "100004\tAnsicht\n"
                          << "&View"
                          << "Ansicht";
    QTest::newRow("help") << "100005\tHilfe\n"
                          << "&Help"
                          << "Hilfe";
    QTest::newRow("id list") << "100006\tIDs\n"
                             << "&ID List"
                             << "IDs";
    QTest::newRow("read only missing") << ""
                                       << "&Read Only"
                                       << "ID_100008";
    QTest::newRow("read only") << "100008\tSchreibschutz\n"
                               << "&Read Only"
                               << "Schreibschutz";
    // The table holds 100007, but "&Tools" is not a text any known pop-up is built with, so no
    // entry applies and the mnemonic stays.
    QTest::newRow("unknown pop-up stays") << "100007\tX\n"
                                          << "&Tools"
                                          << "&Tools";
    // Case counts: "&file" does not match "&File", so the loaded 100000 entry is not used.
    QTest::newRow("match is exact") << "100000\tDatei\n"
                                    << "&file"
                                    << "&file";
}

void MenuTranslationTest::popupMenus() {
    QFETCH(QString, entries);
    QFETCH(QString, builtText);
    QFETCH(QString, expected);
    // LoadTestLanguage returns 0 when the lines were loaded, and every row checks this before
    // building any widget.
    QCOMPARE(test::LoadTestLanguage(entries.toStdU16String()), 0);
    QMenuBar bar;
    QMenu* menu = bar.addMenu(builtText);
    menu->addAction(QStringLiteral("item"));
    TranslateMenu(&bar);
    QCOMPARE(menu->menuAction()->text(), expected);
    // The text a known pop-up is built with and its message name each other.
    const uint32_t popupId = PopupMessageId(builtText);
    // For "&File", PopupMessageId gives a nonzero number and PopupText of that number gives
    // "&File" back. For "&Tools" or "&file" it gives 0, and PopupText(0) must be empty.
    QCOMPARE(PopupText(popupId), popupId != 0 ? builtText : QString());
}

// These rows key an action's menu text at its command id plus 100000: command 57600 reads entry
// 157600, so an entry at 57600 itself or at 157601 leaves "&Built" unchanged.
void MenuTranslationTest::commandItems_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<uint>("commandId");
    QTest::addColumn<QString>("expected");
    // The C++ literal holds a backslash followed by "t", while the expected text has a real tab,
    // so the loader turns that escape into a tab before the menu sees it.
    QTest::newRow("entry replaces") << "157600\t&Neu\\tStrg+N\n" << 57600u << "&Neu\tStrg+N";
    QTest::newRow("no entry keeps") << "157601\tX\n" << 57600u << "&Built";
    // An entry that is present but empty empties the item instead of keeping the built text.
    QTest::newRow("empty entry empties") << "157600\t\n" << 57600u << "";
    QTest::newRow("prompt id is not the menu id") << "57600\tPrompt\n" << 57600u << "&Built";
    QTest::newRow("plain action without id") << "100000\tDatei\n" << 0u << "&Built";
    // A 1500-character entry comes back as its first 1023 characters.
    QTest::newRow("long text cut to 1023")
        << QStringLiteral("132810\t%1\n").arg(QString(1500, u'x')) << 32810u << QString(1023, u'x');
}

void MenuTranslationTest::commandItems() {
    QFETCH(QString, entries);
    QFETCH(uint, commandId);
    QFETCH(QString, expected);
    QCOMPARE(test::LoadTestLanguage(entries.toStdU16String()), 0);
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("&Built"));
    // Zero stands for an action with no command id, which translation leaves alone even though
    // entry 100000 is loaded.
    if (commandId != 0) SetCommandId(action, commandId);
    TranslateMenu(&menu);
    QCOMPARE(action->text(), expected);
}

// Translation walks from the menu bar into each pop-up and its sub-pop-ups: "&ID List" inside
// "&File" is renamed too, its item takes entry 132804 for command 32804, and the separator stays a
// separator without text.
void MenuTranslationTest::nestedMenusAndSeparators() {
    QCOMPARE(test::LoadTestLanguage(u"100000\tDatei\n100006\tIDs\n132804\tImportieren\n"), 0);
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    QAction* separator = file->addSeparator();
    QMenu* idList = file->addMenu(QStringLiteral("&ID List"));
    QAction* import = idList->addAction(QStringLiteral("&Import..."));
    SetCommandId(import, 32804);
    TranslateMenu(&bar);
    QCOMPARE(file->menuAction()->text(), QStringLiteral("Datei"));
    QCOMPARE(idList->menuAction()->text(), QStringLiteral("IDs"));
    QCOMPARE(import->text(), QStringLiteral("Importieren"));
    QVERIFY(separator->isSeparator());
    QVERIFY(separator->text().isEmpty());
}

// The entry at the command id holds the prompt and the tool tip, split at the first line feed, so
// "a\nb\nc" gives prompt "a" and tip "b\nc". With no line feed both get the whole text, and with
// no entry both read "ID_57601".
void MenuTranslationTest::promptAndToolTip_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("prompt and tip") << "57601\tOpen a file\\nOpen\n"
                                    << "Open a file"
                                    << "Open";
    QTest::newRow("no line feed serves both") << "57601\tOpen\n"
                                              << "Open"
                                              << "Open";
    QTest::newRow("split at the first line feed") << "57601\ta\\nb\\nc\n"
                                                  << "a"
                                                  << "b\nc";
    QTest::newRow("empty prompt") << "57601\t\\nTip\n"
                                  << ""
                                  << "Tip";
    QTest::newRow("missing text") << ""
                                  << "ID_57601"
                                  << "ID_57601";
}

void MenuTranslationTest::promptAndToolTip() {
    QFETCH(QString, entries);
    QFETCH(QString, prompt);
    QFETCH(QString, toolTip);
    QCOMPARE(test::LoadTestLanguage(entries.toStdU16String()), 0);
    QCOMPARE(CommandPrompt(57601), prompt);
    QCOMPARE(CommandToolTip(57601), toolTip);
    QAction action(QStringLiteral("&Open"));
    SetCommandId(&action, 57601);
    // Applying the command texts copies the prompt into the action's status tip and the tool tip
    // into its tool tip, matching what CommandPrompt and CommandToolTip return.
    ApplyCommandTexts(&action);
    QCOMPARE(action.statusTip(), prompt);
    QCOMPARE(action.toolTip(), toolTip);
}

void MenuTranslationTest::statusBarIndicators_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QStringList>("panes");
    // Pane 1 has no entry and shows nothing. The other four panes read entries 57345 and 59137 to
    // 59139, or "ID_" and the number when an entry is missing.
    QTest::newRow("from the table") << "57345\tBereit\n59137\tGROSS\n59138\tNUM\n59139\tROLLEN\n"
                                    << QStringList{"Bereit", "", "GROSS", "NUM", "ROLLEN"};
    QTest::newRow("missing texts")
        << "" << QStringList{"ID_57345", "", "ID_59137", "ID_59138", "ID_59139"};
}

void MenuTranslationTest::statusBarIndicators() {
    QFETCH(QString, entries);
    QFETCH(QStringList, panes);
    QCOMPARE(test::LoadTestLanguage(entries.toStdU16String()), 0);
    LangStatusBar bar;
    // panes holds one text per pane, five in both rows, so indexing it by every pane number stays
    // in range.
    for (int i = 0; i < LangStatusBar::kPaneCount; ++i) {
        QCOMPARE(bar.Pane(i)->text(), panes[i]);
    }
    // The text pane keeps a fixed width whatever the language, unlike the indicators checked
    // below.
    QCOMPARE(bar.Pane(1)->width(), LangStatusBar::kTextPaneWidth);
    // Each indicator is as wide as its own text.
    QVERIFY(bar.Pane(2)->width() >= bar.Pane(2)->fontMetrics().horizontalAdvance(panes[2]));
    // The upper bound allows less than 20 pixels beyond the text's advance, so a pane sized for a
    // longer text fails.
    QVERIFY(bar.Pane(2)->width() < bar.Pane(2)->fontMetrics().horizontalAdvance(panes[2]) + 20);
}

QTEST_MAIN(MenuTranslationTest)
#include "MenuTranslationTest.moc"
