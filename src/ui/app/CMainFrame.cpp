/*
 * Builds the main window around a horizontal splitter, with the navigation tree on the left and,
 * on the right, a vertical splitter that stacks the screens above the help pane. It also builds
 * the menus, toolbar and status bar. Each menu-bar action calls RunCommand, which tries the
 * recent-file range first, then each command object in turn, and last its own switch. Screens are
 * made lazily: CreateScreens reserves an empty entry per tree node, and EnsureScreenWidget asks
 * the factory for the widget on first selection or when the report needs it. The document reports
 * changes through OnDocumentUpdate, while UpdateCommandUi re-reads its state when the event loop
 * is about to block and before a menu opens.
 */
#include "ui/app/CMainFrame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <algorithm>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "ui/app/BackupCommands.h"
#include "ui/app/CDlgAbout.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CTitleView.h"
#include "ui/app/CommandIds.h"
#include "ui/app/CompareCommands.h"
#include "ui/app/ConnectionCommands.h"
#include "ui/app/DocumentCommands.h"
#include "ui/app/EditCommands.h"
#include "ui/app/FindCommands.h"
#include "ui/app/GuiSessionUi.h"
#include "ui/app/MenuTable.h"
#include "ui/app/RadioCommands.h"
#include "ui/app/ReportCommands.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/app/TreeTable.h"
#include "ui/dialog/Dialogs.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpEngine.h"
#include "ui/help/HelpFile.h"
#include "ui/help/HelpWindow.h"
#include "ui/lang/LangQString.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/lang/MenuTranslation.h"

namespace pelion::ui {
namespace {

// Appended to the document title after " - " in UpdateCaption.
constexpr char16_t kProductName[] = u"Pelion #31";

// Language text id of the toolbar's window title, read through Lang.
constexpr uint32_t kMsgToolBarTitle = 2015;

// Also splits the outer splitter at start-up: 200 for the tree leaves 1024 - 200 = 824 for the
// right side.
constexpr QSize kInitialSize(1024, 720);
// Initial help pane height; the screen pane above it gets the height saved by the destructor.
constexpr int kHelpPaneHeight = 240;

}  // namespace

CMainFrame::CMainFrame(CloneSoftDoc& doc, SettingScreenFactory factory, QWidget* parent)
    : QMainWindow(parent), doc_(doc), factory_(std::move(factory)) {
    setObjectName(QStringLiteral("mainFrame"));
    setAcceptDrops(true);
    // Made first, because CreateClientArea hands it to the help pane and ShowHelpWindow hands it
    // to the help window.
    helpEngine_ = new HelpEngine(HelpFilePath(), this);
    documents_ = new DocumentCommands(doc_, this);
    connect(documents_, &DocumentCommands::documentNameChanged, this, &CMainFrame::UpdateCaption);
    connect(documents_, &DocumentCommands::recentFilesChanged, this,
            &CMainFrame::UpdateRecentFileMenu);
    // The session UI and documents_ must exist before RadioCommands, which is given both of them.
    sessionUi_ = std::make_unique<GuiSessionUi>(this);
    radio_ = new RadioCommands(doc_, connection_, *sessionUi_, *documents_, this);
    connect(radio_, &RadioCommands::documentNameChanged, this, &CMainFrame::UpdateCaption);
    // The callback yields null before the client area exists, and for the title view or a blank
    // placeholder, because neither is a SettingScreen.
    edits_ = new EditCommands(
        doc_,
        [this] { return screenPane_ ? dynamic_cast<SettingScreen*>(CurrentScreen()) : nullptr; },
        this);
    backups_ = new BackupCommands(doc_, *documents_, this);
    connect(backups_, &BackupCommands::documentNameChanged, this, &CMainFrame::UpdateCaption);
    // The report reads the window's own screens, made where a node was never shown.
    reports_ = new ReportCommands(
        doc_,
        [this] {
            // ScreenWidget asks the factory for any screen not yet made, so building the index can
            // add widgets to the stacked pane.
            return BuildScreenCellIndex(doc_, [this](int nodeId) {
                return dynamic_cast<SettingScreen*>(ScreenWidget(nodeId));
            });
        },
        this);

    // Must come before CreateToolBar, which reads commands_, and before UpdateRecentFileMenu,
    // which uses the recentActions_ filled here.
    CreateMenus();
    statusBar_ = new LangStatusBar(this);
    setStatusBar(statusBar_);
    CreateToolBar();
    // Loaded before ConnectionCommands and CompareCommands are built from it.
    connection_ = LoadConnectionSettings();
    connections_ = new ConnectionCommands(connection_, *sessionUi_, this);
    finds_ = new FindCommands(doc_, *this);
    compares_ = new CompareCommands(doc_, connection_, *sessionUi_, *this);
    // Hidden until ConnectionCommands reports a non-empty status text.
    connectionPane_ = new QLabel(statusBar_);
    connectionPane_->setObjectName(QStringLiteral("connectionPane"));
    connectionPane_->setFrameShape(QFrame::Panel);
    connectionPane_->setFrameShadow(QFrame::Sunken);
    connectionPane_->hide();
    // Before the file pane, as the first of the panes that stay.
    statusBar_->insertPermanentWidget(1, connectionPane_);
    connect(connections_, &ConnectionCommands::statusTextChanged, this,
            [this](const QString& text) {
                connectionPane_->setText(text);
                connectionPane_->setVisible(!text.isEmpty());
            });
    // Fills the recent-file items once; later changes arrive through recentFilesChanged.
    UpdateRecentFileMenu();

    // Must precede OnDocumentUpdate, which writes to the status pane and to the network tree items
    // found by FillTree.
    CreateClientArea();
    doc_.AddObserver(this);
    // The views' initial update.
    OnDocumentUpdate(HintDocumentReset, nullptr);
    // Selecting the first top-level item goes through nodeSelected, which was connected in
    // CreateClientArea, and shows that node's screen.
    tree_->setCurrentItem(tree_->topLevelItem(0));

    // F6 and Shift+F6 cycle the focus through the tree, the current screen and the help pane.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { FocusNextPane(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { FocusNextPane(-1); });
    auto* contextHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(contextHelp, &QShortcut::activated, this, &CMainFrame::ShowContextHelp);

    // Command states follow the document whenever the event loop falls idle.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // aboutToBlock fires each time the loop is about to wait for events, so command states are
        // refreshed after every batch of work.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::UpdateCommandUi);
    }
    // Done once here, because no idle moment has happened yet.
    UpdateCaption();
    UpdateCommandUi();
    resize(kInitialSize);
}

CMainFrame::~CMainFrame() {
    // Removed first, so the document no longer calls into a window that is being destroyed.
    doc_.RemoveObserver(this);
    // The pane has a height of its own only once the window has been shown.
    if (innerSplitter_ && testAttribute(Qt::WA_WState_Created)) {
        // Saves the screen pane's height (the first part of the inner splitter), which
        // CreateClientArea reads back through LoadSplitterHeight; value(0) gives 0 if there are no
        // sizes.
        SaveSplitterHeight(innerSplitter_->sizes().value(0));
    }
    // The demo radio's address is never stored: the user's own TCP settings come back first.
    connections_->StopDemoRadio();
    SaveConnectionSettings(connection_);
}

// Gives null for an id the menu bar did not create; UpdateCommandUi dereferences its results
// directly, so the ids it uses must exist.
QAction* CMainFrame::Command(uint32_t id) const {
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

void CMainFrame::CreateMenus() {
    MenuBarParts parts = BuildMenuBar(*menuBar());
    commands_ = std::move(parts.commands);
    for (const auto& [id, action] : commands_) {
        // `id = id` copies the structured binding, which a lambda cannot capture directly before
        // C++20.
        connect(action, &QAction::triggered, this, [this, id = id] { RunCommand(id); });
    }
    for (size_t i = 0; i < recentActions_.size(); ++i) {
        // Slot i holds the action of kRecentFile1 + i; for example, slot 2 is kRecentFile1 + 2.
        recentActions_[i] = Command(cmd::kRecentFile1 + static_cast<uint32_t>(i));
    }
    // at() throws if the menu bar has no read-only popup.
    readOnlyMenu_ = parts.popups.at(kPopupReadOnly);
    // Command states are brought up to date before a menu opens.
    for (QAction* popup : menuBar()->actions()) {
        connect(popup->menu(), &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    }
}

void CMainFrame::CreateToolBar() {
    // Icons are 16 px, and the bar may only be docked at the top.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setWindowTitle(Lang(kMsgToolBarTitle));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::TopToolBarArea);
    BuildToolBar(*toolBar_, commands_);
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateClientArea() {
    // The tree sits beside the inner splitter, which holds the screen pane above the help pane.
    outerSplitter_ = new QSplitter(Qt::Horizontal, this);
    outerSplitter_->setObjectName(QStringLiteral("outerSplitter"));
    tree_ = new CLeftView(outerSplitter_);
    innerSplitter_ = new QSplitter(Qt::Vertical, outerSplitter_);
    innerSplitter_->setObjectName(QStringLiteral("innerSplitter"));
    screenPane_ = new QStackedWidget(innerSplitter_);
    screenPane_->setObjectName(QStringLiteral("screenPane"));
    helpView_ = new CHelpView(innerSplitter_);
    helpView_->SetHelpEngine(helpEngine_);
    outerSplitter_->addWidget(tree_);
    outerSplitter_->addWidget(innerSplitter_);
    innerSplitter_->addWidget(screenPane_);
    innerSplitter_->addWidget(helpView_);
    // Growing the window widens the screens and lengthens the help pane; the tree and the
    // screen pane keep their sizes.
    outerSplitter_->setStretchFactor(0, 0);
    outerSplitter_->setStretchFactor(1, 1);
    innerSplitter_->setStretchFactor(0, 0);
    innerSplitter_->setStretchFactor(1, 1);
    // Gives the tree 200 and the right side 824 until the first fit.
    outerSplitter_->setSizes({kTreeWidth, kInitialSize.width() - kTreeWidth});
    // The tree widens with the folders the user opens, until the user places the splitter.
    connect(outerSplitter_, &QSplitter::splitterMoved, this, [this] { treeWidthByUser_ = true; });
    // Expanding or collapsing a folder changes which labels are visible, so the tree's width is
    // fitted again.
    connect(tree_, &QTreeView::expanded, this, &CMainFrame::FitTreeWidth);
    connect(tree_, &QTreeView::collapsed, this, &CMainFrame::FitTreeWidth);
    // The screen pane gets the height saved by the destructor, and the help pane gets 240.
    innerSplitter_->setSizes({LoadSplitterHeight(), kHelpPaneHeight});
    setCentralWidget(outerSplitter_);

    // CreateScreens reserves an entry for every node before FillTree adds the items that select
    // them.
    CreateScreens();
    FillTree();
    // Connected last, so selection changes made while the tree is being filled do not reach
    // OnNodeSelected.
    connect(tree_, &CLeftView::nodeSelected, this, &CMainFrame::OnNodeSelected);
}

void CMainFrame::CreateScreens() {
    titleView_ = new CTitleView(screenPane_);
    // The title view is the only screen registered up front, under kNodeRoot and with no
    // SettingScreen.
    RegisterScreen(kNodeRoot, titleView_, nullptr);
    // The setting screens are made when their node is first shown: most users open a few of
    // them, and the window appears sooner.
    for (const TreeNodeRow& row : TreeNodes()) {
        // contains() keeps the title view's entry and skips node ids that repeat.
        if (!screens_.contains(row.nodeId)) screens_[row.nodeId] = Screen{};
    }
}

// Adds the widget to the stack and overwrites the node's map entry; the SettingScreen's ownership
// moves into the map.
void CMainFrame::RegisterScreen(int nodeId, QWidget* widget,
                                std::unique_ptr<SettingScreen> setting) {
    screenPane_->addWidget(widget);
    if (setting) {
        // Only the screen being shown can change the help pane; a hidden screen's help change is
        // dropped.
        setting->onHelpChanged = [this, nodeId](const QString& url) {
            if (currentNode_ == nodeId) ShowHelpPage(url);
        };
    }
    screens_[nodeId] = Screen{widget, std::move(setting)};
}

// parents is a stack with one item per depth. For rows of depth 0, 1, 1 and 2, each depth-1 row
// goes under the root, and the depth-2 row goes under the second depth-1 item. A row deeper than
// the previous one plus one pads the stack with nulls and becomes top level.
void CMainFrame::FillTree() {
    std::vector<QTreeWidgetItem*> parents;
    for (const TreeNodeRow& row : TreeNodes()) {
        parents.resize(static_cast<size_t>(row.depth));
        QTreeWidgetItem* parent = parents.empty() ? nullptr : parents.back();
        QTreeWidgetItem* item = tree_->AddNode(parent, row.textId, row.image, row.nodeId);
        parents.push_back(item);
        // SetNetworkMarks updates these two items; the folder is found by its read-only text and
        // the screen by its node id.
        if (row.textId == kMsgNetworkFolderReadOnly) networkFolder_ = item;
        if (row.nodeId == kNodeNetUnit) networkScreen_ = item;
    }
    // Requires at least one row in the tree table.
    tree_->topLevelItem(0)->setExpanded(true);
}

void CMainFrame::FitTreeWidth() {
    // Before the window is shown the splitter has no width to share; showEvent fits the tree.
    if (treeWidthByUser_ || !outerSplitter_->isVisible()) return;
    const QList<int> sizes = outerSplitter_->sizes();
    // For example, content widths of 150, 260 and 400 become 200, 260 and 320.
    const int width = std::clamp(tree_->ContentWidth(), kTreeWidth, kMaxTreeWidth);
    if (sizes.size() != 2 || sizes[0] == width) return;
    // The right side gets the rest: with sizes 200 and 824 and a fitted width of 260, the sizes
    // become 260 and 764; max keeps the result from going negative.
    outerSplitter_->setSizes({width, std::max(0, sizes[0] + sizes[1] - width)});
}

QWidget* CMainFrame::CurrentScreen() const {
    return screenPane_->currentWidget();
}

// Gives null for an id with no entry, and otherwise makes the screen if needed. The method is
// const, but screens_ is mutable.
QWidget* CMainFrame::ScreenWidget(int nodeId) const {
    const auto found = screens_.find(nodeId);
    return found == screens_.end() ? nullptr : EnsureScreenWidget(nodeId, found->second);
}

QWidget* CMainFrame::EnsureScreenWidget(int nodeId, Screen& screen) const {
    if (screen.widget != nullptr) return screen.widget;
    std::unique_ptr<SettingScreen> made = factory_ ? factory_(nodeId, doc_, screenPane_) : nullptr;
    if (made) {
        QWidget* widget = made->Widget();
        // RegisterScreen assigns to the same map node that `screen` refers to, so the reference
        // stays valid; the const_cast lets this const method register the new screen.
        const_cast<CMainFrame*>(this)->RegisterScreen(nodeId, widget, std::move(made));
        return widget;
    }
    // Every node of the tree has a screen; a factory that lacks one leaves the pane blank.
    qWarning("No screen for tree node %d", nodeId);
    // The placeholder is stored with no SettingScreen, so later calls return it and show no help
    // page.
    screen.widget = new QWidget(screenPane_);
    screenPane_->addWidget(screen.widget);
    return screen.widget;
}

void CMainFrame::OnNodeSelected(int /*oldNodeId*/, QTreeWidgetItem* current) {
    if (!current) return;
    const int nodeId = CLeftView::NodeId(current);
    const auto found = screens_.find(nodeId);
    // Ids with no entry leave both the shown screen and currentNode_ unchanged.
    if (found == screens_.end()) return;
    // Set before ShowScreen, so any help change the screen reports while being shown passes the
    // check in RegisterScreen's callback.
    currentNode_ = nodeId;
    screenPane_->setCurrentWidget(EnsureScreenWidget(nodeId, found->second));
    if (SettingScreen* screen = found->second.setting.get()) {
        screen->ShowScreen();
        ShowHelpPage(screen->HelpUrl());
    } else {
        // The title view and placeholders clear the help pane with an empty address.
        ShowHelpPage({});
    }
}

void CMainFrame::ShowHelpPage(const QString& url) {
    helpView_->ShowHelpPage(url);
}

void CMainFrame::OnDocumentUpdate(int hint, const DocumentHintObject* /*object*/) {
    // Only a refresh: the command that read a configuration shows its warnings itself, once it
    // has finished.
    if (hint != HintDocumentReset && hint != HintConfigurationRead && hint != HintValuesRestored) {
        return;
    }
    UpdateFileInfoPane();
    // The marks show the document's flag: a configuration read has set it again, an ID-list
    // import has left it as it was.
    SetNetworkMarks(doc_.networkReadOnly);
}

void CMainFrame::UpdateFileInfoPane() {
    const QString name = QString::fromStdU16String(doc_.GetCsFileInfoName());
    // Pane 1 shows the file name; the tooltip gives the full name when the pane cuts it short.
    statusBar_->Pane(1)->setText(name);
    statusBar_->Pane(1)->setToolTip(name);
}

void CMainFrame::SetNetworkMarks(bool readOnly) {
    // Does nothing if FillTree found either item missing.
    if (!networkFolder_ || !networkScreen_) return;
    networkFolder_->setText(0,
                            Lang(readOnly ? kMsgNetworkFolderReadOnly : kMsgNetworkFolderWritable));
    CLeftView::SetItemImage(networkFolder_, readOnly ? kImageFolderReadOnly : kImageFolder);
    CLeftView::SetItemImage(networkScreen_, readOnly ? kImageScreenReadOnly : kImageScreen);
}

void CMainFrame::ToggleNetworkReadOnly() {
    const DocumentEditScope edit(doc_);
    doc_.networkReadOnly = !doc_.networkReadOnly;
    SetNetworkMarks(doc_.networkReadOnly);
    const auto found = screens_.find(kNodeNetUnit);
    // Only a screen that has already been made is shown again to reflect the flag; one made later
    // reads it when it is first shown.
    if (found != screens_.end() && found->second.setting) found->second.setting->ShowScreen();
}

void CMainFrame::UpdateCaption() {
    // Qt shows the modified mark where "[*]" stands; one in the file name itself is doubled so
    // that it shows as written.
    QString title = QString::fromStdU16String(doc_.GetTitle());
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(title, QString::fromUtf16(kProductName)));
    setWindowModified(doc_.IsModified());
}

// With 3 entries, slots 0 to 2 read "&1 path" to "&3 path", and slots 3 to 7 are hidden and
// disabled. With none, slot 0 becomes the disabled placeholder and the rest are hidden.
void CMainFrame::UpdateRecentFileMenu() {
    const QStringList& entries = RecentFiles().Entries();
    for (size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_[i];
        if (entries.isEmpty() && i == 0) {
            // The empty list shows its placeholder item, disabled.
            const uint32_t textId = cmd::kRecentFile1 + kMenuTextOffset;
            action->setText(HasLangText(textId) ? Lang(textId) : QStringLiteral("Recent File"));
            action->setEnabled(false);
            action->setVisible(true);
            continue;
        }
        const bool used = static_cast<qsizetype>(i) < entries.size();
        action->setVisible(used);
        action->setEnabled(used);
        if (used) {
            const QString path = QDir::toNativeSeparators(entries[static_cast<qsizetype>(i)]);
            // Doubling each '&' keeps it from becoming a mnemonic in the menu item.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QString(path).replace(u'&', QStringLiteral("&&"))));
        }
    }
}

void CMainFrame::UpdateCommandUi() {
    // Edits change the flag without telling the window; this runs whenever the program falls
    // idle, so the caption's mark follows them too.
    setWindowModified(doc_.IsModified());
    // Save is enabled only while the document is modified.
    Command(cmd::kFileSave)->setEnabled(doc_.IsModified());
    Command(cmd::kReadOnlyNetwork)->setChecked(doc_.networkReadOnly);
    Command(cmd::kReadOnlyRemoteAccess)->setChecked(doc_.remoteAccessReadOnly);
    // isHidden is used instead of isVisible, so the checks stay correct while the window itself is
    // not shown.
    Command(cmd::kViewToolBar)->setChecked(!toolBar_->isHidden());
    Command(cmd::kViewStatusBar)->setChecked(!statusBar_->isHidden());
    edits_->UpdateCommandUi([this](uint32_t id) { return Command(id); });
    // A running step's worker holds the connection settings until it has ended; this also runs
    // in the event loop of its progress window.
    if (sessionUi_->StepRunning()) return;
    connections_->UpdateCommandUi([this](uint32_t id) { return Command(id); });
}

void CMainFrame::RunCommand(uint32_t id) {
    // Nothing runs beside a radio command's step (its window is modal; this keeps it so).
    if (sessionUi_->StepRunning()) return;
    // For example, kRecentFile1 + 3 opens recent entry index 3.
    if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + cmd::kRecentFileCount) {
        documents_->OpenRecentFile(static_cast<int>(id - cmd::kRecentFile1));
        UpdateCommandUi();
        return;
    }
    // Each object returns true if it owns the id; the first that does stops the chain, so an id
    // must belong to only one object.
    if (connections_->Run(id) || radio_->Run(id) || edits_->Run(id) || backups_->Run(id) ||
        reports_->Run(id) || finds_->Run(id) || compares_->Run(id)) {
        UpdateCommandUi();
        return;
    }
    switch (id) {
        case cmd::kFileNew:
            documents_->NewDocument();
            break;
        case cmd::kFileOpen:
            documents_->AskAndOpen();
            break;
        case cmd::kFileSave:
            documents_->SaveDocument();
            break;
        case cmd::kFileSaveAs:
            documents_->SaveDocumentAs();
            break;
        case cmd::kIdListImport:
            documents_->ImportIdList();
            break;
        case cmd::kIdListExport:
            documents_->ExportIdList();
            break;
        case cmd::kAppExit:
            close();
            break;
        case cmd::kReadOnlyNetwork:
            ToggleNetworkReadOnly();
            break;
        case cmd::kReadOnlyRemoteAccess:
            // Nothing is done here; UpdateCommandUi below only mirrors the document's flag.
            break;
        case cmd::kViewToolBar:
            toolBar_->setHidden(!toolBar_->isHidden());
            break;
        case cmd::kViewStatusBar:
            statusBar_->setHidden(!statusBar_->isHidden());
            break;
        case cmd::kHelpHelp:
            ShowHelpWindow();
            break;
        case cmd::kAppAbout:
            ShowAbout();
            break;
        default:
            break;
    }
    UpdateCommandUi();
}

// Each file operation below is handed to DocumentCommands, and its result is returned unchanged.
bool CMainFrame::SaveModified() {
    return documents_->SaveModified();
}

bool CMainFrame::NewDocument() {
    return documents_->NewDocument();
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    return documents_->OpenDocumentFile(path);
}

bool CMainFrame::SaveDocument() {
    return documents_->SaveDocument();
}

bool CMainFrame::SaveDocumentAs() {
    return documents_->SaveDocumentAs();
}

const RecentFileList& CMainFrame::RecentFiles() const {
    return documents_->RecentFiles();
}

void CMainFrame::ShowContextHelp() {
    const auto found = screens_.find(currentNode_);
    const SettingScreen* screen = found == screens_.end() ? nullptr : found->second.setting.get();
    // An empty page is passed for the title view or a placeholder, which opens the help window
    // without moving it to another page.
    ShowHelpWindow(screen ? screen->HelpUrl() : QString());
}

void CMainFrame::ShowHelpWindow(const QString& page) {
    // Made once as a child of the window and reused by later calls.
    if (!helpWindow_) helpWindow_ = new HelpWindow(*helpEngine_, this);
    if (!page.isEmpty()) helpWindow_->ShowPage(page);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CMainFrame::ShowAbout() {
    CDlgAbout about(this);
    RunDialog(about);
}

void CMainFrame::FocusNextPane(int step) {
    // The focus owner is matched against each pane and its descendants; if it is in none of them,
    // at stays 0 and F6 moves to the screen.
    const std::array<QWidget*, 3> panes{tree_, CurrentScreen(), helpView_};
    int at = 0;
    for (size_t i = 0; i < panes.size(); ++i) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) {
            at = static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(panes.size());
    // Adding count keeps the index non-negative: from the tree (0) with step -1, (0 - 1 + 3) % 3 =
    // 2 gives the help pane.
    QWidget* next = panes[static_cast<size_t>((at + step + count) % count)];
    next->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Now that the splitter has a width to share, the tree can be fitted.
    FitTreeWidth();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing goes ahead only if the document was saved, discarded or left unchanged.
    if (SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is checked, and it must be a local file.
    if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
    event->acceptProposedAction();
    activateWindow();
    // Any further dropped files are ignored.
    OpenDocumentFile(urls.constFirst().toLocalFile());
}

}  // namespace pelion::ui
