#pragma once

// The node ids of the navigation tree, each named once: the tree table places them and the
// screen registry gives them their screens. Ids 1004, 1005 and 1007 are not used.
namespace pelion {

inline constexpr int kNodeRoot = 1000;    // the title view
inline constexpr int kNodeFolder = 1001;  // every folder shares the folder screen
inline constexpr int kNodeInfo = 1002;
inline constexpr int kNodeNetUnit = 1003;

// Transmit
inline constexpr int kNodeTxCallee = 1006;
inline constexpr int kNodeTxTac = 1008;
inline constexpr int kNodeTxOp = 1009;
inline constexpr int kNodeTxStartTone = 1010;
inline constexpr int kNodeTxPriority = 1011;
inline constexpr int kNodeTxMic = 1012;

// Receive
inline constexpr int kNodeRxNotify = 1013;
inline constexpr int kNodeRxNotifyTone = 1014;
inline constexpr int kNodeRxEndTone = 1015;
inline constexpr int kNodeRxTalkBack = 1016;
inline constexpr int kNodeRxMessageTone = 1017;
inline constexpr int kNodeRxSettings = 1018;

// Functions
inline constexpr int kNodeFnEmergency = 1019;
inline constexpr int kNodeFnBluetooth = 1020;
inline constexpr int kNodeFnHanger = 1021;
inline constexpr int kNodeFnPower = 1022;
inline constexpr int kNodeStatusInfo = 1023;
inline constexpr int kNodeStatusFilter = 1024;

// Address book, messages, presence, remote monitor
inline constexpr int kNodeAddressBook = 1025;
inline constexpr int kNodeIdList = 1026;
inline constexpr int kNodeMessage = 1027;
inline constexpr int kNodeMessageList = 1028;
inline constexpr int kNodePresence = 1029;
inline constexpr int kNodePresenceList = 1030;
inline constexpr int kNodeRemoteMonitor = 1031;

// Keys, tones, communication, display
inline constexpr int kNodeOptionKeys = 1032;
inline constexpr int kNodeTenKey = 1033;
inline constexpr int kNodeRadioTones = 1034;
inline constexpr int kNodeKeyTones = 1035;
inline constexpr int kNodeCommunication = 1036;
inline constexpr int kNodeNoService = 1037;
inline constexpr int kNodeDisplay = 1038;

// External I/O, volume, security, maintenance
inline constexpr int kNodeExtRxAction = 1039;
inline constexpr int kNodeExtIdTable = 1040;
inline constexpr int kNodeExtPorts = 1041;
inline constexpr int kNodeExtOptions = 1042;
inline constexpr int kNodeVolume = 1043;
inline constexpr int kNodePassword = 1044;
inline constexpr int kNodeSettingMode = 1045;

}  // namespace pelion
