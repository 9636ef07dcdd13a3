#include "screens/ScreenCatalog.h"

#include <algorithm>

#include "screens/CListViewFolder.h"
#include "screens/CListViewInfo.h"
#include "screens/CListViewNetUnit.h"
#include "screens/CListViewTxCallee.h"
#include "screens/CListViewTxMic.h"
#include "screens/CListViewTxOp.h"
#include "screens/CListViewTxPriority.h"
#include "screens/CListViewTxStartTone.h"
#include "screens/CListViewTxTac.h"

namespace pelion {
namespace {

template <typename Screen>
std::unique_ptr<CListViewBase> Make(CloneSoftDoc& doc, QWidget* parent) {
    return std::make_unique<Screen>(doc, parent);
}

// The screen registry: one row per screen class, in tree order.
constexpr ScreenRegistration kScreens[] = {
    {kNodeFolder, &Make<CListViewFolder>},
    {kNodeInfo, &Make<CListViewInfo>},
    {kNodeTxCallee, &Make<CListViewTxCallee>},
    {kNodeTxTac, &Make<CListViewTxTac>},
    {kNodeTxOp, &Make<CListViewTxOp>},
    {kNodeTxStartTone, &Make<CListViewTxStartTone>},
    {kNodeTxPriority, &Make<CListViewTxPriority>},
    {kNodeTxMic, &Make<CListViewTxMic>},
    // receive screens
    // emergency and Bluetooth screens
    // hanger, power and status screens
    // address book screens
    // message, presence and remote monitor screens
    // option key and ten-key screens
    // tone, communication, display, volume, security and maintenance screens
    // external I/O screens
    {kNodeNetUnit, &Make<CListViewNetUnit>},
};

}  // namespace

std::span<const ScreenRegistration> RegisteredScreens() {
    return kScreens;
}

std::unique_ptr<SettingScreen> CreateSettingScreen(int nodeId, CloneSoftDoc& doc, QWidget* parent) {
    const auto* found =
        std::find_if(std::begin(kScreens), std::end(kScreens),
                     [nodeId](const ScreenRegistration& r) { return r.nodeId == nodeId; });
    if (found == std::end(kScreens)) return nullptr;
    std::unique_ptr<CListViewBase> screen = found->create(doc, parent);
    screen->hide();
    screen->InitHeader();
    screen->OnInitialUpdate();
    return screen;
}

}  // namespace pelion
