#pragma once

#include <memory>

#include "ui/screenapi/SettingScreen.h"

class QWidget;

namespace pelion {

class CloneSoftDoc;

// Tree node ids of the screens built so far.
inline constexpr int kNodeFolder = 1001;
inline constexpr int kNodeInfo = 1002;
inline constexpr int kNodeNetUnit = 1003;
inline constexpr int kNodeTxCallee = 1006;
inline constexpr int kNodeTxTac = 1008;
inline constexpr int kNodeTxOp = 1009;
inline constexpr int kNodeTxStartTone = 1010;
inline constexpr int kNodeTxPriority = 1011;
inline constexpr int kNodeTxMic = 1012;

// The screen of a tree node, set up as the main window would (profile index, header, initial
// refresh from the document), hidden; nullptr for a node whose screen does not exist yet.
// A SettingScreenFactory.
std::unique_ptr<SettingScreen> CreateSettingScreen(int nodeId, CloneSoftDoc& doc, QWidget* parent);

}  // namespace pelion
