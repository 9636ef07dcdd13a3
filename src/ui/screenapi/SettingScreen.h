#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace pelion {

class CloneSoftDoc;

// What the main window needs of a setting screen. Every screen is created once, hidden, and
// shown when its tree node is selected; screens observe the document themselves.
class SettingScreen {
  public:
    virtual ~SettingScreen() = default;

    virtual QWidget* Widget() = 0;
    // The tree selected the screen: it re-reads the document and selects its first editable
    // cell when nothing is selected.
    virtual void ShowScreen() = 0;
    // The help page of the selected row; empty for none (the help pane shows a blank page).
    virtual QString HelpUrl() const = 0;

    // Set by the main window; the screen calls it whenever its selected row changes.
    std::function<void(const QString& helpUrl)> onHelpChanged;
};

// Creates the screen of a tree node, or nothing for a node whose screen does not exist yet
// (the main window shows a stand-in there, made when the node is first shown).
using SettingScreenFactory =
    std::function<std::unique_ptr<SettingScreen>(int nodeId, CloneSoftDoc& doc, QWidget* parent)>;

}  // namespace pelion
