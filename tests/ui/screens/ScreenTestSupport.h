#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "document/CloneSoftDoc.h"
#include "screens/ScreenCatalog.h"
#include "support/TestLanguage.h"
#include "ui/dialog/Dialogs.h"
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

// --- The document ---

// Key=value settings applied to the document before a case; "key=value;key=value". Each one
// must be taken.
inline void ApplySettings(CloneSoftDoc& doc, const QString& settings) {
    for (const QString& pair : settings.split(u';', Qt::SkipEmptyParts)) {
        const auto parts = pair.split(u'=');
        QCOMPARE(doc.SetValueByKey(parts.at(0).toStdU16String(), parts.value(1).toStdU16String()),
                 1);
    }
}

// The stored text of setting `key`; "<no such key>" for a key the document lacks.
inline QString Stored(const CloneSoftDoc& doc, const QString& key) {
    const std::u16string* value = doc.FindValueByKey(key.toStdU16String());
    return value ? QString::fromStdU16String(*value) : QStringLiteral("<no such key>");
}

// The numbers first, first + step, … up to last, as texts.
inline QStringList Numbers(int first, int last, int step = 1) {
    QStringList numbers;
    for (int n = first; n <= last; n += step)
        numbers.append(QString::number(n));
    return numbers;
}

// --- Screens and their editors ---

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

// Lets a test ask for the font the grid draws a cell with.
template <typename Screen>
class FontProbe : public Screen {
  public:
    using Screen::GetCellFontIndex;
    using Screen::Screen;
};

// The editor the screen opens on cell (row, col), as the grid opens it; nullptr when it opens
// none.
inline QWidget* OpenEditor(CListViewBase& screen, int row, int col = 1) {
    screen.BeginCellEdit(row, col);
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

// Whether cell (row, col) opens an editor; one that opens is ended again unchanged.
inline bool OpensEditor(CListViewBase& screen, int row, int col = 1) {
    QWidget* editor = OpenEditor(screen, row, col);
    if (editor) CancelEditor(editor);
    return editor != nullptr;
}

// Edits cell (row, col) as the user does: opens its editor, chooses or types `text` and ends the
// edit. An editor the screen opens again for a refused value is given up with Escape. Returns
// false when the cell opened no editor or a list does not offer `text`.
inline bool CommitThroughEditor(CListViewBase& screen, int row, const QString& text, int col = 1) {
    QWidget* editor = OpenEditor(screen, row, col);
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
    if (QWidget* reopened = screen.Editor()) {
        QTest::keyClick(reopened, Qt::Key_Escape);
        SettleEditors();
    }
    return true;
}

// Cell (row, col) opens a list of `choices` with the one the cell shows selected; the list is
// closed again unchanged.
inline void CompareListChoices(CListViewBase& screen, int row, const QStringList& choices,
                               int col = 1) {
    auto* combo = qobject_cast<ui::KGridListCtrlCombo*>(OpenEditor(screen, row, col));
    QVERIFY(combo != nullptr);
    QCOMPARE(ComboChoices(combo), choices);
    // The choice that matches the cell is the one selected.
    QCOMPARE(combo->currentText(), screen.GetCellText(row, col));
    CancelEditor(combo);
}

// Cell (row, col) opens a writable ASCII edit on the text it shows, which takes at most
// `maxChars` of the characters `allowed` and has no byte limit; the edit is closed again
// unchanged.
inline void CompareEditRules(CListViewBase& screen, int row, const QString& allowed, int maxChars,
                             int col = 1) {
    auto* edit = qobject_cast<ui::KGridListCtrlEdit*>(OpenEditor(screen, row, col));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->m_strAllowedChars, allowed);
    QCOMPARE(edit->m_nMaxChars, maxChars);
    QCOMPARE(edit->m_nMaxWideBytes, 0);
    QVERIFY(edit->m_bAsciiOnly);
    QVERIFY(!edit->isReadOnly());
    QCOMPARE(edit->text(), screen.GetCellText(row, col));
    CancelEditor(edit);
}

// --- Message boxes ---

// No message box was shown when `message` is empty; otherwise just one, with `message`, `icon`
// and an OK button.
inline void CompareShownMessage(const QString& message,
                                ui::MessageIcon icon = ui::MessageIcon::Error) {
    const auto& shown = ui::ShownMessages();
    if (message.isEmpty()) {
        QVERIFY(shown.empty());
        return;
    }
    QCOMPARE(shown.size(), size_t{1});
    QCOMPARE(shown.front().text, message);
    QCOMPARE(shown.front().icon, icon);
    QCOMPARE(shown.front().buttons, ui::MessageButtons::Ok);
}

// What a commit left: with `message` empty, no message box and a modified document; otherwise
// the one box of CompareShownMessage and the document as it was.
inline void CompareCommitOutcome(const CloneSoftDoc& doc, const QString& message,
                                 ui::MessageIcon icon = ui::MessageIcon::Error) {
    CompareShownMessage(message, icon);
    QCOMPARE(doc.IsModified(), message.isEmpty());
}

// --- The fixture ---

// What the screen test classes share: the language table, a fresh document for each case and
// the screens opened on it. A test class is a QObject and a ScreenFixture, and calls SetUpSuite
// from initTestCase and SetUpCase from init.
class ScreenFixture {
  protected:
    // Loads `texts` into the language table, in order, and has message boxes recorded instead
    // of shown.
    void SetUpSuite(std::initializer_list<std::u16string_view> texts) {
        for (const std::u16string_view text : texts)
            QVERIFY(language_.Load(text) == 0);
        ui::SetDialogsForTesting(true);
    }

    // A fresh document with no message box shown yet. The screen the previous case kept
    // observes the old document: it goes first.
    void SetUpCase() {
        owner_.reset();
        doc_ = std::make_unique<CloneSoftDoc>();
        ui::ClearShownMessages();
    }

    // The screen of `nodeId` on the document (see OpenScreen), owned by the caller.
    std::unique_ptr<SettingScreen> Open(int nodeId, CListViewBase*& screen) {
        return OpenScreen(nodeId, *doc_, screen);
    }

    // The grid of the screen of `nodeId` on the document, kept until the next case.
    CListViewBase* Open(int nodeId) {
        CListViewBase* screen = nullptr;
        owner_ = OpenScreen(nodeId, *doc_, screen);
        return screen;
    }

    TestLanguage language_;
    std::unique_ptr<CloneSoftDoc> doc_;
    // After doc_, so that it goes first at the end too.
    std::unique_ptr<SettingScreen> owner_;
};

}  // namespace pelion::test
