#include "ui/app/CMainFrame.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <filesystem>
#include <system_error>

#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"
#include "lang/LangText.h"
#include "ui/app/CDlgAbout.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CTitleView.h"
#include "ui/app/CommandIds.h"
#include "ui/app/FolderScreen.h"
#include "ui/app/TreeTable.h"
#include "ui/dialog/MessageBox.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpEngine.h"
#include "ui/help/HelpFile.h"
#include "ui/help/HelpWindow.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/lang/MenuTranslation.h"

namespace pelion::ui {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kProductName[] = u"Pelion #31";
// The file type of the document: file dialog filter and default extension.
constexpr char16_t kDocumentFilter[] = u"Config file (*.ini)";
constexpr char16_t kDocumentExtension[] = u"ini";

constexpr uint32_t kMsgToolBarTitle = 2015;
constexpr uint32_t kMsgNotAvailable = 2016;
constexpr uint32_t kMsgIdListFilter = 2110;
constexpr uint32_t kMsgIdListExportFailed = 2019;
// "Save changes to %s?" with the document's path, or its title when it has none.
constexpr uint32_t kMsgAskToSave = 61699;

constexpr QSize kInitialSize(1024, 720);
constexpr int kHelpPaneHeight = 240;

std::function<void(CDlgImportWarning&)>& ImportWarningHook() {
    static std::function<void(CDlgImportWarning&)> hook;
    return hook;
}

QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

fs::path FsPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

// Why a CSV file could not be read. On POSIX systems "invalid data" and "permission denied"
// share one number: a file that opens was refused for its content.
QString CsvReadReason(int error, const QString& path) {
    if (error == kCsvInvalidData) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromStdU16String(LangLoadErrorText(kLangInvalidData));
        }
    }
    return QString::fromStdString(std::system_category().message(error));
}

}  // namespace

CMainFrame::CMainFrame(CloneSoftDoc& doc, SettingScreenFactory factory, QWidget* parent)
    : QMainWindow(parent), doc_(doc), factory_(std::move(factory)) {
    setObjectName(QStringLiteral("mainFrame"));
    setAcceptDrops(true);
    helpEngine_ = new HelpEngine(HelpFilePath(), this);

    CreateMenus();
    TranslateMenu(menuBar());
    statusBar_ = new LangStatusBar(this);
    setStatusBar(statusBar_);
    CreateToolBar();
    // Remote access settings keep their command but are not offered in the menu.
    readOnlyMenu_->removeAction(Command(cmd::kReadOnlyRemoteAccess));
    TranslateMenu(menuBar());
    for (const auto& [id, action] : commands_)
        ApplyCommandTexts(action);
    connection_ = LoadConnectionSettings();
    recentFiles_.Load();
    UpdateRecentFileMenu();

    CreateClientArea();
    doc_.AddObserver(this);
    // The views' initial update.
    OnDocumentUpdate(HintDocumentReset, nullptr);
    tree_->setCurrentItem(tree_->topLevelItem(0));

    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { FocusNextPane(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { FocusNextPane(-1); });

    // Command states follow the document whenever the event loop falls idle.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::UpdateCommandUi);
    }
    UpdateCaption();
    UpdateCommandUi();
    resize(kInitialSize);
}

CMainFrame::~CMainFrame() {
    doc_.RemoveObserver(this);
    // The pane has a height of its own only once the window has been shown.
    if (innerSplitter_ && testAttribute(Qt::WA_WState_Created)) {
        SaveSplitterHeight(innerSplitter_->sizes().value(0));
    }
    SaveConnectionSettings(connection_);
}

void CMainFrame::SetImportWarningHook(std::function<void(CDlgImportWarning&)> hook) {
    ImportWarningHook() = std::move(hook);
}

QAction* CMainFrame::AddCommand(QMenu* menu, uint32_t id, const QString& text) {
    auto* action = new QAction(text, this);
    SetCommandId(action, id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    menu->addAction(action);
    commands_[id] = action;
    return action;
}

QAction* CMainFrame::Command(uint32_t id) const {
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    QStyle* look = style();

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    QAction* action = AddCommand(fileMenu_, cmd::kFileNew, QStringLiteral("&New\tCtrl+N"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    action = AddCommand(fileMenu_, cmd::kFileOpen, QStringLiteral("&Open...\tCtrl+O"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    action = AddCommand(fileMenu_, cmd::kFileSave, QStringLiteral("&Save\tCtrl+S"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    AddCommand(fileMenu_, cmd::kFileSaveAs, QStringLiteral("Save &As..."));
    fileMenu_->addSeparator();
    QMenu* idList = fileMenu_->addMenu(QStringLiteral("&ID List"));
    AddCommand(idList, cmd::kIdListImport, QStringLiteral("&Import..."));
    AddCommand(idList, cmd::kIdListExport, QStringLiteral("&Export..."));
    fileMenu_->addSeparator();
    for (int i = 0; i < cmd::kRecentFileCount; ++i) {
        recentActions_[static_cast<size_t>(i)] = AddCommand(
            fileMenu_, cmd::kRecentFile1 + static_cast<uint32_t>(i), QStringLiteral("Recent File"));
    }
    fileMenu_->addSeparator();
    AddCommand(fileMenu_, cmd::kAppExit, QStringLiteral("E&xit"));

    QMenu* port = bar->addMenu(QStringLiteral("COM &Port"));
    AddCommand(port, cmd::kComPort1, QStringLiteral("COM1"));
    AddCommand(port, cmd::kComPort2, QStringLiteral("COM2"));
    AddCommand(port, cmd::kComPort3, QStringLiteral("COM3"));
    AddCommand(port, cmd::kComPort4, QStringLiteral("COM4"));
    AddCommand(port, cmd::kComPortMore, QStringLiteral("&More..."));
    port->addSeparator();
    AddCommand(port, cmd::kComPortSearch, QStringLiteral("&Search"));
    port->addSeparator();
    AddCommand(port, cmd::kComSpeed9600, QStringLiteral("Speed:9600bps"));
    AddCommand(port, cmd::kComSpeed38400, QStringLiteral("Speed:38400bps"));

    QMenu* clone = bar->addMenu(QStringLiteral("&Clone"));
    action = AddCommand(clone, cmd::kCloneRead, QStringLiteral("&Read <- TR"));
    action->setIcon(look->standardIcon(QStyle::SP_ArrowLeft));
    action = AddCommand(clone, cmd::kCloneWrite, QStringLiteral("&Write -> TR"));
    action->setIcon(look->standardIcon(QStyle::SP_ArrowRight));
    clone->addSeparator();
    action = AddCommand(clone, cmd::kCloneInformation, QStringLiteral("&Information"));
    action->setIcon(look->standardIcon(QStyle::SP_MessageBoxInformation));
    AddCommand(clone, cmd::kCloneInitialization, QStringLiteral("I&nitialization"));

    QMenu* firmware = bar->addMenu(QStringLiteral("Firm&ware"));
    AddCommand(firmware, cmd::kFirmwareUpdate, QStringLiteral("&Update..."));

    readOnlyMenu_ = bar->addMenu(QStringLiteral("&Read Only"));
    AddCommand(readOnlyMenu_, cmd::kReadOnlyNetwork, QStringLiteral("&Network Settings"))
        ->setCheckable(true);
    AddCommand(readOnlyMenu_, cmd::kReadOnlyRemoteAccess, QStringLiteral("&Remote Access Settings"))
        ->setCheckable(true);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    AddCommand(view, cmd::kViewToolBar, QStringLiteral("&Tool Bar"))->setCheckable(true);
    AddCommand(view, cmd::kViewStatusBar, QStringLiteral("&Status Bar"))->setCheckable(true);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddCommand(help, cmd::kHelpHelp, QStringLiteral("&Help"));
    help->addSeparator();
    AddCommand(help, cmd::kAppAbout, QStringLiteral("&About Pelion..."));

    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    connect(readOnlyMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    connect(view, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setWindowTitle(Lang(kMsgToolBarTitle));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::TopToolBarArea);
    toolBar_->addAction(Command(cmd::kFileNew));
    toolBar_->addAction(Command(cmd::kFileOpen));
    toolBar_->addAction(Command(cmd::kFileSave));
    toolBar_->addSeparator();
    toolBar_->addAction(Command(cmd::kCloneRead));
    toolBar_->addAction(Command(cmd::kCloneWrite));
    toolBar_->addAction(Command(cmd::kCloneInformation));
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::CreateClientArea() {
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
    outerSplitter_->setSizes({kTreeWidth, kInitialSize.width() - kTreeWidth});
    innerSplitter_->setSizes({LoadSplitterHeight(), kHelpPaneHeight});
    setCentralWidget(outerSplitter_);

    CreateScreens();
    FillTree();
    connect(tree_, &CLeftView::nodeSelected, this, &CMainFrame::OnNodeSelected);
}

void CMainFrame::CreateScreens() {
    titleView_ = new CTitleView(screenPane_);
    RegisterScreen(kNodeRoot, titleView_, nullptr);

    std::unique_ptr<SettingScreen> folder =
        factory_ ? factory_(kNodeFolder, doc_, screenPane_) : nullptr;
    if (folder) {
        QWidget* widget = folder->Widget();
        RegisterScreen(kNodeFolder, widget, std::move(folder));
    } else {
        folderStandIn_ = new FolderScreen({}, screenPane_);
        RegisterScreen(kNodeFolder, folderStandIn_, nullptr);
    }

    for (const TreeNodeRow& row : TreeNodes()) {
        if (screens_.contains(row.nodeId)) continue;
        std::unique_ptr<SettingScreen> screen =
            factory_ ? factory_(row.nodeId, doc_, screenPane_) : nullptr;
        if (screen) {
            QWidget* widget = screen->Widget();
            RegisterScreen(row.nodeId, widget, std::move(screen));
        } else {
            screens_[row.nodeId] = Screen{nullptr, nullptr, Lang(row.textId)};
        }
    }
}

void CMainFrame::RegisterScreen(int nodeId, QWidget* widget,
                                std::unique_ptr<SettingScreen> setting) {
    screenPane_->addWidget(widget);
    if (setting) {
        setting->onHelpChanged = [this, nodeId](const QString& url) {
            if (currentNode_ == nodeId) ShowHelpPage(url);
        };
    }
    screens_[nodeId] = Screen{widget, std::move(setting), {}};
}

void CMainFrame::FillTree() {
    std::vector<QTreeWidgetItem*> parents;
    for (const TreeNodeRow& row : TreeNodes()) {
        parents.resize(static_cast<size_t>(row.depth));
        QTreeWidgetItem* parent = parents.empty() ? nullptr : parents.back();
        QTreeWidgetItem* item = tree_->AddNode(parent, row.textId, row.image, row.nodeId);
        parents.push_back(item);
        if (row.textId == kMsgNetworkFolderReadOnly) networkFolder_ = item;
        if (row.nodeId == kNodeNetUnit) networkScreen_ = item;
    }
    tree_->topLevelItem(0)->setExpanded(true);
}

QWidget* CMainFrame::CurrentScreen() const {
    return screenPane_->currentWidget();
}

QWidget* CMainFrame::ScreenWidget(int nodeId) const {
    const auto found = screens_.find(nodeId);
    return found == screens_.end() ? nullptr : EnsureScreenWidget(found->second);
}

QWidget* CMainFrame::EnsureScreenWidget(Screen& screen) const {
    if (screen.widget == nullptr) {
        screen.widget = new FolderScreen(screen.standInTitle, screenPane_);
        screenPane_->addWidget(screen.widget);
    }
    return screen.widget;
}

void CMainFrame::OnNodeSelected(int /*oldNodeId*/, QTreeWidgetItem* current) {
    if (!current) return;
    const int nodeId = CLeftView::NodeId(current);
    const auto found = screens_.find(nodeId);
    if (found == screens_.end()) return;
    currentNode_ = nodeId;
    if (nodeId == kNodeFolder && folderStandIn_) folderStandIn_->SetTitle(current->text(0));
    screenPane_->setCurrentWidget(EnsureScreenWidget(found->second));
    if (SettingScreen* screen = found->second.setting.get()) {
        screen->ShowScreen();
        ShowHelpPage(screen->HelpUrl());
    } else {
        ShowHelpPage({});
    }
}

void CMainFrame::ShowHelpPage(const QString& url) {
    helpView_->ShowHelpPage(url);
}

void CMainFrame::OnDocumentUpdate(int hint, const DocumentHintObject* object) {
    if (hint != HintDocumentReset && hint != HintConfigurationRead) return;
    if (hint == HintConfigurationRead) {
        const auto* warnings = dynamic_cast<const WarningListHint*>(object);
        if (warnings && !warnings->lines.empty()) {
            CDlgImportWarning dialog(warnings->lines, this);
            if (ImportWarningHook()) {
                ImportWarningHook()(dialog);
            } else {
                dialog.exec();
            }
        }
    }
    UpdateFileInfoPane();
    ResetTreeMarks();
}

void CMainFrame::UpdateFileInfoPane() {
    const QString name = QString::fromStdU16String(doc_.GetCsFileInfoName());
    statusBar_->Pane(1)->setText(name);
    statusBar_->Pane(1)->setToolTip(name);
}

void CMainFrame::ResetTreeMarks() {
    for (QTreeWidgetItem* item : {networkFolder_, networkScreen_}) {
        if (!item) continue;
        const int image = CLeftView::ItemImage(item);
        CLeftView::SetItemImage(item, image == kImageFolder || image == kImageFolderReadOnly
                                          ? kImageFolderReadOnly
                                          : kImageScreenReadOnly);
    }
    if (networkFolder_) networkFolder_->setText(0, Lang(kMsgNetworkFolderReadOnly));
    if (folderStandIn_ && tree_->currentItem() == networkFolder_) {
        folderStandIn_->SetTitle(networkFolder_->text(0));
    }
}

void CMainFrame::SetNetworkMarks(bool readOnly) {
    networkFolder_->setText(0,
                            Lang(readOnly ? kMsgNetworkFolderReadOnly : kMsgNetworkFolderWritable));
    CLeftView::SetItemImage(networkFolder_, readOnly ? kImageFolderReadOnly : kImageFolder);
    CLeftView::SetItemImage(networkScreen_, readOnly ? kImageScreenReadOnly : kImageScreen);
    if (folderStandIn_ && tree_->currentItem() == networkFolder_) {
        folderStandIn_->SetTitle(networkFolder_->text(0));
    }
}

void CMainFrame::ToggleNetworkReadOnly() {
    doc_.networkReadOnly = !doc_.networkReadOnly;
    SetNetworkMarks(doc_.networkReadOnly);
    const auto found = screens_.find(kNodeNetUnit);
    if (found != screens_.end() && found->second.setting) found->second.setting->ShowScreen();
}

void CMainFrame::UpdateCaption() {
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromStdU16String(doc_.GetTitle()),
                                                 QString::fromUtf16(kProductName)));
}

void CMainFrame::UpdateRecentFileMenu() {
    const QStringList& entries = recentFiles_.Entries();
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
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QString(path).replace(u'&', QStringLiteral("&&"))));
        }
    }
}

void CMainFrame::UpdateCommandUi() {
    Command(cmd::kFileSave)->setEnabled(doc_.IsModified());
    Command(cmd::kReadOnlyNetwork)->setChecked(doc_.networkReadOnly);
    Command(cmd::kReadOnlyRemoteAccess)->setChecked(doc_.remoteAccessReadOnly);
    Command(cmd::kViewToolBar)->setChecked(!toolBar_->isHidden());
    Command(cmd::kViewStatusBar)->setChecked(!statusBar_->isHidden());
}

void CMainFrame::RunCommand(uint32_t id) {
    if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + cmd::kRecentFileCount) {
        OpenRecentFile(static_cast<int>(id - cmd::kRecentFile1));
        UpdateCommandUi();
        return;
    }
    switch (id) {
        case cmd::kFileNew:
            NewDocument();
            break;
        case cmd::kFileOpen: {
            const QString path = AskOpenFileName(this, {}, QString::fromUtf16(kDocumentFilter));
            if (!path.isEmpty()) OpenDocumentFile(path);
            break;
        }
        case cmd::kFileSave:
            SaveDocument();
            break;
        case cmd::kFileSaveAs:
            SaveDocumentAs();
            break;
        case cmd::kIdListImport:
            ImportIdList();
            break;
        case cmd::kIdListExport:
            ExportIdList();
            break;
        case cmd::kAppExit:
            close();
            break;
        case cmd::kReadOnlyNetwork:
            ToggleNetworkReadOnly();
            break;
        case cmd::kReadOnlyRemoteAccess:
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
            // The COM port, clone and firmware commands.
            ShowNotAvailable();
            break;
    }
    UpdateCommandUi();
}

bool CMainFrame::SaveModified() {
    if (!doc_.IsModified()) return true;
    const std::u16string name = doc_.GetPathName().empty() ? doc_.GetTitle() : doc_.GetPathName();
    switch (ShowMessage(this, QString::fromStdU16String(FormatLangText(kMsgAskToSave, name)),
                        MessageIcon::Question, MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            return SaveDocument();
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

bool CMainFrame::NewDocument() {
    if (!SaveModified()) return false;
    doc_.OnNewDocument();
    UpdateCaption();
    return true;
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    if (!SaveModified()) return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const OpenResult result = OpenConfigurationFile(doc_, FsPath(absolute));
    if (result.status == OpenStatus::Failed) {
        ShowMessage(this, QString::fromStdU16String(result.message), MessageIcon::Error);
        recentFiles_.Remove(absolute);
        recentFiles_.Save();
        UpdateRecentFileMenu();
        return false;
    }
    if (result.Opened()) {
        recentFiles_.Add(absolute);
        recentFiles_.Save();
        UpdateRecentFileMenu();
    }
    doc_.UpdateAllViews(HintDocumentReset);
    UpdateCaption();
    return true;
}

bool CMainFrame::SaveDocument() {
    if (doc_.GetPathName().empty()) return SaveDocumentAs();
    const SaveResult result =
        SaveConfigurationFile(doc_, FsPath(QString::fromStdU16String(doc_.GetPathName())));
    if (!result.Saved()) {
        ShowMessage(this, QString::fromStdU16String(result.message), MessageIcon::Error);
        return false;
    }
    UpdateCaption();
    return true;
}

bool CMainFrame::SaveDocumentAs() {
    const QString name = AskSaveFileName(this, {}, QString::fromUtf16(kDocumentFilter),
                                         QString::fromUtf16(kDocumentExtension));
    if (name.isEmpty()) return false;
    const QString absolute = QFileInfo(name).absoluteFilePath();
    const SaveResult result = SaveConfigurationFile(doc_, FsPath(absolute));
    if (!result.Saved()) {
        ShowMessage(this, QString::fromStdU16String(result.message), MessageIcon::Error);
        return false;
    }
    recentFiles_.Add(absolute);
    recentFiles_.Save();
    UpdateRecentFileMenu();
    UpdateCaption();
    return true;
}

void CMainFrame::OpenRecentFile(int index) {
    const QStringList& entries = recentFiles_.Entries();
    if (index < 0 || index >= entries.size()) return;
    OpenDocumentFile(QString(entries[index]));
}

void CMainFrame::ImportIdList() {
    const QString name = AskOpenFileName(this, {}, QtFilterFromLangFilter(Lang(kMsgIdListFilter)));
    if (name.isEmpty()) return;
    const CsvImportResult result = ::pelion::ImportIdList(doc_, FsPath(name));
    if (result.error != 0) {
        ShowMessage(this,
                    QStringLiteral("%1\n\n\"%2\": %3")
                        .arg(QString::fromStdU16String(result.errorText),
                             QDir::toNativeSeparators(name), CsvReadReason(result.error, name)),
                    MessageIcon::Error);
    }
}

void CMainFrame::ExportIdList() {
    const QString name = AskSaveFileName(this, {}, QtFilterFromLangFilter(Lang(kMsgIdListFilter)),
                                         QStringLiteral("csv"));
    if (name.isEmpty()) return;
    const CsvExportResult result = ::pelion::ExportIdList(doc_, FsPath(name));
    if (!result.ok) {
        ShowMessage(this,
                    QStringLiteral("%1\n\n%2")
                        .arg(Lang(kMsgIdListExportFailed), QString::fromStdU16String(result.error)),
                    MessageIcon::Error);
    }
}

void CMainFrame::ShowHelpWindow() {
    if (!helpWindow_) helpWindow_ = new HelpWindow(*helpEngine_, this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CMainFrame::ShowAbout() {
    CDlgAbout about(this);
    about.exec();
}

void CMainFrame::ShowNotAvailable() {
    ShowMessage(this, Lang(kMsgNotAvailable), MessageIcon::Information);
}

void CMainFrame::FocusNextPane(int step) {
    const std::array<QWidget*, 3> panes{tree_, CurrentScreen(), helpView_};
    int at = 0;
    for (size_t i = 0; i < panes.size(); ++i) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) {
            at = static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(panes.size());
    QWidget* next = panes[static_cast<size_t>((at + step + count) % count)];
    next->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
    event->acceptProposedAction();
    activateWindow();
    OpenDocumentFile(urls.constFirst().toLocalFile());
}

}  // namespace pelion::ui
