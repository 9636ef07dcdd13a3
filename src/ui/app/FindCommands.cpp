/*
 * Finds text in the cells of the setting screens and moves the view to a cell. ScreenCellIndexOf
 * lists each screen's cells with their label, key, value and place, and GoToScreenCell selects the
 * screen's tree node and shows one cell. FindNext walks that index in screen, row and column
 * order. It resumes after the last hit kept in lastNode_, lastRow_ and lastColumn_, and wraps
 * around to the first hit. The modeless find box is built on first use and shares lastText_ with
 * Find Next.
 */
#include "ui/app/FindCommands.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

#include "lang/LangText.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/lang/LangQString.h"
#include "ui/lang/LangStatusBar.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgFindTitle = 5360;
constexpr uint32_t kMsgFindWhat = 5361;
constexpr uint32_t kMsgFindNext = 5362;
constexpr uint32_t kMsgClose = 5363;
constexpr uint32_t kMsgNotFound = 5364;    // the text looked for
constexpr uint32_t kMsgWrapped = 5365;     // the search went past the last cell
constexpr uint32_t kMsgFoundPlace = 5366;  // hit number, hits, where

// How long the status bar shows a note of the search.
constexpr int kNoteMilliseconds = 10000;

// The form two texts are compared in: without case, full-width and half-width forms alike.
QString Folded(const QString& text) {
    // NFKC turns full-width letters into their plain forms before case folding, so "ＡＢ" and "ab"
    // compare equal.
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

// Returns the first item with that node ID, or nullptr when there is none.
QTreeWidgetItem* TreeItemOf(CLeftView& tree, int nodeId) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (CLeftView::NodeId(*it) == nodeId) return *it;
    }
    return nullptr;
}

SettingScreen* SettingScreenOf(const CMainFrame& frame, int nodeId) {
    // Yields nullptr when the node's widget is not a SettingScreen.
    return dynamic_cast<SettingScreen*>(frame.ScreenWidget(nodeId));
}

// One cell that holds the text looked for, with its place in the walk.
struct Hit {
    size_t screen;
    int row;
    int column;
    auto Place() const { return std::tie(screen, row, column); }
};

}  // namespace

std::vector<IndexedScreen> ScreenCellIndexOf(CMainFrame& frame, const CloneSoftDoc& doc) {
    return BuildScreenCellIndex(doc,
                                [&frame](int nodeId) { return SettingScreenOf(frame, nodeId); });
}

bool GoToScreenCell(CMainFrame& frame, int nodeId, int row, int column) {
    QTreeWidgetItem* item = TreeItemOf(*frame.Tree(), nodeId);
    SettingScreen* screen = SettingScreenOf(frame, nodeId);
    // Fails before changing the tree selection when either the node or its screen is missing.
    if (item == nullptr || screen == nullptr) return false;
    // Selecting the node shows its screen (refreshed from the document).
    frame.Tree()->setCurrentItem(item);
    frame.Tree()->scrollToItem(item);
    // When the screen cannot show the cell, the node stays selected and the help page is left
    // unchanged.
    if (!screen->ShowCell(row, column)) return false;
    frame.ShowHelpPage(screen->HelpUrl());
    return true;
}

bool GoToSettingKey(CMainFrame& frame, const CloneSoftDoc& doc, const QString& key) {
    // An empty key matches no cell.
    if (key.isEmpty()) return false;
    for (const IndexedScreen& screen : ScreenCellIndexOf(frame, doc)) {
        for (const ScreenCellInfo& cell : screen.cells) {
            // Goes to the first cell with that key, in index order.
            if (cell.key == key) return GoToScreenCell(frame, screen.nodeId, cell.row, cell.column);
        }
    }
    return false;
}

bool FindTextMatches(const QString& text, const QString& pattern) {
    // An empty pattern matches nothing; otherwise this is a substring test on the folded forms.
    return !pattern.isEmpty() && Folded(text).contains(Folded(pattern));
}

FindCommands::FindCommands(const CloneSoftDoc& doc, CMainFrame& frame)
    : QObject(&frame), doc_(doc), frame_(frame) {}

bool FindCommands::Run(uint32_t commandId) {
    if (commandId == cmd::kEditFind) {
        ShowFindBox();
        return true;
    }
    if (commandId != cmd::kEditFindNext) return false;
    // Nothing looked for yet: F3 asks what to look for.
    if (lastText_.isEmpty()) {
        ShowFindBox();
    } else {
        FindNext(lastText_);
    }
    return true;
}

void FindCommands::CreateFindBox() {
    // Built once and parented to the frame, so it lives until the frame goes; box_ stays nullptr
    // until then.
    box_ = new QDialog(&frame_);
    box_->setObjectName(QStringLiteral("findBox"));
    box_->setWindowTitle(Lang(kMsgFindTitle));
    box_->setModal(false);
    auto* label = new QLabel(Lang(kMsgFindWhat), box_);
    edit_ = new QLineEdit(box_);
    edit_->setObjectName(QStringLiteral("findText"));
    label->setBuddy(edit_);
    auto* next = new QPushButton(Lang(kMsgFindNext), box_);
    next->setObjectName(QStringLiteral("findNext"));
    next->setDefault(true);
    auto* close = new QPushButton(Lang(kMsgClose), box_);
    close->setObjectName(QStringLiteral("findClose"));
    note_ = new QLabel(box_);
    note_->setObjectName(QStringLiteral("findNote"));
    note_->setWordWrap(true);
    note_->setMinimumWidth(360);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit_, 1);
    row->addWidget(next);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(box_);
    layout->addLayout(row);
    layout->addWidget(note_);
    // Enter presses the default button; Escape closes the box as any dialog's.
    connect(next, &QPushButton::clicked, this, [this] { FindNext(edit_->text()); });
    connect(close, &QPushButton::clicked, box_, &QDialog::reject);
}

void FindCommands::ShowFindBox() {
    if (box_ == nullptr) CreateFindBox();
    // Text the user left in the edit is kept; lastText_ only fills an empty edit.
    if (edit_->text().isEmpty()) edit_->setText(lastText_);
    edit_->selectAll();
    box_->show();
    box_->raise();
    box_->activateWindow();
    edit_->setFocus();
}

void FindCommands::ShowNote(const QString& text) {
    if (note_ != nullptr) note_->setText(text);
    frame_.StatusPanes()->showMessage(text, kNoteMilliseconds);
}

bool FindCommands::FindNext(const QString& text) {
    if (text.isEmpty()) return false;
    if (text != lastText_) {
        // A new text is looked for from the start.
        lastText_ = text;
        // Setting lastNode_ to -1 keeps `last` empty unless some screen's node ID is -1, so the
        // search starts at the first hit.
        lastNode_ = -1;
    }
    // The index is rebuilt on every search, so cell values edited since the last search are
    // matched as they are now.
    const std::vector<IndexedScreen> index = ScreenCellIndexOf(frame_, doc_);
    std::vector<Hit> hits;
    std::optional<Hit> last;
    for (size_t s = 0; s < index.size(); ++s) {
        // Maps the last hit to its screen's position in this index; when that node is no longer
        // indexed, `last` stays empty and the search starts over.
        if (index[s].nodeId == lastNode_) last = Hit{s, lastRow_, lastColumn_};
        for (const ScreenCellInfo& cell : index[s].cells) {
            // A cell counts once, whether its label, key or value holds the text.
            if (FindTextMatches(cell.label, text) || FindTextMatches(cell.key, text) ||
                FindTextMatches(cell.value, text)) {
                hits.push_back({s, cell.row, cell.column});
            }
        }
    }
    if (hits.empty()) {
        ShowNote(QString::fromStdU16String(FormatLangText(kMsgNotFound, text.toStdU16String())));
        return false;
    }
    size_t next = 0;
    if (last) {
        // Skips hits at or before the last one. For example, with last (1,3,2) and hits (0,5,1),
        // (1,3,2), (2,0,0), `next` ends at 2.
        while (next < hits.size() && hits[next].Place() <= last->Place())
            ++next;
    }
    // When no hit lies after the last one, the search wraps to the first hit and the note says so.
    const bool wrapped = next == hits.size();
    if (wrapped) next = 0;
    const Hit& hit = hits[next];
    const IndexedScreen& screen = index[hit.screen];
    lastNode_ = screen.nodeId;
    lastRow_ = hit.row;
    lastColumn_ = hit.column;
    // The new position is kept even if the cell could not be shown.
    GoToScreenCell(frame_, screen.nodeId, hit.row, hit.column);

    QStringList place = screen.folders;
    place << screen.title;
    for (const ScreenCellInfo& cell : screen.cells) {
        // Appends the label of every cell at the hit's row and column.
        if (cell.row == hit.row && cell.column == hit.column) place << cell.label;
    }
    // The hit number counts from 1; the second of five hits, for example, passes 2 and 5 together
    // with "folders > title > label".
    QString note = QString::fromStdU16String(FormatLangText(
        kMsgFoundPlace, static_cast<unsigned>(next + 1), static_cast<unsigned>(hits.size()),
        place.join(QStringLiteral(" > ")).toStdU16String()));
    if (wrapped) note = Lang(kMsgWrapped) + u' ' + note;
    ShowNote(note);
    return true;
}

}  // namespace pelion::ui
