// Time to switch screens in the main window: selecting a tree node as a click does (the tree's
// current item changes, the main window shows that node's screen, which re-reads the document,
// and the help pane loads the screen's page), then handling every resulting event up to the
// paint of the window. The main window is built with the real setting screens and the English
// language file, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/grid/KGridListView.h"
#include "ui/screenapi/NodeIds.h"
#include "ui/screenbase/CListViewBase.h"

namespace {

using pelion::CloneSoftDoc;
using pelion::ui::CLeftView;
using pelion::ui::CMainFrame;
using pelion::ui::KGridListView;

// Counts the paint events of one widget and its descendants.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* watched) : watched_(watched) {}
    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && (widget == watched_ || watched_->isAncestorOf(widget))) ++count_;
        }
        return QObject::eventFilter(object, event);
    }

  private:
    QWidget* watched_;
    int count_ = 0;
};

struct Window {
    CloneSoftDoc doc;
    std::unique_ptr<CMainFrame> frame;
    std::vector<QTreeWidgetItem*> items;
};

void Select(CMainFrame& frame, QTreeWidgetItem* item) {
    frame.Tree()->setCurrentItem(item);
    QApplication::processEvents();
}

// The shown main window with every tree node expanded, as after the user opened them all.
// `settingScreensOnly` keeps one node of each setting grid.
std::unique_ptr<Window> MakeWindow(bool settingScreensOnly) {
    auto window = std::make_unique<Window>();
    window->frame = std::make_unique<CMainFrame>(window->doc, &pelion::CreateSettingScreen);
    window->frame->show();
    window->frame->Tree()->expandAll();
    QApplication::processEvents();
    std::set<QWidget*> shown;
    for (QTreeWidgetItemIterator it(window->frame->Tree()); *it; ++it) {
        QWidget* screen = window->frame->ScreenWidget(CLeftView::NodeId(*it));
        if (settingScreensOnly) {
            // One node per grid: the folder grid serves every folder node.
            if (!qobject_cast<KGridListView*>(screen) || !shown.insert(screen).second) continue;
        }
        window->items.push_back(*it);
    }
    return window;
}

// False when a switch did not paint the screen it showed: the measurement would then miss the
// paint it means to include.
bool EverySwitchPaints(const Window& window) {
    for (QTreeWidgetItem* item : window.items) {
        QWidget* screen = window.frame->ScreenWidget(CLeftView::NodeId(item));
        // Start from another screen, so that this one has to be shown.
        for (QTreeWidgetItemIterator it(window.frame->Tree()); *it; ++it) {
            if (window.frame->ScreenWidget(CLeftView::NodeId(*it)) != screen) {
                Select(*window.frame, *it);
                break;
            }
        }
        PaintCounter counter(screen);
        qApp->installEventFilter(&counter);
        Select(*window.frame, item);
        qApp->removeEventFilter(&counter);
        if (window.frame->CurrentScreen() != screen || counter.Count() == 0) return false;
    }
    return true;
}

void RunSwitches(benchmark::State& state, bool settingScreensOnly) {
    const std::unique_ptr<Window> window = MakeWindow(settingScreensOnly);
    if (window->items.size() < 2) {
        state.SkipWithError("fewer than two screens to switch between");
        return;
    }
    if (!EverySwitchPaints(*window)) {
        state.SkipWithError("a selected node's screen was not shown and painted");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        Select(*window->frame, window->items[next]);
        next = (next + 1) % window->items.size();
    }
    state.counters["screens"] = static_cast<double>(window->items.size());
    state.SetItemsProcessed(state.iterations());
}

// Every node of the tree in display order: setting screens, folder screens, stand-ins, the
// title view.
void BM_SwitchEveryNode(benchmark::State& state) {
    RunSwitches(state, false);
}

// One node of each setting grid, the screens that re-read the document when shown.
void BM_SwitchSettingScreens(benchmark::State& state) {
    RunSwitches(state, true);
}

// Every entry of the ID list in use, so that the list screen fills every cell.
void FillIdList(CloneSoftDoc& doc) {
    for (int entry = 0; entry < pelion::kIdListEntries; ++entry) {
        const auto number = std::to_string(entry + 1);
        doc.SetIdType(0, entry, entry % 4 == 3 ? u"tel" : u"indi");
        doc.SetId(0, entry, std::u16string(number.begin(), number.end()));
        doc.SetNumber(0, entry, u"0312345678");
        doc.SetName(0, entry, u"Vehicle " + std::u16string(number.begin(), number.end()));
    }
}

QTreeWidgetItem* FindNode(const Window& window, int nodeId) {
    for (QTreeWidgetItemIterator it(window.frame->Tree()); *it; ++it) {
        if (CLeftView::NodeId(*it) == nodeId) return *it;
    }
    return nullptr;
}

// The 500-row ID list screen re-reading a full ID list from the document, as it does whenever
// it comes into view or a configuration is read.
void BM_RefreshIdListScreen(benchmark::State& state) {
    const std::unique_ptr<Window> window = MakeWindow(true);
    FillIdList(window->doc);
    auto* screen =
        dynamic_cast<pelion::CListViewBase*>(window->frame->ScreenWidget(pelion::kNodeIdList));
    if (screen == nullptr) {
        state.SkipWithError("the ID list node has no setting screen");
        return;
    }
    // With range 1 every name has changed since the last refresh, so that every cell is redrawn.
    const bool changeNames = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        if (changeNames) {
            state.PauseTiming();
            const std::u16string suffix = ++round % 2 == 0 ? u" A" : u" B";
            for (int entry = 0; entry < pelion::kIdListEntries; ++entry)
                window->doc.SetName(0, entry, u"Car " + suffix);
            state.ResumeTiming();
        }
        screen->RefreshFromDocument();
    }
    state.counters["rows"] = screen->RowCount();
}

// Switching to the ID list screen from another screen, up to its paint; the switch away is not
// timed.
void BM_SwitchToIdListScreen(benchmark::State& state) {
    const std::unique_ptr<Window> window = MakeWindow(true);
    FillIdList(window->doc);
    QTreeWidgetItem* idList = FindNode(*window, pelion::kNodeIdList);
    QTreeWidgetItem* other = FindNode(*window, pelion::kNodeAddressBook);
    if (idList == nullptr || other == nullptr ||
        !qobject_cast<KGridListView*>(window->frame->ScreenWidget(pelion::kNodeIdList))) {
        state.SkipWithError("the ID list node has no setting screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Select(*window->frame, other);
        state.ResumeTiming();
        Select(*window->frame, idList);
    }
}

// Making a screen the first time its node is shown, for every registered screen: the screen's
// construction, its first refresh from a full ID list and its header.
void BM_MakeScreen(benchmark::State& state) {
    const std::span<const pelion::ScreenRegistration> screens = pelion::RegisteredScreens();
    const auto& registered = screens[static_cast<size_t>(state.range(0))];
    CloneSoftDoc doc;
    FillIdList(doc);
    for (auto _ : state) {
        const std::unique_ptr<pelion::SettingScreen> screen =
            pelion::CreateSettingScreen(registered.nodeId, doc, nullptr);
        benchmark::DoNotOptimize(screen.get());
    }
    state.SetLabel(std::to_string(registered.nodeId));
}

BENCHMARK(BM_SwitchEveryNode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SwitchSettingScreens)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RefreshIdListScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SwitchToIdListScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MakeScreen)
    ->DenseRange(0, static_cast<int>(pelion::RegisteredScreens().size()) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The English texts next to the benchmark, as the program loads them next to itself.
    const std::filesystem::path english =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()) /
        "pelion.0409.lang";
    if (pelion::LoadLangFile(english) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
