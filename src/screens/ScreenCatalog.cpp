#include "screens/ScreenCatalog.h"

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

}  // namespace

std::unique_ptr<SettingScreen> CreateSettingScreen(int nodeId, CloneSoftDoc& doc, QWidget* parent) {
    std::unique_ptr<CListViewBase> screen;
    // The folder and information screens read no profile settings.
    int screenIndex = 0;
    switch (nodeId) {
        case kNodeFolder:
            screen = Make<CListViewFolder>(doc, parent);
            screenIndex = -1;
            break;
        case kNodeInfo:
            screen = Make<CListViewInfo>(doc, parent);
            screenIndex = -1;
            break;
        case kNodeNetUnit:
            screen = Make<CListViewNetUnit>(doc, parent);
            break;
        case kNodeTxCallee:
            screen = Make<CListViewTxCallee>(doc, parent);
            break;
        case kNodeTxTac:
            screen = Make<CListViewTxTac>(doc, parent);
            break;
        case kNodeTxOp:
            screen = Make<CListViewTxOp>(doc, parent);
            break;
        case kNodeTxStartTone:
            screen = Make<CListViewTxStartTone>(doc, parent);
            break;
        case kNodeTxPriority:
            screen = Make<CListViewTxPriority>(doc, parent);
            break;
        case kNodeTxMic:
            screen = Make<CListViewTxMic>(doc, parent);
            break;
        default:
            return nullptr;
    }
    screen->hide();
    screen->m_nScreenIndex = screenIndex;
    screen->InitHeader();
    screen->OnInitialUpdate();
    return screen;
}

}  // namespace pelion
