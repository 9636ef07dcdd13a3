/*
 * Maps tree node ids to the screen classes that serve them and builds a screen on request. Each
 * registry row holds a node id and a Make instance for one class. CreateSettingScreen finds the
 * first row with the requested id, calls its creator, and then readies the new screen in a set
 * order before handing it back as a SettingScreen. RegisteredScreens exposes the same table, so a
 * caller that lists screens sees the same set that CreateSettingScreen can build.
 */
#include "screens/ScreenCatalog.h"

#include <algorithm>

#include "screens/CListViewAddressBookList.h"
#include "screens/CListViewAddressBookSetting.h"
#include "screens/CListViewCommunicationSetting.h"
#include "screens/CListViewDispView.h"
#include "screens/CListViewExtIoIdListTable.h"
#include "screens/CListViewExtIoOption.h"
#include "screens/CListViewExtIoPortSetting.h"
#include "screens/CListViewExtIoRecvAction.h"
#include "screens/CListViewFolder.h"
#include "screens/CListViewFunctionBluetooth.h"
#include "screens/CListViewFunctionEmergency.h"
#include "screens/CListViewFunctionHanger.h"
#include "screens/CListViewFunctionPower.h"
#include "screens/CListViewFunctionTrxInfo.h"
#include "screens/CListViewFunctionTrxInfoFilterList.h"
#include "screens/CListViewInfo.h"
#include "screens/CListViewMaintenanceSetMode.h"
#include "screens/CListViewMsgList.h"
#include "screens/CListViewMsgSetting.h"
#include "screens/CListViewNetUnit.h"
#include "screens/CListViewNoService.h"
#include "screens/CListViewOptionKey.h"
#include "screens/CListViewPresenceList.h"
#include "screens/CListViewPresenceSetting.h"
#include "screens/CListViewRemoteMonitor.h"
#include "screens/CListViewRxEndTone.h"
#include "screens/CListViewRxMsgTone.h"
#include "screens/CListViewRxNotify.h"
#include "screens/CListViewRxNotifyTone.h"
#include "screens/CListViewRxSetting.h"
#include "screens/CListViewRxTalkBack.h"
#include "screens/CListViewSecurityPass.h"
#include "screens/CListViewTenKey.h"
#include "screens/CListViewToneKey.h"
#include "screens/CListViewToneRadio.h"
#include "screens/CListViewTxCallee.h"
#include "screens/CListViewTxMic.h"
#include "screens/CListViewTxOp.h"
#include "screens/CListViewTxPriority.h"
#include "screens/CListViewTxStartTone.h"
#include "screens/CListViewTxTac.h"
#include "screens/CListViewVolSetting.h"

namespace pelion {
namespace {

// Each instance has the signature of ScreenRegistration::create, so one template fills every row.
// make_unique never yields null, so a matching row always gives a screen.
template <typename Screen>
std::unique_ptr<CListViewBase> Make(CloneSoftDoc& doc, QWidget* parent) {
    return std::make_unique<Screen>(doc, parent);
}

// The screen registry: one row per screen class, in tree order.
constexpr ScreenRegistration kScreens[] = {
    {kNodeFolder, &Make<CListViewFolder>},
    {kNodeInfo, &Make<CListViewInfo>},
    // Transmit
    {kNodeTxCallee, &Make<CListViewTxCallee>},
    {kNodeTxTac, &Make<CListViewTxTac>},
    {kNodeTxOp, &Make<CListViewTxOp>},
    {kNodeTxStartTone, &Make<CListViewTxStartTone>},
    {kNodeTxPriority, &Make<CListViewTxPriority>},
    {kNodeTxMic, &Make<CListViewTxMic>},
    // Receive
    {kNodeRxNotify, &Make<CListViewRxNotify>},
    {kNodeRxNotifyTone, &Make<CListViewRxNotifyTone>},
    {kNodeRxEndTone, &Make<CListViewRxEndTone>},
    {kNodeRxTalkBack, &Make<CListViewRxTalkBack>},
    {kNodeRxMessageTone, &Make<CListViewRxMsgTone>},
    {kNodeRxSettings, &Make<CListViewRxSetting>},
    // Functions
    {kNodeFnEmergency, &Make<CListViewFunctionEmergency>},
    {kNodeFnBluetooth, &Make<CListViewFunctionBluetooth>},
    {kNodeFnHanger, &Make<CListViewFunctionHanger>},
    {kNodeFnPower, &Make<CListViewFunctionPower>},
    {kNodeStatusInfo, &Make<CListViewFunctionTrxInfo>},
    {kNodeStatusFilter, &Make<CListViewFunctionTrxInfoFilterList>},
    // Address book
    {kNodeAddressBook, &Make<CListViewAddressBookSetting>},
    {kNodeIdList, &Make<CListViewAddressBookList>},
    // Message, presence, remote monitor
    {kNodeMessage, &Make<CListViewMsgSetting>},
    {kNodeMessageList, &Make<CListViewMsgList>},
    {kNodePresence, &Make<CListViewPresenceSetting>},
    {kNodePresenceList, &Make<CListViewPresenceList>},
    {kNodeRemoteMonitor, &Make<CListViewRemoteMonitor>},
    // Keys
    {kNodeOptionKeys, &Make<CListViewOptionKey>},
    {kNodeTenKey, &Make<CListViewTenKey>},
    // Tones, communication, display
    {kNodeRadioTones, &Make<CListViewToneRadio>},
    {kNodeKeyTones, &Make<CListViewToneKey>},
    {kNodeCommunication, &Make<CListViewCommunicationSetting>},
    {kNodeNoService, &Make<CListViewNoService>},
    {kNodeDisplay, &Make<CListViewDispView>},
    // External I/O
    {kNodeExtRxAction, &Make<CListViewExtIoRecvAction>},
    {kNodeExtIdTable, &Make<CListViewExtIoIdListTable>},
    {kNodeExtPorts, &Make<CListViewExtIoPortSetting>},
    {kNodeExtOptions, &Make<CListViewExtIoOption>},
    // Volume, security, maintenance
    {kNodeVolume, &Make<CListViewVolSetting>},
    {kNodePassword, &Make<CListViewSecurityPass>},
    {kNodeSettingMode, &Make<CListViewMaintenanceSetMode>},
    // Network
    {kNodeNetUnit, &Make<CListViewNetUnit>},
};

}  // namespace

// Returns a view of the static table itself, valid for the whole run, in the order the rows are
// written.
std::span<const ScreenRegistration> RegisteredScreens() {
    return kScreens;
}

std::unique_ptr<SettingScreen> CreateSettingScreen(int nodeId, CloneSoftDoc& doc, QWidget* parent) {
    // A linear search; if two rows share a node id, the first one wins.
    const auto* found =
        std::find_if(std::begin(kScreens), std::end(kScreens),
                     [nodeId](const ScreenRegistration& r) { return r.nodeId == nodeId; });
    // An unknown node id gives nullptr, and no screen is built.
    if (found == std::end(kScreens)) return nullptr;
    std::unique_ptr<CListViewBase> screen = found->create(doc, parent);
    // The screen is hidden before its header is set up and before OnInitialUpdate fills it from
    // the document, so the caller gets it ready but not shown.
    screen->hide();
    screen->InitHeader();
    screen->OnInitialUpdate();
    // Ownership passes to the caller; the CListViewBase pointer converts to its SettingScreen
    // base.
    return screen;
}

}  // namespace pelion
