/*
 * Drives CMainFrame, the main window, over a CloneSoftDoc whose setting screens are fakes. The
 * tests cover its node tree, menus, toolbar and caption, file commands with their save prompts and
 * warning dialogs, recent files, read-only toggles, ID-list import and export, stored settings,
 * help panes and windows, and command-line parsing. MakeFrame gives the frame a factory that
 * builds a FakeScreen for whichever node it is asked about and records it in fakes_, so tests can
 * reach screens that are made on demand. init switches the dialog seam to test mode and installs a
 * handler that accepts each dialog and records every import-warning dialog together with what the
 * frame showed at that moment. File names and answers are queued, and shown messages are read
 * back, through the dialog helpers. Stored settings and a temporary folder start fresh for each
 * test.
 */
#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <map>

#include "UiTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"
#include "text/Utf16Le.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CDlgAbout.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CTitleView.h"
#include "ui/app/CloneSoftApp.h"
#include "ui/app/CommandIds.h"
#include "ui/app/PelionVersion.h"
#include "ui/dialog/Dialogs.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpFile.h"
#include "ui/help/HelpWindow.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/lang/MenuTranslation.h"

using namespace pelion;
using namespace pelion::ui;
using test::Lang;

namespace {

// A setting screen that records what the main window asks of it.
class FakeScreen : public QWidget, public SettingScreen {
  public:
    // The object name is fake followed by the node id, so a test can tell which screen is current
    // from its name alone.
    FakeScreen(int nodeId, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("fake%1").arg(nodeId));
    }
    QWidget* Widget() override { return this; }
    // Counts each time the frame brings this screen into view.
    void ShowScreen() override { ++shown; }
    QString HelpUrl() const override { return helpUrl; }

    // Number of ShowScreen calls; the tests expect one per selection or per read-only toggle.
    int shown = 0;
    // Empty for nodes outside kFakeScreenTopics, which the frame shows as a blank help page.
    QString helpUrl;
};

// The help topics of the fake screens of the information, callee and network unit nodes; the
// fake screens of the other nodes have no help page.
const std::map<int, uint32_t> kFakeScreenTopics{{1002, 10000}, {1006, 10030}, {1003, 11310}};

// Builds a configuration file image: the identifier, a product line and a [Config] header, each
// ended by CRLF, then the given settings. The whole text is encoded as UTF-16LE with a byte-order
// mark.
QByteArray ConfigFile(const std::u16string& settings) {
    std::u16string text(kConfigurationIdentifier);
    text += u"\r\nPelion\r\n[Config]\r\n" + settings;
    return QByteArray::fromStdString(EncodeUtf16LeWithBom(text));
}

// Walks the tree in display order, visiting children of collapsed folders as well, and returns the
// item at index, or null when the tree has fewer items.
QTreeWidgetItem* ItemAt(QTreeWidget* tree, int index) {
    QTreeWidgetItemIterator it(tree);
    for (int i = 0; *it && i < index; ++i)
        ++it;
    return *it;
}

// Counts every item in the same order ItemAt walks, collapsed children included.
int ItemCount(QTreeWidget* tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

// The items of a menu as text: command ids, "-" for a separator, a sub-menu's items in brackets.
QString MenuItems(const QMenu* menu) {
    // Sub-menus are rendered recursively, so nesting shows as brackets inside the string.
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << QStringLiteral("-");
        } else if (const QMenu* sub = action->menu()) {
            items << QStringLiteral("[%1]").arg(MenuItems(sub));
        } else {
            items << QString::number(CommandId(action));
        }
    }
    return items.join(u' ');
}

// The caption as set: the document's title, Qt's modified-mark placeholder, the product.
QString Caption(const QString& title) {
    // "[*]" is the place Qt shows or hides the modified mark, so this is the caption as set, not
    // as displayed.
    return title + QStringLiteral("[*] - Pelion #31");
}

// One turn of the event loop that lets it fall idle, as after every user action.
void FallIdle() {
    // singleShot(0) queues the quit behind the events already pending, so work the window defers
    // to idle time runs before exec returns.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Only the texts of the shown messages, so a test can compare them with a list in one assertion.
QStringList MessageTexts() {
    QStringList texts;
    for (const ShownMessage& message : ShownMessages())
        texts << message.text;
    return texts;
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeHasEveryNode_data();
    void treeHasEveryNode();
    void selectingANodeShowsItsScreen_data();
    void selectingANodeShowsItsScreen();
    void helpPaneFollowsTheCurrentScreenOnly();
    void menusToolbarAndCaptionAreTranslated();
    void menuItemsInOrder_data();
    void menuItemsInOrder();
    void commandAttributes_data();
    void commandAttributes();
    void openShowsReadWarnings_data();
    void openShowsReadWarnings();
    void readNotificationOnlyRefreshes();
    void savePrompt_data();
    void savePrompt();
    void saveCommands_data();
    void saveCommands();
    void recentFiles_data();
    void recentFiles();
    void recentFileThatFailsIsRemoved();
    void readOnlyNetworkCommand_data();
    void readOnlyNetworkCommand();
    void captionMarksModifiedDocument_data();
    void captionMarksModifiedDocument();
    void fileDialogFilters_data();
    void fileDialogFilters();
    void f1ShowsHelpOfCurrentRow_data();
    void f1ShowsHelpOfCurrentRow();
    void treeWidthFollowsOpenFolders();
    void idListCommands_data();
    void idListCommands();
    void importWarningDialogSave_data();
    void importWarningDialogSave();
    void droppedFileIsOpened();
    void connectionSettingsPersist_data();
    void connectionSettingsPersist();
    void screenPaneHeightPersists();
    void titleViewAndAboutBox();
    void helpCommandOpensOneHelpWindow();
    void commandLine_data();
    void commandLine();

  private:
    // Builds a frame over doc with the fake-screen factory and points frame_ at it. The caller
    // owns the frame.
    std::unique_ptr<CMainFrame> MakeFrame(CloneSoftDoc& doc);
    // Every file a test writes goes into the per-test temporary folder.
    QString TempPath(const QString& name) const { return temp_->filePath(name); }
    QString WriteConfig(const QString& name, const std::u16string& settings) const;
    // An ID-list file of one record for entry 1 with the type word `type`.
    QString WriteIdListCsv(const std::u16string& type) const;

    // A warning dialog as it was run: its lines and what the main window showed at that moment.
    struct WarningDialog {
        QStringList lines;
        QWidget* parent = nullptr;
        QString caption;
        QString fileInfo;
        QStringList recentFiles;
    };

    // Recreated in init and dropped in cleanup, so each test writes into a fresh folder that is
    // removed afterwards.
    std::unique_ptr<QTemporaryDir> temp_;
    // Screens the factory has made, by node id. The pointers are not owned here; the factory hands
    // each screen to the frame.
    std::map<int, FakeScreen*> fakes_;
    CMainFrame* frame_ = nullptr;  // the frame MakeFrame made last
    // Filled by the dialog handler from init, in the order the dialogs ran.
    std::vector<WarningDialog> warningDialogs_;
};

void MainFrameTest::initTestCase() {
    // Puts the locations QStandardPaths reports into test mode, so tests do not work on the user's
    // own files.
    QStandardPaths::setTestModeEnabled(true);
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    // The English language file is loaded once for all tests; LoadLangFile returns 0 on success.
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
    // Fixes the ANSI code page that importWarningDialogSave expects, so its bytes can be compared
    // exactly.
    qputenv("PELION_ANSI_CODEPAGE", "1252");
}

void MainFrameTest::init() {
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    // Clearing the stored settings gives each test a first start: no recent files, default
    // connection settings and the default splitter height.
    QSettings(QString::fromLatin1(kSettingsCompany), QString::fromLatin1(kSettingsApplication))
        .clear();
    SetDialogsForTesting(true);
    fakes_.clear();
    warningDialogs_.clear();
    frame_ = nullptr;
    // Every dialog is accepted without being shown. An import-warning dialog run while a frame
    // exists is first recorded with its lines and with the frame's caption, file-info pane and
    // recent files, so tests can check what the window showed when the dialog opened.
    SetDialogHandler([this](QDialog& dialog) {
        if (const auto* warnings = qobject_cast<CDlgImportWarning*>(&dialog); warnings && frame_) {
            WarningDialog seen{{},
                               dialog.parentWidget(),
                               frame_->windowTitle(),
                               frame_->StatusPanes()->Pane(1)->text(),
                               frame_->RecentFiles().Entries()};
            for (int i = 0; i < warnings->List()->topLevelItemCount(); ++i) {
                seen.lines << warnings->List()->topLevelItem(i)->text(0);
            }
            warningDialogs_.push_back(seen);
        }
        return int{QDialog::Accepted};
    });
}

void MainFrameTest::cleanup() {
    // Leaves test mode for the dialogs. Resetting temp_ removes the folder and every file the test
    // wrote in it.
    SetDialogsForTesting(false);
    temp_.reset();
}

std::unique_ptr<CMainFrame> MainFrameTest::MakeFrame(CloneSoftDoc& doc) {
    // The frame calls this when it needs a node's screen. Screens of nodes in kFakeScreenTopics
    // get that topic's help address; the others keep an empty one.
    auto factory = [this](int nodeId, CloneSoftDoc&,
                          QWidget* parent) -> std::unique_ptr<SettingScreen> {
        const auto topic = kFakeScreenTopics.find(nodeId);
        auto screen = std::make_unique<FakeScreen>(nodeId, parent);
        if (topic != kFakeScreenTopics.end()) screen->helpUrl = HelpTopicAddress(topic->second);
        // If the same node is asked for again, the newer screen replaces the entry.
        fakes_[nodeId] = screen.get();
        return screen;
    };
    auto frame = std::make_unique<CMainFrame>(doc, factory);
    // frame_ lets the dialog handler read the caption and panes of the frame under test.
    frame_ = frame.get();
    return frame;
}

QString MainFrameTest::WriteConfig(const QString& name, const std::u16string& settings) const {
    const QString path = TempPath(name);
    test::WriteAll(path, ConfigFile(settings));
    return path;
}

QString MainFrameTest::WriteIdListCsv(const std::u16string& type) const {
    const QString path = TempPath(QStringLiteral("ids.csv"));
    // An entry number followed by three quoted fields, with the type word second and the name
    // last, in UTF-16LE with a byte-order mark.
    test::WriteAll(path, QByteArray::fromStdString(
                             EncodeUtf16LeWithBom(u"1,\"" + type + u"\",\"00012\",\"Car 1\"\r\n")));
    return path;
}

// ---------------------------------------------------------------------------------------------

void MainFrameTest::treeHasEveryNode_data() {
    QTest::addColumn<int>("index");   // position in display order
    QTest::addColumn<int>("parent");  // display position of the parent, -1 for the root
    QTest::addColumn<uint>("textId");
    QTest::addColumn<int>("image");  // after start-up, with the network settings read-only
    QTest::addColumn<int>("nodeId");
    struct Row {
        int parent;
        uint textId;
        int image;
        int nodeId;
    };
    // Rows in display order. parent is a row index, so {2, 2403, 3, 1006} is row 3, a child of row
    // 2. Every folder uses node id 1001. The last two rows are the network folder and unit, whose
    // images 2 and 4 are what they show while the network settings are read-only.
    const Row rows[] = {
        {-1, 2400, 0, 1000}, {0, 2401, 3, 1002},  {0, 2402, 1, 1001},  {2, 2403, 3, 1006},
        {2, 2404, 3, 1008},  {2, 2405, 3, 1009},  {2, 2406, 3, 1010},  {2, 2408, 3, 1011},
        {2, 2409, 3, 1012},  {0, 2411, 1, 1001},  {9, 2412, 3, 1013},  {9, 2413, 3, 1014},
        {9, 2414, 3, 1015},  {9, 2415, 3, 1016},  {9, 2416, 3, 1017},  {9, 2417, 3, 1018},
        {0, 2419, 1, 1001},  {16, 2420, 3, 1019}, {16, 2422, 3, 1020}, {16, 2471, 3, 1021},
        {16, 2470, 3, 1022}, {16, 2426, 1, 1001}, {21, 2426, 3, 1023}, {21, 2427, 3, 1024},
        {0, 2429, 1, 1001},  {24, 2430, 3, 1025}, {24, 2431, 3, 1026}, {0, 2433, 1, 1001},
        {27, 2433, 3, 1027}, {27, 2434, 3, 1028}, {0, 2435, 1, 1001},  {30, 2435, 3, 1029},
        {30, 2436, 3, 1030}, {0, 2474, 1, 1001},  {33, 2474, 3, 1031}, {0, 2437, 1, 1001},
        {35, 2438, 3, 1032}, {35, 2469, 3, 1033}, {0, 2440, 1, 1001},  {38, 2441, 3, 1034},
        {38, 2442, 3, 1035}, {0, 2443, 1, 1001},  {41, 2443, 3, 1036}, {41, 2450, 3, 1037},
        {0, 2444, 1, 1001},  {44, 2445, 3, 1038}, {0, 2453, 1, 1001},  {46, 2454, 3, 1039},
        {46, 2455, 3, 1040}, {46, 2456, 3, 1041}, {46, 2457, 3, 1042}, {0, 2475, 1, 1001},
        {51, 2476, 3, 1043}, {0, 2446, 1, 1001},  {53, 2447, 3, 1044}, {0, 2451, 1, 1001},
        {55, 2452, 3, 1045}, {0, 2464, 2, 1001},  {57, 2473, 4, 1003},
    };
    // Each row is named by its index and text id, for example "3: 2403".
    int index = 0;
    for (const Row& row : rows) {
        QTest::addRow("%d: %u", index, row.textId)
            << index << row.parent << row.textId << row.image << row.nodeId;
        ++index;
    }
}

void MainFrameTest::treeHasEveryNode() {
    QFETCH(int, index);
    QFETCH(int, parent);
    QFETCH(uint, textId);
    QFETCH(int, image);
    QFETCH(int, nodeId);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    CLeftView* tree = frame->Tree();
    // 59 is the number of rows in the table, so a missing or extra node fails here before any
    // single row is looked at.
    QCOMPARE(ItemCount(tree), 59);
    QTreeWidgetItem* item = ItemAt(tree, index);
    QVERIFY(item);
    QCOMPARE(item->text(0), Lang(textId));
    // A text starting with ID_ is what the lookup gives when the English file has no text for the
    // id.
    QVERIFY2(!item->text(0).startsWith(u"ID_"), "the English file lacks the node's text");
    QCOMPARE(CLeftView::NodeId(item), nodeId);
    QCOMPARE(CLeftView::ItemImage(item), image);
    // The root has no parent; any other item's parent must be the item at the parent's display
    // index.
    QCOMPARE(item->parent(), parent < 0 ? nullptr : ItemAt(tree, parent));
    // Only the root is expanded; every node id has a view.
    QCOMPARE(item->isExpanded(), index == 0);
    // ScreenWidget must give a widget for every node id, folders included.
    QVERIFY(frame->ScreenWidget(nodeId));
}

void MainFrameTest::selectingANodeShowsItsScreen_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("view");  // object name of the view shown
    // The help pane's address afterwards: about:blank when the screen has no page.
    QTest::addColumn<QString>("help");
    const QString blank = QStringLiteral("about:blank");
    QTest::newRow("root shows the title view") << 0 << "titleView" << blank;
    QTest::newRow("information screen") << 1 << "fake1002" << HelpTopicAddress(10000);
    QTest::newRow("transmit folder") << 2 << "fake1001" << blank;
    QTest::newRow("callee screen") << 3 << "fake1006" << HelpTopicAddress(10030);
    QTest::newRow("screen without a help page") << 4 << "fake1008" << blank;
    QTest::newRow("folder inside a folder") << 21 << "fake1001" << blank;
    QTest::newRow("network folder") << 57 << "fake1001" << blank;
    QTest::newRow("network unit") << 58 << "fake1003" << HelpTopicAddress(11310);
}

void MainFrameTest::selectingANodeShowsItsScreen() {
    QFETCH(int, index);
    QFETCH(QString, view);
    QFETCH(QString, help);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QCOMPARE(frame->CurrentScreen()->objectName(), QStringLiteral("titleView"));
    // Start from a screen with a help page, so that a blank page is a change.
    frame->Tree()->setCurrentItem(ItemAt(frame->Tree(), 1));
    // Information screen selected first, so the pane holds topic 10000 and any blank page that
    // follows is a real change.
    QCOMPARE(frame->HelpPane()->CurrentAddress(), HelpTopicAddress(10000));

    frame->Tree()->setCurrentItem(ItemAt(frame->Tree(), index));
    QWidget* shown = frame->CurrentScreen();
    // Folders, at any depth, share the screen of node 1001, and the root shows the title view.
    QCOMPARE(shown->objectName(), view);
    QCOMPARE(frame->HelpPane()->CurrentAddress(), help);
    // A setting screen re-reads the document when it comes into view.
    if (auto* fake = dynamic_cast<FakeScreen*>(shown)) QCOMPARE(fake->shown, 1);
}

void MainFrameTest::helpPaneFollowsTheCurrentScreenOnly() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    // Screens are made when first shown.
    QVERIFY(!fakes_.contains(1006));
    // Selecting the callee row is what makes its screen, so fakes_ has it only after this line.
    frame->Tree()->setCurrentItem(ItemAt(frame->Tree(), 3));
    FakeScreen* callee = fakes_.at(1006);
    // A screen reports a new help address through onHelpChanged; while it is current, the pane
    // follows it.
    callee->onHelpChanged(HelpTopicAddress(10031));
    QCOMPARE(frame->HelpPane()->CurrentAddress(), HelpTopicAddress(10031));

    frame->Tree()->setCurrentItem(ItemAt(frame->Tree(), 0));
    // Once the root is current the pane is blank, and a report from the screen that is no longer
    // shown must not bring its page back.
    callee->onHelpChanged(HelpTopicAddress(10032));
    QCOMPARE(frame->HelpPane()->CurrentAddress(), QStringLiteral("about:blank"));
}

void MainFrameTest::menusToolbarAndCaptionAreTranslated() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QStringList popups;
    for (QAction* action : frame->menuBar()->actions())
        popups << action->text();
    // Eight menus in this order, each titled from the language table.
    QCOMPARE(popups, (QStringList{Lang(100000), Lang(100009), Lang(100001), Lang(100002),
                                  Lang(100003), Lang(100008), Lang(100004), Lang(100005)}));

    // No text of any menu item, prompt or tool tip is missing from the English file.
    std::vector<QMenu*> menus{};
    // Sub-menus are appended while the list is walked, so every nested menu is reached. An index
    // loop is used because push_back would invalidate a range-for's iterators.
    for (QAction* action : frame->menuBar()->actions())
        menus.push_back(action->menu());
    for (size_t i = 0; i < menus.size(); ++i) {
        for (QAction* action : menus[i]->actions()) {
            if (action->menu()) menus.push_back(action->menu());
            for (const QString& text : {action->text(), action->statusTip(), action->toolTip()}) {
                QVERIFY2(!text.contains(QStringLiteral("ID_")), qPrintable(text));
            }
        }
    }
    // A command's status-bar prompt and tool tip come from separate texts and must differ.
    QCOMPARE(frame->Command(cmd::kFileNew)->statusTip(), CommandPrompt(cmd::kFileNew));
    QCOMPARE(frame->Command(cmd::kFileNew)->toolTip(), CommandToolTip(cmd::kFileNew));
    QVERIFY(frame->Command(cmd::kFileNew)->statusTip() != frame->Command(cmd::kFileNew)->toolTip());

    // The Read Only menu never offers the remote access command.
    QVERIFY(!frame->ReadOnlyMenu()->actions().contains(frame->Command(cmd::kReadOnlyRemoteAccess)));
    // One item is left on the Read Only menu once remote access is left out.
    QCOMPARE(frame->ReadOnlyMenu()->actions().size(), 1);

    QList<uint> buttons;
    for (QAction* action : frame->ToolBar()->actions())
        buttons << CommandId(action);
    // The toolbar is built from menu commands: the first three File commands, the first two Edit
    // commands and three Clone commands, with 0 for each separator.
    QCOMPARE(buttons, (QList<uint>{57600, 57601, 57603, 0, 5300, 5301, 0, 32793, 32794, 32795}));
    QCOMPARE(frame->ToolBar()->windowTitle(), Lang(2015));
    QCOMPARE(frame->windowTitle(), Caption(QStringLiteral("Untitled")));
    QCOMPARE(frame->StatusPanes()->Pane(3)->text(), Lang(59138));

    // The toolbar's Information button runs the radio command: with no radio listening on the
    // loopback port it fails in its information step.
    frame->Connection().tcpEnable = true;
    frame->Connection().tcpAddress = u"127.0.0.1";
    frame->Connection().tcpPort = 1;
    // The last toolbar action is the Information button.
    frame->ToolBar()->actions().constLast()->trigger();
    // Exactly one message, the failure text of the information step.
    QCOMPARE(MessageTexts(), QStringList{Lang(2055)});
}

void MainFrameTest::menuItemsInOrder_data() {
    QTest::addColumn<int>("index");  // position on the menu bar
    QTest::addColumn<QString>("items");
    // Each string is what MenuItems renders: ids separated by spaces, "-" for separators and a
    // sub-menu in brackets. The File menu holds a single two-item sub-menu.
    QTest::newRow("file") << 0
                          << "57600 57601 57603 57604 - 5306 5308 - 5309 5310 - [32804 32805] - "
                             "57616 57617 57618 57619 57620 57621 57622 57623 - 57665";
    QTest::newRow("edit") << 1 << "5300 5301 - 5302 5303 - 5304 5305";
    QTest::newRow("COM port")
        << 2 << "32773 32774 32777 32778 32783 - 32784 - 32785 32786 32787 - 32808 32809 - 5390";
    QTest::newRow("clone") << 3 << "32793 32794 5307 - 32795 32797";
    QTest::newRow("firmware") << 4 << "32796";
    QTest::newRow("read only, without remote access") << 5 << "32810";
    QTest::newRow("view") << 6 << "59392 59393";
    QTest::newRow("help") << 7 << "32788 - 57664";
}

void MainFrameTest::menuItemsInOrder() {
    QFETCH(int, index);
    QFETCH(QString, items);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    const QList<QAction*> popups = frame->menuBar()->actions();
    QCOMPARE(popups.size(), 8);
    QVERIFY(popups[index]->menu());
    QCOMPARE(MenuItems(popups[index]->menu()), items);
}

void MainFrameTest::commandAttributes_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("checkable");
    const QKeySequence none;
    // Only new, open and save have shortcuts. The checkable commands are the two read-only toggles
    // and the two view toggles.
    QTest::newRow("new") << cmd::kFileNew << QKeySequence(Qt::CTRL | Qt::Key_N) << true << false;
    QTest::newRow("open") << cmd::kFileOpen << QKeySequence(Qt::CTRL | Qt::Key_O) << true << false;
    QTest::newRow("save") << cmd::kFileSave << QKeySequence(Qt::CTRL | Qt::Key_S) << true << false;
    QTest::newRow("save as") << cmd::kFileSaveAs << none << false << false;
    QTest::newRow("clone read") << cmd::kCloneRead << none << true << false;
    QTest::newRow("clone write") << cmd::kCloneWrite << none << true << false;
    QTest::newRow("information") << cmd::kCloneInformation << none << true << false;
    QTest::newRow("initialization") << cmd::kCloneInitialization << none << false << false;
    QTest::newRow("network read only") << cmd::kReadOnlyNetwork << none << false << true;
    QTest::newRow("remote access read only") << cmd::kReadOnlyRemoteAccess << none << false << true;
    QTest::newRow("tool bar") << cmd::kViewToolBar << none << false << true;
    QTest::newRow("status bar") << cmd::kViewStatusBar << none << false << true;
    QTest::newRow("recent file") << cmd::kRecentFile1 << none << false << false;
    QTest::newRow("exit") << cmd::kAppExit << none << false << false;
}

void MainFrameTest::commandAttributes() {
    QFETCH(uint, command);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, icon);
    QFETCH(bool, checkable);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    const QAction* action = frame->Command(command);
    QVERIFY(action);
    QCOMPARE(CommandId(action), command);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(!action->icon().isNull(), icon);
    QCOMPARE(action->isCheckable(), checkable);
}

void MainFrameTest::openShowsReadWarnings_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("fileInfo");
    QTest::addColumn<bool>("opened");  // false: reverted to the defaults, without a path
    // 40 characters, more than the 32 a name keeps, so the read cuts the name and warns with both
    // the original and the cut text.
    const std::u16string longName(40, u'A');
    QTest::newRow("no warnings") << "cs_file_info_name=Fleet A\r\n"
                                 << QStringList{} << "Fleet A" << true;
    QTest::newRow("shortened name")
        << QString::fromStdU16String(u"cs_file_info_name=Fleet B\r\nname_01_12=" + longName +
                                     u"\r\nid_type_01_12=indi\r\n")
        << QStringList{QString::fromStdU16String(
               FormatLangText(2155, 12u, longName, std::u16string(32, u'A')))}
        << "Fleet B" << true;
    // An invalid ID value still shows a warning, but the open fails: the document reverts to its
    // defaults, keeps no path, and the file-info pane is empty.
    QTest::newRow("invalid ID-list entry reverts")
        << "cs_file_info_name=Fleet C\r\nid_type_01_05=indi\r\nid_01_05=abc\r\n"
        << QStringList{QString::fromStdU16String(
               FormatLangText(2158, 5u, std::u16string(u"id_01_05"), std::u16string(u"abc")))}
        << "" << false;
}

void MainFrameTest::openShowsReadWarnings() {
    QFETCH(QString, settings);
    QFETCH(QStringList, warnings);
    QFETCH(QString, fileInfo);
    QFETCH(bool, opened);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    const QString path = WriteConfig(QStringLiteral("read.ini"), settings.toStdU16String());
    // The next file dialog answers with this path, so the open runs without user input.
    SetNextFileName(path);
    frame->RunCommand(cmd::kFileOpen);
    // Read problems go to the warning dialog, never to a message box.
    QCOMPARE(MessageTexts(), QStringList{});
    QCOMPARE(QString::fromStdU16String(doc.GetPathName()), opened ? path : QString());
    const QString caption =
        Caption(opened ? QStringLiteral("read.ini") : QStringLiteral("Untitled"));
    // A failed open adds nothing to the recent files.
    const QStringList recentFiles = opened ? QStringList{path} : QStringList{};
    if (warnings.isEmpty()) {
        QCOMPARE(warningDialogs_.size(), size_t{0});
    } else {
        QCOMPARE(warningDialogs_.size(), size_t{1});
        const WarningDialog& dialog = warningDialogs_[0];
        QCOMPARE(dialog.lines, warnings);
        // The dialog opens over the main window once the open has finished: caption, status
        // pane and recent files already show the result.
        QCOMPARE(dialog.parent, frame.get());
        QCOMPARE(dialog.caption, caption);
        QCOMPARE(dialog.fileInfo, fileInfo);
        QCOMPARE(dialog.recentFiles, recentFiles);
    }
    // No dialog other than the warning list may run.
    QCOMPARE(ShownDialogs().size(), warningDialogs_.size());
    QCOMPARE(frame->StatusPanes()->Pane(1)->text(), fileInfo);
    QCOMPARE(frame->StatusPanes()->Pane(1)->toolTip(), fileInfo);
    QCOMPARE(frame->windowTitle(), caption);
    QCOMPARE(frame->RecentFiles().Entries(), recentFiles);
}

void MainFrameTest::readNotificationOnlyRefreshes() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QCOMPARE(doc.SetCsFileInfoName(u"Fleet D"), 1);
    // A notification with warning lines, as a read sends it: the views refresh, and the dialog
    // is left to the command that ran the read.
    WarningListHint hint;
    hint.lines = {u"a warning"};
    // The hint carries warning lines, yet no dialog may appear for it.
    doc.UpdateAllViews(HintConfigurationRead, &hint);
    // The status pane picks up the name that was set directly on the document.
    QCOMPARE(frame->StatusPanes()->Pane(1)->text(), QStringLiteral("Fleet D"));
    QVERIFY(ShownDialogs().empty());
}

void MainFrameTest::savePrompt_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<int>("answer");
    // proceeds: the command went on past the prompt. saved: the change reached current.ini.
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<bool>("saved");
    const int yes = static_cast<int>(MessageAnswer::Yes);
    const int no = static_cast<int>(MessageAnswer::No);
    const int cancel = static_cast<int>(MessageAnswer::Cancel);
    QTest::newRow("new, yes") << cmd::kFileNew << yes << true << true;
    QTest::newRow("new, no") << cmd::kFileNew << no << true << false;
    QTest::newRow("new, cancel") << cmd::kFileNew << cancel << false << false;
    QTest::newRow("open, yes") << cmd::kFileOpen << yes << true << true;
    QTest::newRow("open, no") << cmd::kFileOpen << no << true << false;
    QTest::newRow("open, cancel") << cmd::kFileOpen << cancel << false << false;
    QTest::newRow("exit, yes") << cmd::kAppExit << yes << true << true;
    QTest::newRow("exit, no") << cmd::kAppExit << no << true << false;
    QTest::newRow("exit, cancel") << cmd::kAppExit << cancel << false << false;
}

void MainFrameTest::savePrompt() {
    QFETCH(uint, command);
    QFETCH(int, answer);
    QFETCH(bool, proceeds);
    QFETCH(bool, saved);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    // Shown, so that an exit can be seen through isVisible.
    frame->show();
    const QString path = TempPath(QStringLiteral("current.ini"));
    SetNextFileName(path);
    // The document is saved with its default value first, so the prompt has a path to name and the
    // file holds "on" until a later save writes "off".
    frame->RunCommand(cmd::kFileSaveAs);
    QCOMPARE(doc.SetTac(0, u"off"), 1);
    // A second file that open can switch to; the test never reads it back.
    const QString other = WriteConfig(QStringLiteral("other.ini"), u"tac_01=on\r\n");
    if (command == cmd::kFileOpen) SetNextFileName(other);
    // Clears messages from the first save, so only the prompt is counted.
    ClearShownMessages();

    SetNextAnswer(static_cast<MessageAnswer>(answer));
    frame->RunCommand(command);

    QCOMPARE(ShownMessages().size(), size_t{1});
    // The prompt names the document's full path.
    QCOMPARE(ShownMessages()[0].text, QStringLiteral("Save changes to %1?").arg(path));
    QCOMPARE(ShownMessages()[0].buttons, MessageButtons::YesNoCancel);
    if (command == cmd::kAppExit) {
        QCOMPARE(frame->isVisible(), !proceeds);
    } else if (command == cmd::kFileNew) {
        QCOMPARE(doc.GetPathName().empty(), proceeds);
    } else {
        QCOMPARE(QString::fromStdU16String(doc.GetPathName()), proceeds ? other : path);
    }
    // On Cancel the document keeps both its edit and its modified flag.
    if (!proceeds) {
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetTac(0), std::u16string(u"off"));
    }
    // Reads current.ini back into a fresh document: "off" means Yes wrote the edit, "on" means the
    // file still holds the earlier save.
    CloneSoftDoc written;
    QVERIFY(OpenConfigurationFile(written, std::filesystem::path(path.toStdU16String())).Opened());
    QCOMPARE(written.GetTac(0), std::u16string(saved ? u"off" : u"on"));
}

void MainFrameTest::saveCommands_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<bool>("hasPath");
    QTest::addColumn<QString>("fileName");  // answer of the save dialog; empty = cancelled
    QTest::addColumn<QString>("savedAs");   // file that holds the document afterwards
    QTest::addColumn<bool>("error");
    QTest::newRow("save with a path") << cmd::kFileSave << true << ""
                                      << "first.ini" << false;
    QTest::newRow("save without a path asks") << cmd::kFileSave << false << "new.ini"
                                              << "new.ini" << false;
    QTest::newRow("save without a path, cancelled") << cmd::kFileSave << false << ""
                                                    << "" << false;
    QTest::newRow("save as") << cmd::kFileSaveAs << true << "other.ini"
                             << "other.ini" << false;
    QTest::newRow("save as, cancelled") << cmd::kFileSaveAs << true << ""
                                        << "first.ini" << false;
    // The write fails: the document keeps first.ini as its path and an error message names x.ini
    // and the system reason.
    QTest::newRow("save as into a missing folder") << cmd::kFileSaveAs << true << "missing/x.ini"
                                                   << "first.ini" << true;
}

void MainFrameTest::saveCommands() {
    QFETCH(uint, command);
    QFETCH(bool, hasPath);
    QFETCH(QString, fileName);
    QFETCH(QString, savedAs);
    QFETCH(bool, error);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    if (hasPath) {
        SetNextFileName(TempPath(QStringLiteral("first.ini")));
        // Saving first gives the document a path and a clean state before the edit below.
        QVERIFY(frame->SaveDocumentAs());
    }
    QCOMPARE(doc.SetTac(0, u"off"), 1);
    // Refreshes the commands' enabled states; Save must be enabled now that the document is
    // modified.
    frame->UpdateCommandUi();
    QVERIFY(frame->Command(cmd::kFileSave)->isEnabled());
    ClearShownMessages();
    // With no queued name the save dialog counts as cancelled.
    if (!fileName.isEmpty()) SetNextFileName(TempPath(fileName));

    frame->RunCommand(command);

    // Not saved on an error, or when no name was given where one is asked for: Save without a path
    // asks, and Save As always asks. For example, in "save with a path" the name is empty but a
    // path exists and the command is Save, so the document is saved.
    const bool saved = !error && !(fileName.isEmpty() && (!hasPath || command == cmd::kFileSaveAs));
    QCOMPARE(doc.IsModified(), !saved);
    QCOMPARE(frame->Command(cmd::kFileSave)->isEnabled(), !saved);
    // An empty savedAs means the document still has no path.
    const QString expected = savedAs.isEmpty() ? QString() : TempPath(savedAs);
    QCOMPARE(QString::fromStdU16String(doc.GetPathName()), expected);
    QCOMPARE(frame->windowTitle(),
             Caption(savedAs.isEmpty() ? QStringLiteral("Untitled") : savedAs));
    // The window's modified mark follows the document's state.
    QCOMPARE(frame->isWindowModified(), !saved);
    if (saved) {
        CloneSoftDoc written;
        QVERIFY(OpenConfigurationFile(written, std::filesystem::path(expected.toStdU16String()))
                    .Opened());
        QCOMPARE(written.GetTac(0), std::u16string(u"off"));
    }
    if (error) {
        QCOMPARE(ShownMessages().size(), size_t{1});
        QCOMPARE(ShownMessages()[0].icon, MessageIcon::Error);
        QVERIFY(ShownMessages()[0].text.contains(QStringLiteral("x.ini")));
        QVERIFY(ShownMessages()[0].text.contains(QStringLiteral("No such file or directory")));
    } else {
        QCOMPARE(MessageTexts(), QStringList{});
    }
}

void MainFrameTest::recentFiles_data() {
    QTest::addColumn<QList<int>>("opened");    // files opened, in order
    QTest::addColumn<QList<int>>("expected");  // the list, most recent first
    QTest::newRow("one") << QList<int>{0} << QList<int>{0};
    QTest::newRow("most recent first") << QList<int>{0, 1, 2} << QList<int>{2, 1, 0};
    QTest::newRow("opened again moves to the top") << QList<int>{0, 1, 2, 0} << QList<int>{0, 2, 1};
    // Ten files opened leave the last eight, most recent first.
    QTest::newRow("eight at most")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{9, 8, 7, 6, 5, 4, 3, 2};
}

void MainFrameTest::recentFiles() {
    QFETCH(QList<int>, opened);
    QFETCH(QList<int>, expected);
    QStringList files;
    // Ten files, f0.ini to f9.ini, enough to overflow the list.
    for (int i = 0; i < 10; ++i) {
        files << WriteConfig(QStringLiteral("f%1.ini").arg(i), u"tac_01=on\r\n");
    }
    QStringList entries;
    for (int i : expected)
        entries << files[i];
    {
        // The first frame lives only in this block; the second frame below must find the same
        // list.
        CloneSoftDoc doc;
        auto frame = MakeFrame(doc);
        // With an empty list the first entry is disabled and shows text 157616.
        QVERIFY(!frame->Command(cmd::kRecentFile1)->isEnabled());
        QCOMPARE(frame->Command(cmd::kRecentFile1)->text(), Lang(157616));
        for (int i : opened)
            QVERIFY(frame->OpenDocumentFile(files[i]));
        QCOMPARE(frame->RecentFiles().Entries(), entries);
        // Entries past the end of the list are hidden. Shown ones read "&1 path", "&2 path" and so
        // on, with native separators.
        for (int i = 0; i < cmd::kRecentFileCount; ++i) {
            QAction* action = frame->Command(cmd::kRecentFile1 + static_cast<uint>(i));
            QCOMPARE(action->isVisible(), i < entries.size());
            if (i < entries.size()) {
                QCOMPARE(action->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(
                                             QDir::toNativeSeparators(entries[i])));
            }
        }
    }
    // The next start offers the same list; its entries open their files.
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QCOMPARE(frame->RecentFiles().Entries(), entries);
    // Recent-file command ids follow each other from kRecentFile1, so this runs the last entry.
    frame->RunCommand(cmd::kRecentFile1 + static_cast<uint>(entries.size() - 1));
    QCOMPARE(QString::fromStdU16String(doc.GetPathName()), entries.last());
}

void MainFrameTest::recentFileThatFailsIsRemoved() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    const QString kept = WriteConfig(QStringLiteral("kept.ini"), u"tac_01=on\r\n");
    const QString gone = WriteConfig(QStringLiteral("gone.ini"), u"tac_01=on\r\n");
    QVERIFY(frame->OpenDocumentFile(kept));
    QVERIFY(frame->OpenDocumentFile(gone));
    QVERIFY(QFile::remove(gone));
    // gone.ini was opened last and is entry 1. Opening it fails with an error message, and it is
    // dropped, leaving kept.ini alone.
    frame->RunCommand(cmd::kRecentFile1);
    QCOMPARE(ShownMessages().size(), size_t{1});
    QCOMPARE(ShownMessages()[0].icon, MessageIcon::Error);
    QCOMPARE(frame->RecentFiles().Entries(), QStringList{kept});
}

void MainFrameTest::readOnlyNetworkCommand_data() {
    QTest::addColumn<int>("toggles");
    QTest::addColumn<uint>("then");  // a command after the toggles, 0 for none
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<uint>("folderText");
    QTest::addColumn<int>("folderImage");
    QTest::addColumn<int>("screenImage");
    // After start-up the network settings are read-only: the folder shows text 2464 and image 2,
    // the screen image 4.
    QTest::newRow("after start-up") << 0 << 0u << true << 2464u << 2 << 4;
    QTest::newRow("toggled once") << 1 << 0u << false << 2472u << 1 << 3;
    QTest::newRow("toggled twice") << 2 << 0u << true << 2464u << 2 << 4;
    // New and Open both put the protection back after it was lifted.
    QTest::newRow("new document restores") << 1 << cmd::kFileNew << true << 2464u << 2 << 4;
    QTest::newRow("open restores") << 1 << cmd::kFileOpen << true << 2464u << 2 << 4;
    // An import reads no configuration: the lifted protection stays, and the marks show it.
    QTest::newRow("ID-list import keeps it lifted")
        << 1 << cmd::kIdListImport << false << 2472u << 1 << 3;
    QTest::newRow("ID-list import keeps it") << 0 << cmd::kIdListImport << true << 2464u << 2 << 4;
}

void MainFrameTest::readOnlyNetworkCommand() {
    QFETCH(int, toggles);
    QFETCH(uint, then);
    QFETCH(bool, readOnly);
    QFETCH(uint, folderText);
    QFETCH(int, folderImage);
    QFETCH(int, screenImage);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    // Once ScreenWidget has returned, the fake for node 1003 is in fakes_, so its shown count can
    // be watched from zero.
    QVERIFY(frame->ScreenWidget(1003));
    FakeScreen* netUnit = fakes_.at(1003);
    for (int i = 0; i < toggles; ++i)
        frame->Command(cmd::kReadOnlyNetwork)->trigger();
    // The network unit screen re-reads the document on every toggle.
    QCOMPARE(netUnit->shown, toggles);
    if (then == cmd::kFileOpen) {
        SetNextFileName(WriteConfig(QStringLiteral("read.ini"), u"tac_01=on\r\n"));
    } else if (then == cmd::kIdListImport) {
        // An ID-list file whose type word is text 2535, a type the import accepts.
        SetNextFileName(WriteIdListCsv(GetLangText(2535)));
    }
    if (then != 0) frame->RunCommand(then);
    // None of these commands may show a message.
    QCOMPARE(MessageTexts(), QStringList{});
    frame->UpdateCommandUi();
    QCOMPARE(doc.networkReadOnly, readOnly);
    QCOMPARE(frame->Command(cmd::kReadOnlyNetwork)->isChecked(), readOnly);
    // The remote-access toggle must match the document's flag, whatever was done here.
    QCOMPARE(frame->Command(cmd::kReadOnlyRemoteAccess)->isChecked(), doc.remoteAccessReadOnly);
    QCOMPARE(frame->NetworkFolderItem()->text(0), Lang(folderText));
    QCOMPARE(CLeftView::ItemImage(frame->NetworkFolderItem()), folderImage);
    QCOMPARE(CLeftView::ItemImage(frame->NetworkScreenItem()), screenImage);
}

void MainFrameTest::idListCommands_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<QString>("fileName");    // empty = dialog cancelled
    QTest::addColumn<QByteArray>("content");  // written to the file before an import
    // The file's name, without folders, and the reason must appear in the same message.
    QTest::addColumn<uint>("errorId");        // the message an error starts with; 0 for none
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("changed");  // the ID list (and the modified flag) changed
    const std::u16string longName(40, u'B');
    // One record for entry 3, with an accepted type and a 40-character name that the import cuts
    // to 32.
    const QByteArray csv = QByteArray::fromStdString(EncodeUtf16LeWithBom(
        u"3,\"" + GetLangText(2535) + u"\",\"00012\",\"" + longName + u"\"\r\n"));
    // Two records of an unknown type, so nothing is taken and each record gives a warning.
    const QByteArray unusable = QByteArray::fromStdString(EncodeUtf16LeWithBom(
        u"3,\"Bogus\",\"00012\",\"Car\"\r\n4,\"Bogus\",\"00013\",\"Van\"\r\n"));
    QTest::newRow("export") << cmd::kIdListExport << "ids.csv" << QByteArray() << 0u << "" << 0
                            << false;
    QTest::newRow("export cancelled")
        << cmd::kIdListExport << "" << QByteArray() << 0u << "" << 0 << false;
    QTest::newRow("export into a missing folder")
        << cmd::kIdListExport << "missing/ids.csv" << QByteArray() << 2019u
        << "No such file or directory" << 0 << false;
    QTest::newRow("import") << cmd::kIdListImport << "in.csv" << csv << 0u << "" << 1 << true;
    QTest::newRow("import of a missing file") << cmd::kIdListImport << "none.csv" << QByteArray()
                                              << 2111u << "No such file or directory" << 0 << false;
    // The error says nothing was taken, then the warnings say why for each record.
    QTest::newRow("import with no usable record")
        << cmd::kIdListImport << "bad.csv" << unusable << 5037u << "" << 2 << false;
    QTest::newRow("import cancelled") << cmd::kIdListImport << "" << csv << 0u << "" << 0 << false;
}

void MainFrameTest::idListCommands() {
    QFETCH(uint, command);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(uint, errorId);
    QFETCH(QString, reason);
    QFETCH(int, warnings);
    QFETCH(bool, changed);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    // The name at this position, which entry 3 of the import replaces, is set to Kept and the
    // modified flag cleared, so any change seen later comes from the command.
    QCOMPARE(doc.SetName(0, 2, u"Kept"), 1);
    doc.SetModifiedFlag(false);
    const QString path = fileName.isEmpty() ? QString() : TempPath(fileName);
    // Nothing is written for "none.csv", so that import finds no file.
    if (!content.isEmpty() && !path.isEmpty()) test::WriteAll(path, content);
    if (!path.isEmpty()) SetNextFileName(path);

    frame->RunCommand(command);

    if (errorId != 0) {
        QCOMPARE(ShownMessages().size(), size_t{1});
        QCOMPARE(ShownMessages()[0].icon, MessageIcon::Error);
        QVERIFY(ShownMessages()[0].text.startsWith(Lang(errorId)));
        // section(u'/', -1) keeps the last part of the path, so "missing/ids.csv" is looked for as
        // "ids.csv".
        QVERIFY(ShownMessages()[0].text.contains(fileName.section(u'/', -1)));
        QVERIFY(ShownMessages()[0].text.contains(reason));
    } else {
        QCOMPARE(MessageTexts(), QStringList{});
    }
    QCOMPARE(warningDialogs_.size(), size_t(warnings > 0 ? 1 : 0));
    if (warnings > 0) {
        QCOMPARE(warningDialogs_[0].lines.size(), qsizetype(warnings));
        QCOMPARE(warningDialogs_[0].parent, frame.get());
    }
    if (command == cmd::kIdListExport && errorId == 0 && !path.isEmpty()) {
        // An export starts with FF FE, the UTF-16LE byte-order mark.
        QVERIFY(test::ReadAll(path).startsWith("\xFF\xFE"));
    }
    QCOMPARE(doc.IsModified(), changed);
    // A successful import leaves the first 32 of the 40 characters as the name.
    QCOMPARE(doc.GetName(0, 2), changed ? std::u16string(32, u'B') : std::u16string(u"Kept"));
}

void MainFrameTest::importWarningDialogSave_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("error");
    // Written with CRLF line ends in the code page set in initTestCase, where the one non-ASCII
    // character becomes the single byte E9.
    QTest::newRow("saved in the ANSI code page")
        << "w.txt" << QByteArray("first line\r\nzweite Zeile \xE9\r\n") << false;
    QTest::newRow("cancelled") << "" << QByteArray() << false;
    QTest::newRow("folder missing") << "missing/w.txt" << QByteArray() << true;
}

void MainFrameTest::importWarningDialogSave() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, written);
    QFETCH(bool, error);
    const std::vector<std::u16string> lines{u"first line", u"zweite Zeile \u00E9"};
    // The dialog is made directly, with no frame, so its texts and layout can be read before
    // anything is clicked.
    CDlgImportWarning dialog(lines);
    QCOMPARE(dialog.windowTitle(), Lang(2149));
    QCOMPARE(dialog.Label()->text(), Lang(2150));
    QCOMPARE(dialog.List()->headerItem()->text(0), Lang(2151));
    QCOMPARE(dialog.List()->columnWidth(0), 700);
    QCOMPARE(dialog.SaveButton()->text(), Lang(2152));
    QCOMPARE(dialog.CloseButton()->text(), Lang(102));
    QCOMPARE(dialog.List()->topLevelItemCount(), 2);
    QCOMPARE(dialog.List()->topLevelItem(1)->text(0), QStringLiteral("zweite Zeile \u00E9"));

    const QString path = fileName.isEmpty() ? QString() : TempPath(fileName);
    if (!path.isEmpty()) SetNextFileName(path);
    // The click runs the save dialog through the seam; with no queued name it counts as cancelled
    // and nothing is written.
    dialog.SaveButton()->click();
    if (!written.isEmpty()) QCOMPARE(test::ReadAll(path), written);
    QCOMPARE(ShownMessages().size(), size_t(error ? 1 : 0));
    if (error) {
        QCOMPARE(ShownMessages()[0].icon, MessageIcon::Error);
        // Error text 2020 comes first, followed by the file name.
        QVERIFY(ShownMessages()[0].text.startsWith(Lang(2020)));
        QVERIFY(ShownMessages()[0].text.contains(QStringLiteral("w.txt")));
    }
}

void MainFrameTest::droppedFileIsOpened() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    const QString path = WriteConfig(QStringLiteral("dropped.ini"), u"cs_file_info_name=D\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The frame must accept the drag-enter before a drop would be delivered; both events are sent
    // straight to the frame.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.get(), &drop);
    // The dropped file becomes the document, and its file-info name reaches the status pane.
    QCOMPARE(QString::fromStdU16String(doc.GetPathName()), path);
    QCOMPARE(frame->StatusPanes()->Pane(1)->text(), QStringLiteral("D"));
}

void MainFrameTest::connectionSettingsPersist_data() {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantList>("expected");  // port, speed, TCP port, address, TCP on
    QTest::newRow("first start") << QVariantMap{} << QVariantList{1u, 38400u, 41000u, QString(), 0};
    QTest::newRow("stored values") << QVariantMap{{"ComPort", 3},
                                                  {"ComSpeed", 9600},
                                                  {"TcpPort", 5000},
                                                  {"TcpAddress", "10.0.0.2"},
                                                  {"TcpEnable", 1}}
                                   << QVariantList{3u, 9600u, 5000u, QStringLiteral("10.0.0.2"), 1};
    // A value that does not convert falls back to its default: ComPort "x" gives port 1.
    QTest::newRow("unreadable value gives the default")
        << QVariantMap{{"ComPort", "x"}} << QVariantList{1u, 38400u, 41000u, QString(), 0};
}

void MainFrameTest::connectionSettingsPersist() {
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantList, expected);
    {
        // Written before the frame exists, so the frame reads these values when it starts.
        QSettings settings(QString::fromLatin1(kSettingsCompany),
                           QString::fromLatin1(kSettingsApplication));
        settings.beginGroup(QStringLiteral("Global"));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }
    {
        CloneSoftDoc doc;
        auto frame = MakeFrame(doc);
        const ConnectionSettings& c = frame->Connection();
        QCOMPARE(QVariantList({c.comPortNumber, c.comSpeed, c.tcpPort,
                               QString::fromStdU16String(c.tcpAddress), c.tcpEnable ? 1 : 0}),
                 expected);
        // The port change has to reach the stored settings by the time the frame is gone, which is
        // checked after the block.
        frame->Connection().comPortNumber = 7;
        frame->Connection().password = u"secret";
    }
    QSettings settings(QString::fromLatin1(kSettingsCompany),
                       QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QStringLiteral("Global"));
    QCOMPARE(settings.value(QStringLiteral("ComPort")).toInt(), 7);
    QCOMPARE(settings.value(QStringLiteral("TcpPort")).toInt(), expected[2].toInt());
    // The password may not be stored under any key, in any form that reads back as the same text.
    for (const QString& key : settings.allKeys()) {
        QVERIFY2(settings.value(key).toString() != u"secret", qPrintable(key));
    }
}

void MainFrameTest::screenPaneHeightPersists() {
    {
        CloneSoftDoc doc;
        auto frame = MakeFrame(doc);
        frame->show();
        // A first start uses kDefaultSplitterHeight for the upper pane.
        QCOMPARE(frame->ScreenSplitter()->sizes().value(0), kDefaultSplitterHeight);
        frame->ScreenSplitter()->setSizes({300, 200});
    }
    QSettings settings(QString::fromLatin1(kSettingsCompany),
                       QString::fromLatin1(kSettingsApplication));
    // The upper pane's height is stored under Global/Splitter.cy once the first frame is gone, and
    // the next frame starts with it.
    QCOMPARE(settings.value(QStringLiteral("Global/Splitter.cy")).toInt(), 300);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    frame->show();
    QCOMPARE(frame->ScreenSplitter()->sizes().value(0), 300);
    // The tree as wide as its top level needs, but no narrower than it starts.
    QCOMPARE(qobject_cast<QSplitter*>(frame->centralWidget())->sizes().value(0),
             std::max(frame->Tree()->ContentWidth(), int{CMainFrame::kTreeWidth}));
}

void MainFrameTest::titleViewAndAboutBox() {
    // The minor number is padded to two digits, so minor 5 of major 3 reads "3.05".
    const QString version = QStringLiteral("%1.%2")
                                .arg(PELION_VERSION_MAJOR)
                                .arg(PELION_VERSION_MINOR, 2, 10, QLatin1Char('0'));
    CTitleView title;
    QCOMPARE(title.Line(0), QStringLiteral("Pelion #31"));
    QCOMPARE(title.Line(1), QStringLiteral("Version ") + version);
    QCOMPARE(title.Line(3), QStringLiteral(PELION_COPYRIGHT));
    CDlgAbout about;
    QCOMPARE(about.windowTitle(), Lang(2010));
    QCOMPARE(about.ProductLabel()->text(), QStringLiteral("Pelion #31"));
    QCOMPARE(about.VersionLabel()->text(), QStringLiteral("Ver ") + version);
    QCOMPARE(about.CopyrightLabel()->text(), QStringLiteral(PELION_COPYRIGHT));
    QCOMPARE(about.QtVersionLabel()->text(),
             QStringLiteral("Qt version %1").arg(QString::fromLatin1(qVersion())));
    // Wide enough for its caption in a bold title-bar font, with room for the bar's buttons.
    QFont bold = about.font();
    // Measured in a bold copy of the dialog's font.
    bold.setBold(true);
    QVERIFY(about.sizeHint().width() > QFontMetrics(bold).horizontalAdvance(about.windowTitle()));

    // Help > About runs the box, over the main window, through the dialog seam.
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QWidget* aboutParent = nullptr;
    // Replaces init's handler for the rest of this test and only records the parent of the About
    // box.
    SetDialogHandler([&aboutParent](QDialog& dialog) {
        if (qobject_cast<CDlgAbout*>(&dialog)) aboutParent = dialog.parentWidget();
        return int{QDialog::Accepted};
    });
    frame->RunCommand(cmd::kAppAbout);
    // ShownDialogs lists the object names of the dialogs that were run.
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("aboutDialog")});
    QCOMPARE(aboutParent, frame.get());
    QCOMPARE(MessageTexts(), QStringList{});
}

void MainFrameTest::helpCommandOpensOneHelpWindow() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    QVERIFY(!frame->HelpWindowIfOpen());
    frame->RunCommand(cmd::kHelpHelp);
    HelpWindow* window = frame->HelpWindowIfOpen();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), Lang(2018));
    // Closing hides the window without destroying it: the next Help command shows the same object
    // again.
    window->close();
    frame->RunCommand(cmd::kHelpHelp);
    QCOMPARE(frame->HelpWindowIfOpen(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(MessageTexts(), QStringList{});
}

void MainFrameTest::captionMarksModifiedDocument_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");  // the caption as the window system shows it
    QTest::newRow("new document") << QStringList{} << "Untitled - Pelion #31";
    QTest::newRow("edited") << QStringList{"edit"} << "Untitled* - Pelion #31";
    QTest::newRow("edited, saved") << QStringList{"edit", "save"} << "saved.ini - Pelion #31";
    QTest::newRow("saved, edited") << QStringList{"save", "edit"} << "saved.ini* - Pelion #31";
    QTest::newRow("edited, opened") << QStringList{"edit", "open"} << "read.ini - Pelion #31";
    QTest::newRow("edited, new") << QStringList{"edit", "new"} << "Untitled - Pelion #31";
    // An import marks the document modified; a file with no usable record leaves it unmodified.
    QTest::newRow("ID list imported") << QStringList{"import"} << "Untitled* - Pelion #31";
    QTest::newRow("nothing imported") << QStringList{"import nothing"} << "Untitled - Pelion #31";
}

void MainFrameTest::captionMarksModifiedDocument() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    frame->show();
    for (const QString& step : steps) {
        // A changed document is not saved when another replaces it.
        SetNextAnswer(MessageAnswer::No);
        if (step == u"edit") {
            // As a screen's commit does it: through a setter, without a word to the window.
            QCOMPARE(doc.SetTac(0, doc.GetTac(0) == u"off" ? u"on" : u"off"), 1);
            // The window is not told about the edit, so the mark can only appear once the event
            // loop has fallen idle.
            FallIdle();
        } else if (step == u"save") {
            SetNextFileName(TempPath(QStringLiteral("saved.ini")));
            frame->RunCommand(cmd::kFileSaveAs);
        } else if (step == u"open") {
            SetNextFileName(WriteConfig(QStringLiteral("read.ini"), u"tac_01=on\r\n"));
            frame->RunCommand(cmd::kFileOpen);
        } else if (step == u"new") {
            frame->RunCommand(cmd::kFileNew);
        } else if (step == u"import") {
            SetNextFileName(WriteIdListCsv(GetLangText(2535)));
            frame->RunCommand(cmd::kIdListImport);
        } else if (step == u"import nothing") {
            SetNextFileName(WriteIdListCsv(u"Bogus"));
            frame->RunCommand(cmd::kIdListImport);
        }
    }
    // The mark must match the document's flag after every sequence of steps.
    QCOMPARE(frame->isWindowModified(), doc.IsModified());
    QCOMPARE(frame->isWindowModified(), shown.contains(u'*'));
    // windowHandle()->title is the caption after Qt has resolved "[*]": an asterisk after the
    // title when modified, nothing otherwise.
    QCOMPARE(frame->windowHandle()->title(), shown);
}

void MainFrameTest::fileDialogFilters_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<QString>("filter");
    QTest::newRow("open offers every file")
        << cmd::kFileOpen << "Config file (*.ini);;All files (*)";
    QTest::newRow("save as, settings files only") << cmd::kFileSaveAs << "Config file (*.ini)";
    QTest::newRow("ID-list import") << cmd::kIdListImport << "CSV files (*.csv);;All files (*)";
    QTest::newRow("ID-list export") << cmd::kIdListExport << "CSV files (*.csv);;All files (*)";
}

void MainFrameTest::fileDialogFilters() {
    QFETCH(uint, command);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    // No file name is queued, so the file dialog counts as cancelled and only its filter is
    // recorded.
    frame->RunCommand(command);
    QCOMPARE(ShownFileFilters().size(), size_t{1});
    QTEST(ShownFileFilters()[0], "filter");
}

void MainFrameTest::f1ShowsHelpOfCurrentRow_data() {
    QTest::addColumn<int>("index");  // tree item shown when F1 is pressed
    QTest::addColumn<QString>("page");
    // Rows without their own page, the root and folders, open at the help file's index page.
    const QString contents = HelpTopicUrl(QString::fromUtf16(kHelpIndexPage)).toString();
    QTest::newRow("screen: its row's page") << 3 << HelpTopicAddress(10030);
    QTest::newRow("another screen") << 58 << HelpTopicAddress(11310);
    QTest::newRow("root: the first page") << 0 << contents;
    QTest::newRow("folder: the first page") << 2 << contents;
}

void MainFrameTest::f1ShowsHelpOfCurrentRow() {
    QFETCH(int, index);
    QFETCH(QString, page);
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    frame->show();
    frame->activateWindow();
    // F1 goes to the focused widget of the active window, so the test waits until the frame is
    // active before pressing it.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    frame->Tree()->setCurrentItem(ItemAt(frame->Tree(), index));
    frame->Tree()->setFocus();
    QVERIFY(!frame->HelpWindowIfOpen());

    QTest::keyClick(frame->Tree(), Qt::Key_F1);

    HelpWindow* window = frame->HelpWindowIfOpen();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The help window must open at the current row's page, or at the index page for the root and
    // folders.
    QCOMPARE(window->Browser()->CurrentAddress(), page);
    QCOMPARE(MessageTexts(), QStringList{});
}

void MainFrameTest::treeWidthFollowsOpenFolders() {
    CloneSoftDoc doc;
    auto frame = MakeFrame(doc);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    auto* outer = qobject_cast<QSplitter*>(frame->centralWidget());
    CLeftView* tree = frame->Tree();
    const auto treeWidth = [outer] { return outer->sizes().value(0); };
    // The width the tree should take: its content width clamped between kTreeWidth and
    // kMaxTreeWidth, so content narrower than kTreeWidth still gets kTreeWidth.
    const auto fitted = [tree] {
        return std::clamp(tree->ContentWidth(), int{CMainFrame::kTreeWidth},
                          int{CMainFrame::kMaxTreeWidth});
    };
    const int start = treeWidth();
    QCOMPARE(start, fitted());

    tree->expandAll();
    const int opened = treeWidth();
    QVERIFY2(opened > start, qPrintable(QString::number(opened)));
    // Every label of the open folders shows in full.
    QCOMPARE(opened, fitted());
    // Fully open, the content width lies within the bounds, so the tree is exactly that wide.
    QVERIFY(opened == tree->ContentWidth());

    // Closed folders give the room back, down to the width the tree starts with.
    tree->collapseAll();
    QCOMPARE(treeWidth(), CMainFrame::kTreeWidth);

    // Once the user has placed the splitter, opening folders leaves it there.
    QSplitterHandle* handle = outer->handle(1);
    // Drags the handle from its middle 30 pixels to the right, as a user would.
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(30, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(30, 0));
    const int placed = treeWidth();
    // The drag has to move the splitter, or the check below would prove nothing.
    QVERIFY2(placed != CMainFrame::kTreeWidth, qPrintable(QString::number(placed)));
    tree->expandAll();
    // Once placed by hand, the splitter no longer follows the width of the tree's contents.
    QCOMPARE(treeWidth(), placed);
}

void MainFrameTest::commandLine_data() {
    using Request = CommandLine::Request;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<QString>("screenshots");
    QTest::addColumn<bool>("exitAfterFirstPaint");
    QTest::addColumn<QString>("output");  // a text the output holds
    // Every successful parse asks for Start; only help, version and errors differ.
    const int start = int(Request::Start);
    QTest::newRow("nothing") << QStringList{"pelion"} << start << "" << QStringList{} << "" << false
                             << "";
    QTest::newRow("file") << QStringList{"pelion", "a.ini"} << start << "a.ini" << QStringList{}
                          << "" << false << "";
    QTest::newRow("the first of several files")
        << QStringList{"pelion", "a.ini", "b.ini", "c.ini"} << start << "a.ini"
        << QStringList{"b.ini", "c.ini"} << "" << false << "";
    // "--" ends the options, so "--help" after it is taken as a file name.
    QTest::newRow("a file named like an option") << QStringList{"pelion", "--", "--help"} << start
                                                 << "--help" << QStringList{} << "" << false << "";
    QTest::newRow("screenshots") << QStringList{"pelion", "--screenshots", "/tmp/s"} << start << ""
                                 << QStringList{} << "/tmp/s" << false << "";
    QTest::newRow("file and screenshots")
        << QStringList{"pelion", "--screenshots", "/tmp/s", "a.ini"} << start << "a.ini"
        << QStringList{} << "/tmp/s" << false << "";
    QTest::newRow("exit after first paint") << QStringList{"pelion", "--exit-after-first-paint"}
                                            << start << "" << QStringList{} << "" << true << "";
    QTest::newRow("help") << QStringList{"pelion", "--help"} << int(Request::Help) << ""
                          << QStringList{} << "" << false << "--version";
    QTest::newRow("help, short") << QStringList{"pelion", "-h"} << int(Request::Help) << ""
                                 << QStringList{} << "" << false << "[file]";
    // --help wins over an unknown option.
    QTest::newRow("help beside an unknown option")
        << QStringList{"pelion", "--bogus", "--help"} << int(Request::Help) << "" << QStringList{}
        << "" << false << "--help";
    QTest::newRow("version") << QStringList{"pelion", "--version"} << int(Request::Version) << ""
                             << QStringList{} << "" << false << PELION_VERSION;
    QTest::newRow("unknown option") << QStringList{"pelion", "--bogus"} << int(Request::Error) << ""
                                    << QStringList{} << "" << false << "bogus";
    // --screenshots needs a folder argument; without one the parse is an error whose text names
    // the option.
    QTest::newRow("screenshots without a folder")
        << QStringList{"pelion", "--screenshots"} << int(Request::Error) << "" << QStringList{}
        << "" << false << "screenshots";
}

void MainFrameTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QString, screenshots);
    QFETCH(QString, output);
    const CommandLine parsed = ParseCommandLine(arguments);
    QCOMPARE(int(parsed.request), request);
    // QTEST compares with the current row's column of that name.
    QTEST(parsed.options.file, "file");
    QTEST(parsed.options.ignoredFiles, "ignored");
    QCOMPARE(parsed.options.screenshots, !screenshots.isEmpty());
    QCOMPARE(parsed.options.screenshotFolder, screenshots);
    QTEST(parsed.options.exitAfterFirstPaint, "exitAfterFirstPaint");
    // Every row's output must hold its text; an empty text matches any output.
    QVERIFY2(parsed.output.contains(output), qPrintable(parsed.output));
    // The options of the scripts and benchmarks are not offered to users.
    if (request == int(CommandLine::Request::Help)) {
        QVERIFY(!parsed.output.contains(QStringLiteral("screenshots")));
        QVERIFY(!parsed.output.contains(QStringLiteral("first-paint")));
    }
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
