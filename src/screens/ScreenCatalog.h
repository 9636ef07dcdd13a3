#pragma once

#include <memory>
#include <span>

#include "ui/screenapi/NodeIds.h"
#include "ui/screenapi/SettingScreen.h"

class QWidget;

namespace pelion {

class CListViewBase;
class CloneSoftDoc;

// One row of the screen registry: a tree node and the screen class that serves it. Everything
// else about the screen (rows, lists, profile index) is in the class's ScreenLayout.
struct ScreenRegistration {
    int nodeId;
    std::unique_ptr<CListViewBase> (*create)(CloneSoftDoc& doc, QWidget* parent);
};

// Every registered screen, one row per node id.
std::span<const ScreenRegistration> RegisteredScreens();

// The screen of a tree node, set up as the main window would (header, initial refresh from the
// document), hidden; nullptr for a node without a registered screen. A SettingScreenFactory.
std::unique_ptr<SettingScreen> CreateSettingScreen(int nodeId, CloneSoftDoc& doc, QWidget* parent);

}  // namespace pelion
