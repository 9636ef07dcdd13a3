#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace pelion {

class CloneSoftDoc;

// One value cell of a setting screen as the screen shows it right now: what searching and the
// printed report look at.
struct ScreenCellInfo {
    int row = -1;
    int column = -1;
    // The row's label; on list screens the column caption and the entry number ("Name 001") or
    // the row label ("Individual call / Horn"). rowLabel and caption are its two parts.
    QString label;
    QString rowLabel;
    QString caption;
    // The title of the nearest section row above the cell's row; empty for none.
    QString section;
    // The text the cell shows: empty when the cell is unavailable.
    QString value;
    // The configuration key of the setting element the cell edits ("tac_01", "name_01_003"),
    // following the cell's current meaning (a number in place of an ID); empty for none.
    QString key;
    bool listCell = false;   // a cell of the list block of a list screen (rowLabel: its number)
    bool isDefault = false;  // the stored value is the setting's default
    bool available = true;   // false: greyed and not editable (an unavailable cell is empty)
};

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

    // Every value cell, row by row and column by column, after a refresh from the document (so
    // that values and availability are current even for a screen not shown since a change).
    virtual std::vector<ScreenCellInfo> ValueCells() { return {}; }
    // Makes (row, column) the selected row and current column and scrolls it into view; false
    // when the screen has no such cell.
    virtual bool ShowCell(int /*row*/, int /*column*/) { return false; }

    // Rows of a list screen as tab-separated text on the clipboard (Edit > Copy Rows, Paste
    // Rows). HasRows: the screen has rows to copy and fill; the others return false when it has
    // none (or nothing was pasted).
    virtual bool HasRows() const { return false; }
    virtual bool CopyRows() { return false; }
    virtual bool PasteRows() { return false; }

    // Set by the main window; the screen calls it whenever its selected row changes.
    std::function<void(const QString& helpUrl)> onHelpChanged;
};

// Creates the screen of a tree node, or nothing for a node whose screen does not exist yet
// (the main window shows a stand-in there, made when the node is first shown).
using SettingScreenFactory =
    std::function<std::unique_ptr<SettingScreen>(int nodeId, CloneSoftDoc& doc, QWidget* parent)>;

}  // namespace pelion
