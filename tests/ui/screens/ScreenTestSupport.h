#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string_view>

#include "screens/ScreenCatalog.h"
#include "support/TestLanguage.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/grid/KGridListCtrlEdit.h"
#include "ui/screenbase/CListViewBase.h"

namespace pelion::test {

// The texts the screen tests compare with: every choice text, the ID-list entry prefix and the
// rejection messages, worded so that their arguments show.
inline constexpr std::u16string_view kScreenTexts =
    u"2502\tOff\n2503\tOn\n"
    u"2511\tTone 1\n2512\tTone 2\n2513\tTone 3\n2514\tTone 4\n2515\tTone 5\n2516\tTone 6\n"
    u"2517\tTone 7\n2518\tTone 8\n"
    u"2531\tAll\n2533\tGroup\n2535\tIndividual\n2573\tBluetooth\n"
    u"9862\tFront mic\n9863\tExt port\n9864\tBT mic\n"
    u"2584\tNo.%03u: \n"
    u"3070\tID from %u to %u\n3390\tBad attack\n3391\tBad release\n3392\tBad delay\n"
    u"4020\tBad IP\n4021\tBad mask\n4022\tBad gateway\n4023\tBad DNS\n";

// The screen of `nodeId` as the main window gets it, shown; `screen` is its grid (nullptr when
// the node has no screen yet).
inline std::unique_ptr<SettingScreen> OpenScreen(int nodeId, CloneSoftDoc& doc,
                                                 CListViewBase*& screen) {
    auto made = CreateSettingScreen(nodeId, doc, nullptr);
    screen = made ? dynamic_cast<CListViewBase*>(made->Widget()) : nullptr;
    if (screen) {
        screen->resize(720, 400);
        screen->show();
        screen->ShowScreen();
    }
    return made;
}

// The editor the screen opens on a value cell, as the grid opens it; nullptr when it opens none.
inline QWidget* OpenEditor(CListViewBase& screen, int row) {
    screen.BeginCellEdit(row, 1);
    return screen.Editor();
}

// Lets an editor's queued close run and deletes the closed editor.
inline void SettleEditors() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList ComboChoices(QWidget* editor) {
    QStringList choices;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        for (int i = 0; i < combo->count(); ++i)
            choices.append(combo->itemText(i));
    }
    return choices;
}

// Ends an open editor with its text unchanged.
inline void CancelEditor(QWidget* editor) {
    if (auto* combo = qobject_cast<ui::KGridListCtrlCombo*>(editor)) combo->EndEdit();
    if (auto* edit = qobject_cast<ui::KGridListCtrlEdit*>(editor)) edit->EndEdit();
    SettleEditors();
}

// Edits a value cell as the user does: opens its editor, chooses or types `text` and ends the
// edit. Returns false when the cell opened no editor or a list does not offer `text`.
inline bool CommitThroughEditor(CListViewBase& screen, int row, const QString& text) {
    QWidget* editor = OpenEditor(screen, row);
    if (auto* combo = qobject_cast<ui::KGridListCtrlCombo*>(editor)) {
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            CancelEditor(combo);
            return false;
        }
        combo->setCurrentIndex(index);
        combo->EndEdit();
    } else if (auto* edit = qobject_cast<ui::KGridListCtrlEdit*>(editor)) {
        edit->setText(text);
        edit->EndEdit();
    } else {
        return false;
    }
    SettleEditors();
    return true;
}

}  // namespace pelion::test
