#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "document/DocumentObserver.h"
#include "ui/app/AppSettings.h"
#include "ui/screenapi/SettingScreen.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeWidgetItem;

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

class BackupCommands;
class CHelpView;
class CLeftView;
class CompareCommands;
class CTitleView;
class EditCommands;
class FindCommands;
class ConnectionCommands;
class DocumentCommands;
class GuiSessionUi;
class HelpEngine;
class HelpWindow;
class LangStatusBar;
class RadioCommands;
class ReportCommands;

// The main window: navigation tree on the left; on the right the current screen above the help
// pane. It owns the menus, toolbar and status bar, dispatches the commands (the document
// commands to DocumentCommands) and keeps every screen, created once and shown when its tree
// node is selected.
class CMainFrame : public QMainWindow, public DocumentObserver {
    Q_OBJECT
  public:
    // The tree's width at start-up, and the most it widens to show the labels of open folders.
    static constexpr int kTreeWidth = 200;
    static constexpr int kMaxTreeWidth = 320;

    CMainFrame(CloneSoftDoc& doc, SettingScreenFactory factory, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- Operations used by the screens and the radio commands ---
    void ShowHelpPage(const QString& url);
    ConnectionSettings& Connection() { return connection_; }
    void OnDocumentUpdate(int hint, const DocumentHintObject* object) override;

    // --- File commands (also reached from the command line and dropped files) ---
    // Asks to save a modified document: false when the user cancelled or the save failed.
    bool SaveModified();
    bool OpenDocumentFile(const QString& path);
    bool NewDocument();
    bool SaveDocument();
    bool SaveDocumentAs();
    DocumentCommands& Documents() { return *documents_; }
    // The commands that talk to the radio, and how they show their progress and ask for the
    // password (also for the port search of the connection commands).
    RadioCommands& Radio() { return *radio_; }
    GuiSessionUi& RadioSessionUi() { return *sessionUi_; }
    // The COM Port menu: which port or address the radio commands use.
    ConnectionCommands& Connections() { return *connections_; }
    // The Edit menu's undo history and rows on the clipboard.
    EditCommands& Edits() { return *edits_; }
    // Edit > Find and Find Next; File > Compare with File, Clone > Compare with Radio.
    FindCommands& Finds() { return *finds_; }
    CompareCommands& Compares() { return *compares_; }
    // File > Print and Export Report as PDF.
    ReportCommands& Reports() { return *reports_; }

    // F1: the help window at the page of the current screen's selected row (its first page for
    // the title and folder screens).
    void ShowContextHelp();
    // Runs a command as its menu item or toolbar button does.
    void RunCommand(uint32_t id);
    // Enables and checks the commands by the document's state (the toolkit's idle moment).
    void UpdateCommandUi();

    // --- Parts, for the start-up code and the tests ---
    QAction* Command(uint32_t id) const;
    QMenu* ReadOnlyMenu() const { return readOnlyMenu_; }
    QToolBar* ToolBar() const { return toolBar_; }
    CLeftView* Tree() const { return tree_; }
    CHelpView* HelpPane() const { return helpView_; }
    LangStatusBar* StatusPanes() const { return statusBar_; }
    // The status bar's pane of the connection in use (the demo radio); hidden when it has no
    // text.
    QLabel* ConnectionPane() const { return connectionPane_; }
    QSplitter* ScreenSplitter() const { return innerSplitter_; }
    QWidget* CurrentScreen() const;
    // The view registered for a node id (every node id of the tree has one).
    QWidget* ScreenWidget(int nodeId) const;
    QTreeWidgetItem* NetworkFolderItem() const { return networkFolder_; }
    QTreeWidgetItem* NetworkScreenItem() const { return networkScreen_; }
    const RecentFileList& RecentFiles() const;
    HelpWindow* HelpWindowIfOpen() const { return helpWindow_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct Screen {
        QWidget* widget = nullptr;               // null until the node is first shown
        std::unique_ptr<SettingScreen> setting;  // null for the title view
    };

    // The widget of a node's screen, made by the factory the first time it is needed.
    QWidget* EnsureScreenWidget(int nodeId, Screen& screen) const;

    void CreateMenus();
    void CreateToolBar();
    void CreateClientArea();
    void CreateScreens();
    void FillTree();
    void RegisterScreen(int nodeId, QWidget* widget, std::unique_ptr<SettingScreen> setting);
    void OnNodeSelected(int oldNodeId, QTreeWidgetItem* current);
    void UpdateCaption();
    void UpdateRecentFileMenu();
    void UpdateFileInfoPane();
    void SetNetworkMarks(bool readOnly);
    void ToggleNetworkReadOnly();
    // Opens the help window, at `page` when one is given.
    void ShowHelpWindow(const QString& page = {});
    void FitTreeWidth();
    void ShowAbout();
    void FocusNextPane(int step);

    CloneSoftDoc& doc_;
    SettingScreenFactory factory_;
    ConnectionSettings connection_;
    DocumentCommands* documents_ = nullptr;
    std::unique_ptr<GuiSessionUi> sessionUi_;
    RadioCommands* radio_ = nullptr;
    ConnectionCommands* connections_ = nullptr;
    EditCommands* edits_ = nullptr;
    BackupCommands* backups_ = nullptr;
    ReportCommands* reports_ = nullptr;
    FindCommands* finds_ = nullptr;
    CompareCommands* compares_ = nullptr;

    std::map<uint32_t, QAction*> commands_;
    QMenu* readOnlyMenu_ = nullptr;
    std::array<QAction*, 8> recentActions_{};
    QToolBar* toolBar_ = nullptr;
    LangStatusBar* statusBar_ = nullptr;
    QLabel* connectionPane_ = nullptr;

    QSplitter* outerSplitter_ = nullptr;
    QSplitter* innerSplitter_ = nullptr;
    QStackedWidget* screenPane_ = nullptr;
    CLeftView* tree_ = nullptr;
    CTitleView* titleView_ = nullptr;
    CHelpView* helpView_ = nullptr;
    HelpEngine* helpEngine_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;

    mutable std::map<int, Screen> screens_;
    int currentNode_ = -1;
    bool treeWidthByUser_ = false;
    QTreeWidgetItem* networkFolder_ = nullptr;
    QTreeWidgetItem* networkScreen_ = nullptr;
};

}  // namespace pelion::ui
