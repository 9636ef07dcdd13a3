// The main window with the real setting screens and a language file of the build (English, or
// the one PELION_TEST_LANGID names) must show no text the language table lacks: such a text
// reads "ID_<number>".
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CTitleView.h"
#include "ui/app/CommandIds.h"
#include "ui/dialog/Dialogs.h"
#include "ui/grid/KGridListView.h"
#include "ui/help/CHelpView.h"
#include "ui/lang/LangStatusBar.h"

using namespace pelion;
using namespace pelion::ui;

namespace {

// The nodes whose screen the registry builds.
QSet<int> CatalogNodes() {
    QSet<int> nodes;
    for (const ScreenRegistration& screen : RegisteredScreens())
        nodes.insert(screen.nodeId);
    return nodes;
}

bool IsMissingText(const QString& text) {
    // A menu text may carry its mnemonic before the id.
    return QString(text).remove(u'&').trimmed().startsWith(u"ID_");
}

// Collects the shown texts that name a missing language entry, each with where it is shown.
class Offenders {
  public:
    void Check(const QString& where, const QString& text) {
        ++checked_;
        if (IsMissingText(text)) list_ << QStringLiteral("%1: \"%2\"").arg(where, text);
    }
    int Checked() const { return checked_; }
    bool Empty() const { return list_.isEmpty(); }
    QByteArray Report() const { return list_.join(u'\n').toUtf8(); }

  private:
    QStringList list_;
    int checked_ = 0;
};

void CheckAction(Offenders& offenders, const QString& where, const QAction* action) {
    if (action->isSeparator()) return;
    const QString name = where + QStringLiteral(" \"") + action->text() + u'"';
    offenders.Check(name + QStringLiteral(" text"), action->text());
    offenders.Check(name + QStringLiteral(" status tip"), action->statusTip());
    offenders.Check(name + QStringLiteral(" tool tip"), action->toolTip());
    offenders.Check(name + QStringLiteral(" icon text"), action->iconText());
}

void CheckMenu(Offenders& offenders, const QString& where, const QMenu* menu) {
    for (const QAction* action : menu->actions()) {
        CheckAction(offenders, where, action);
        if (const QMenu* sub = action->menu()) {
            CheckMenu(offenders, where + QStringLiteral(" > ") + action->text(), sub);
        }
    }
}

// Everything the current screen shows as text: the grid's header and cells or the title view's
// lines.
void CheckScreen(Offenders& offenders, const QString& where, const QWidget* screen) {
    if (const auto* grid = qobject_cast<const KGridListView*>(screen)) {
        for (int col = 0; col < grid->ColumnCount(); ++col) {
            if (const QTableWidgetItem* header = grid->horizontalHeaderItem(col)) {
                offenders.Check(where + QStringLiteral(" header %1").arg(col), header->text());
            }
        }
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColumnCount(); ++col) {
                offenders.Check(where + QStringLiteral(" cell %1,%2").arg(row).arg(col),
                                grid->GetCellText(row, col));
            }
        }
    } else if (const auto* title = qobject_cast<const CTitleView*>(screen)) {
        for (int line = 0; line < 4; ++line) {
            offenders.Check(where + QStringLiteral(" line %1").arg(line), title->Line(line));
        }
    }
}

// Switches that make most rows of their screens available, so that their editors can open.
constexpr const char16_t* kMasterSwitches[] = {
    u"emer_enabled_01=on",    u"emer_tx_tone_01=on", u"emer_rcv_rx_tone_01=on",
    u"emer_lw_enabled_01=on", u"bluetooth_01=on",    u"bt_ec_01=on",
    u"status_filter_01=on",   u"sel_01=on",          u"id_list_top_01=1",
    u"msg_tx_01=on",
};

// Opens the editor of every editable cell of a grid screen and checks each choice a drop-down
// offers: texts that only show inside an open list are found as well.
void CheckEveryDropDown(Offenders& offenders, const QString& where, KGridListView& grid) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColumnCount(); ++col) {
            if (!grid.IsCellEditable(row, col)) continue;
            grid.BeginCellEdit(row, col);
            QWidget* editor = grid.Editor();
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                for (int i = 0; i < combo->count(); ++i) {
                    offenders.Check(
                        where + QStringLiteral(" cell %1,%2 choice %3").arg(row).arg(col).arg(i),
                        combo->itemText(i));
                }
            }
            if (editor != nullptr) QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

}  // namespace

class NoMissingTextTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusAndToolBar();
    void treeItems();
    void statusBar();
    void everyScreenAndItsHelpPage();
    void everyDropDownChoice();

  private:
    std::unique_ptr<CloneSoftDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

void NoMissingTextTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // One shipped language alone, so that an id only the English file has shows as missing in
    // the run of another language: PELION_TEST_LANGID names it (English by default).
    const QString language = qEnvironmentVariable("PELION_TEST_LANGID", QStringLiteral("0409"));
    const QString file = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.%1.lang").arg(language);
    QCOMPARE(LoadLangFile(std::filesystem::path(file.toStdU16String())), 0);
}

void NoMissingTextTest::init() {
    SetDialogsForTesting(true);
    ClearShownMessages();
    doc_ = std::make_unique<CloneSoftDoc>();
    frame_ = std::make_unique<CMainFrame>(*doc_, &CreateSettingScreen);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
}

void NoMissingTextTest::cleanup() {
    frame_.reset();
    doc_.reset();
    const QString message = ShownMessages().empty() ? QString() : ShownMessages().front().text;
    QVERIFY2(ShownMessages().empty(), qPrintable(QStringLiteral("unexpected message: ") + message));
    SetDialogsForTesting(false);
}

void NoMissingTextTest::menusAndToolBar() {
    Offenders offenders;
    for (const QAction* action : frame_->menuBar()->actions()) {
        CheckAction(offenders, QStringLiteral("menu bar"), action);
        if (const QMenu* menu = action->menu()) CheckMenu(offenders, action->text(), menu);
    }
    for (const QAction* action : frame_->ToolBar()->actions()) {
        CheckAction(offenders, QStringLiteral("toolbar"), action);
    }
    offenders.Check(QStringLiteral("toolbar title"), frame_->ToolBar()->windowTitle());
    // The remote access command is kept out of the menu but still has its texts.
    CheckAction(offenders, QStringLiteral("command"), frame_->Command(cmd::kReadOnlyRemoteAccess));
    QVERIFY(offenders.Checked() > 100);
    QVERIFY2(offenders.Empty(), offenders.Report().constData());
}

void NoMissingTextTest::treeItems() {
    Offenders offenders;
    const auto checkTree = [&](const QString& state) {
        for (QTreeWidgetItemIterator it(frame_->Tree()); *it; ++it) {
            offenders.Check(
                QStringLiteral("%1 tree node %2").arg(state).arg(CLeftView::NodeId(*it)),
                (*it)->text(0));
        }
    };
    checkTree(QStringLiteral("read-only network:"));
    // The network folder is renamed when its settings become writable.
    frame_->RunCommand(cmd::kReadOnlyNetwork);
    QVERIFY(!doc_->networkReadOnly);
    checkTree(QStringLiteral("writable network:"));
    QCOMPARE(offenders.Checked(), 2 * 59);
    QVERIFY2(offenders.Empty(), offenders.Report().constData());
}

void NoMissingTextTest::statusBar() {
    Offenders offenders;
    LangStatusBar* bar = frame_->StatusPanes();
    for (int i = 0; i < LangStatusBar::kPaneCount; ++i) {
        offenders.Check(QStringLiteral("status pane %1").arg(i), bar->Pane(i)->text());
        offenders.Check(QStringLiteral("status pane %1 tool tip").arg(i), bar->Pane(i)->toolTip());
    }
    offenders.Check(QStringLiteral("status message"), bar->currentMessage());
    QVERIFY2(offenders.Empty(), offenders.Report().constData());
}

void NoMissingTextTest::everyScreenAndItsHelpPage() {
    Offenders offenders;
    const QSet<int> catalogNodes = CatalogNodes();
    int gridsSeen = 0;
    int helpTitlesSeen = 0;
    for (QTreeWidgetItemIterator it(frame_->Tree()); *it; ++it) {
        QTreeWidgetItem* item = *it;
        frame_->Tree()->setCurrentItem(item);
        frame_->Tree()->scrollToItem(item);
        QCoreApplication::processEvents();
        const int nodeId = CLeftView::NodeId(item);
        const QString where = QStringLiteral("node %1 (%2)").arg(nodeId).arg(item->text(0));
        QWidget* screen = frame_->CurrentScreen();
        QCOMPARE(screen, frame_->ScreenWidget(nodeId));
        // Every node but the root has its registered setting screen.
        if (nodeId != kNodeRoot) {
            QVERIFY2(catalogNodes.contains(nodeId), qPrintable(where));
            QVERIFY2(qobject_cast<KGridListView*>(screen), qPrintable(where));
            ++gridsSeen;
        }
        CheckScreen(offenders, where, screen);
        const QString helpTitle = frame_->HelpPane()->documentTitle();
        if (!helpTitle.isEmpty()) ++helpTitlesSeen;
        offenders.Check(where + QStringLiteral(" help page title"), helpTitle);
        offenders.Check(where + QStringLiteral(" help page"), frame_->HelpPane()->toPlainText());
    }
    // The folder screen serves every folder node; the help pages come from the help file.
    QVERIFY(gridsSeen >= static_cast<int>(catalogNodes.size()));
    QVERIFY(helpTitlesSeen > 0);
    QVERIFY2(offenders.Empty(), offenders.Report().constData());
}

void NoMissingTextTest::everyDropDownChoice() {
    for (const char16_t* setting : kMasterSwitches) {
        const std::u16string_view pair(setting);
        const size_t equals = pair.find(u'=');
        QVERIFY(doc_->SetValueByKey(pair.substr(0, equals), pair.substr(equals + 1)) != 0);
    }
    Offenders offenders;
    for (const ScreenRegistration& registered : RegisteredScreens()) {
        auto* grid = qobject_cast<KGridListView*>(frame_->ScreenWidget(registered.nodeId));
        QVERIFY(grid);
        for (QTreeWidgetItemIterator it(frame_->Tree()); *it; ++it) {
            if (CLeftView::NodeId(*it) == registered.nodeId) frame_->Tree()->setCurrentItem(*it);
        }
        QCOMPARE(frame_->CurrentScreen(), grid);
        CheckEveryDropDown(offenders, QStringLiteral("node %1").arg(registered.nodeId), *grid);
    }
    QVERIFY(offenders.Checked() > 100);
    QVERIFY2(offenders.Empty(), offenders.Report().constData());
}

QTEST_MAIN(NoMissingTextTest)
#include "NoMissingTextTest.moc"
