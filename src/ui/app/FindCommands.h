#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/app/ScreenCellIndex.h"

class QDialog;
class QLabel;
class QLineEdit;

namespace pelion {
class CloneSoftDoc;
}

namespace pelion::ui {

class CMainFrame;

// Selects the tree node of `nodeId`, makes (row, column) its screen's current cell, scrolls it
// into view and shows the cell's help page: where Find and Compare's "Go To" take the user.
// False when the node or the cell does not exist.
bool GoToScreenCell(CMainFrame& frame, int nodeId, int row, int column);
// The same for the cell that edits the configuration key `key`; false when no screen shows it.
bool GoToSettingKey(CMainFrame& frame, const CloneSoftDoc& doc, const QString& key);

// The screen cell index of the main window's own screens (made where a node was never shown).
std::vector<IndexedScreen> ScreenCellIndexOf(CMainFrame& frame, const CloneSoftDoc& doc);

// Whether `text` holds `pattern`, ignoring case and the difference between full-width and
// half-width forms (Ａ and A, ｱ and ア). An empty pattern matches nothing.
bool FindTextMatches(const QString& text, const QString& pattern);

// Edit > Find and Edit > Find Next. Find opens a small modeless box with the text to look for;
// Find Next (its button, Enter in it, or F3) goes to the next value cell, in tree order, whose
// label, configuration key or shown value holds the text: the cell after the one found last, so
// that the search walks on from there, back to the first after the last with a note in the
// status bar. A text that nothing holds is said so in the box and the status bar. Each search
// reads the screens afresh, so it finds the values the document holds now.
class FindCommands : public QObject {
    Q_OBJECT
  public:
    FindCommands(const CloneSoftDoc& doc, CMainFrame& frame);

    // Runs Find or Find Next; false for any other command.
    bool Run(uint32_t commandId);

    // Opens the Find box (made on first use) with its text selected.
    void ShowFindBox();
    // Goes to the next cell that holds `text`; false when none does.
    bool FindNext(const QString& text);
    // The box, once made (for the tests and the screenshots).
    QDialog* FindBox() const { return box_; }

  private:
    void CreateFindBox();
    void ShowNote(const QString& text);

    const CloneSoftDoc& doc_;
    CMainFrame& frame_;
    QDialog* box_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* note_ = nullptr;
    QString lastText_;
    // The cell found last: the search walks on after it.
    int lastNode_ = -1;
    int lastRow_ = -1;
    int lastColumn_ = -1;
};

}  // namespace pelion::ui
