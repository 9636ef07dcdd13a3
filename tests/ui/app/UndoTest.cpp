/*
 * Drives the main frame as a user would and checks its undo history: each kind of document change
 * is one step that undo and redo reverse and reapply, the modified flag follows the step last
 * saved, and New and Open empty the history. init builds a fresh temporary folder, document and
 * frame for every test, with dialogs in test mode so that SetNextFileName and SetNextAnswer answer
 * the frame's prompts. cleanup drops the frame before the document it was built on.
 */
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "UiTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/EditCommands.h"
#include "ui/dialog/Dialogs.h"
#include "ui/grid/KGridListCtrlCombo.h"
#include "ui/screenapi/NodeIds.h"
#include "ui/screenbase/CListViewBase.h"

using namespace pelion;
using namespace pelion::ui;
using test::Lang;

namespace {

// "key=value;key=value" as pairs.
QList<QPair<QString, QString>> Pairs(const QString& settings) {
    // Splits on ';' dropping empty parts, and each part at its first '=' only, so "a=1;b=" gives
    // (a,1),(b,"") and an empty string gives no pairs.
    QList<QPair<QString, QString>> pairs;
    for (const QString& pair : settings.split(u';', Qt::SkipEmptyParts)) {
        pairs.append({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
    }
    return pairs;
}

QString Stored(const CloneSoftDoc& doc, const QString& key) {
    const std::u16string* value = doc.FindValueByKey(key.toStdU16String());
    // A missing key yields a marker text instead of a null read, so a wrong key shows up in the
    // QCOMPARE output.
    return value ? QString::fromStdU16String(*value) : QStringLiteral("<no such key>");
}

// The stored values of the keys of `settings`, in the same form.
QString StoredOf(const CloneSoftDoc& doc, const QString& settings) {
    // Keys come back in the order of `settings`, so the result compares directly with the expected
    // string; "" gives "", as in the Read Only row.
    QStringList pairs;
    for (const auto& [key, value] : Pairs(settings))
        pairs.append(key + u'=' + Stored(doc, key));
    return pairs.join(u';');
}

// A change of the document as the user makes it.
enum class Change { CommitWithSideEffects, PasteOfRows, IdListImport, ReadOnlyToggle };

}  // namespace

// Registers Change so that it can be a column of a QTest data table.
Q_DECLARE_METATYPE(Change)

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyChangeIsOneStep_data();
    void everyChangeIsOneStep();
    void modifiedFlagFollowsTheSavedStep();
    void changedOutsideTheHistoryStaysChanged();
    void replacingTheDocumentClearsTheHistory_data();
    void replacingTheDocumentClearsTheHistory();

  private:
    // Null if the widget for `nodeId` is not a CListViewBase; callers use the pointer unchecked.
    CListViewBase* Screen(int nodeId) const {
        return dynamic_cast<CListViewBase*>(frame_->ScreenWidget(nodeId));
    }
    // A change made outside any screen, bracketed as the screens bracket theirs.
    void Edit(const QString& key, const QString& value) {
        // The scope lasts for the whole edit, so the change is recorded as a screen's edit would
        // be; SetValueByKey must report 1.
        const DocumentEditScope edit(*doc_);
        QCOMPARE(doc_->SetValueByKey(key.toStdU16String(), value.toStdU16String()), 1);
    }
    const QUndoStack& Stack() const { return frame_->Edits().History().Stack(); }

    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<CloneSoftDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

void UndoTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    const QString file = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    // Loaded once for all tests: the texts that Lang() compares with come from this file.
    QCOMPARE(LoadLangFile(std::filesystem::path(file.toStdU16String())), 0);
}

void UndoTest::init() {
    SetDialogsForTesting(true);
    temp_ = std::make_unique<QTemporaryDir>();
    doc_ = std::make_unique<CloneSoftDoc>();
    // The frame is built on *doc_, which is why cleanup destroys frame_ first.
    frame_ = std::make_unique<CMainFrame>(*doc_, &CreateSettingScreen);
}

void UndoTest::cleanup() {
    frame_.reset();
    doc_.reset();
    SetDialogsForTesting(false);
}

void UndoTest::everyChangeIsOneStep_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("settings");  // applied before the change, outside the history
    QTest::addColumn<QString>("after");     // what the change stores
    QTest::addColumn<bool>("readOnlyAfter");
    // A cell of the screen that shows the undone value again (node 0: none).
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shownAfterUndo");

    // "All" at the top of the ID list also switches its display on: both come back.
    QTest::newRow("commit with side effects")
        << Change::CommitWithSideEffects << "sel_01=on;id_list_top_01=5;all_call_disp_01=off"
        << "id_list_top_01=0;all_call_disp_01=on" << true << kNodeAddressBook << 3 << 1
        << Lang(2502);
    // Selecting row 2 and pasting two tab-separated rows fills entries 01 and 02; the ids 12 and 3
    // are stored padded as 00012 and 00003.
    QTest::newRow("paste of rows") << Change::PasteOfRows << ""
                                   << "id_type_01_01=indi;id_01_01=00012;name_01_01=Alpha;"
                                      "id_type_01_02=group;id_01_02=00003;name_01_02=Beta"
                                   << true << kNodeIdList << 3 << 3 << QString();
    // The import frees every entry its file does not name.
    QTest::newRow("ID-list import")
        << Change::IdListImport << "id_type_01_03=group;id_01_03=7;name_01_03=Old"
        << "id_type_01_01=indi;id_01_01=00012;name_01_01=Alpha;id_type_01_03=;id_01_03=00001;"
           "name_01_03=00001"
        << true << kNodeIdList << 4 << 3 << "Old";
    // No keys are checked; only the flag changes, from read-only to writable, and back on undo.
    QTest::newRow("Read Only toggle") << Change::ReadOnlyToggle << ""
                                      << "" << false << 0 << 0 << 0 << QString();
}

void UndoTest::everyChangeIsOneStep() {
    QFETCH(Change, change);
    QFETCH(QString, settings);
    QFETCH(QString, after);
    QFETCH(bool, readOnlyAfter);
    QFETCH(int, node);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shownAfterUndo);

    // Applied straight to the document, outside any edit scope, so they form no undo step and the
    // history holds only the change itself.
    for (const auto& [key, value] : Pairs(settings))
        QCOMPARE(doc_->SetValueByKey(key.toStdU16String(), value.toStdU16String()), 1);
    // The same keys as `after`, read before the change: what undo must restore.
    const QString before = StoredOf(*doc_, after);
    // The screen is shown first so that its cells can be edited and read back after undo.
    if (node != 0) Screen(node)->ShowScreen();

    switch (change) {
        case Change::CommitWithSideEffects: {
            // "All" chosen in the drop-down of the top entry.
            CListViewBase* screen = Screen(kNodeAddressBook);
            screen->BeginCellEdit(2, 1);
            auto* combo = qobject_cast<KGridListCtrlCombo*>(screen->Editor());
            QVERIFY(combo != nullptr);
            combo->setCurrentIndex(combo->findText(Lang(2531)));
            combo->EndEdit();
            // Delivers the events the commit posted, then deferred deletions, so the edit has
            // finished before the document is checked.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        case Change::PasteOfRows:
            Screen(kNodeIdList)->SelectRow(2);
            QVERIFY(Screen(kNodeIdList)
                        ->PasteRowsText(Lang(2535) + "\t12\tAlpha\r\n" + Lang(2533) + "\t3\tBeta"));
            break;
        case Change::IdListImport: {
            const QString path = temp_->filePath(QStringLiteral("ids.csv"));
            // One CSV line naming entry 1 with type indi, id 12 and name Alpha; entry 3, which the
            // file does not name, is freed.
            test::WriteAll(path, "1,indi,12,Alpha\r\n");
            SetNextFileName(path);
            frame_->RunCommand(cmd::kIdListImport);
            break;
        }
        case Change::ReadOnlyToggle:
            frame_->RunCommand(cmd::kReadOnlyNetwork);
            break;
    }
    QCOMPARE(StoredOf(*doc_, after), after);
    QCOMPARE(doc_->networkReadOnly, readOnlyAfter);
    QCOMPARE(Stack().count(), 1);

    // Undo puts back every checked value and leaves the document read-only, as it is at the start
    // of every row.
    frame_->RunCommand(cmd::kEditUndo);
    QCOMPARE(StoredOf(*doc_, after), before);
    QCOMPARE(doc_->networkReadOnly, true);
    // The screen must redraw the undone value, for example "Old" again at row 4, column 3 once the
    // import is undone.
    if (node != 0) QCOMPARE(Screen(node)->GetCellText(row, column), shownAfterUndo);

    frame_->RunCommand(cmd::kEditRedo);
    QCOMPARE(StoredOf(*doc_, after), after);
    QCOMPARE(doc_->networkReadOnly, readOnlyAfter);
    QCOMPARE(Stack().count(), 1);
}

void UndoTest::modifiedFlagFollowsTheSavedStep() {
    Edit(QStringLiteral("name_01_01"), QStringLiteral("Alpha"));
    // Saving marks the one step so far as the saved state.
    SetNextFileName(temp_->filePath(QStringLiteral("saved.ini")));
    frame_->RunCommand(cmd::kFileSaveAs);
    QVERIFY(!doc_->IsModified());
    Edit(QStringLiteral("name_01_01"), QStringLiteral("Beta"));
    QVERIFY(doc_->IsModified());

    // Each command, then the flag and whether Undo and Redo are offered.
    struct Step {
        uint32_t command;
        bool modified;
        bool undo;
        bool redo;
    };
    // The history holds two steps with the save after the first: undo returns to it (unmodified),
    // undo again passes it (modified, nothing left to undo), then redo twice comes back to it and
    // past it.
    const Step steps[] = {
        {cmd::kEditUndo, false, true, true},  // back at the saved step
        {cmd::kEditUndo, true, false, true},  // before it
        {cmd::kEditRedo, false, true, true},  // the saved step again
        {cmd::kEditRedo, true, true, false},  // after it
        {cmd::kEditRedo, true, true, false},  // nothing left to redo
    };
    for (const Step& step : steps) {
        frame_->RunCommand(step.command);
        QCOMPARE(doc_->IsModified(), step.modified);
        QCOMPARE(frame_->Command(cmd::kEditUndo)->isEnabled(), step.undo);
        QCOMPARE(frame_->Command(cmd::kEditRedo)->isEnabled(), step.redo);
    }
}

void UndoTest::changedOutsideTheHistoryStaysChanged() {
    // As a backup opened as an unsaved document is marked.
    doc_->SetModifiedFlag(true);
    Edit(QStringLiteral("name_01_01"), QStringLiteral("Alpha"));
    // Undo returns to the start of the history, which was never a saved state, so the flag set
    // before it must survive; the key is back at its default 00001.
    frame_->RunCommand(cmd::kEditUndo);
    QCOMPARE(Stored(*doc_, QStringLiteral("name_01_01")), QStringLiteral("00001"));
    QVERIFY(doc_->IsModified());
}

void UndoTest::replacingTheDocumentClearsTheHistory_data() {
    QTest::addColumn<uint32_t>("command");
    QTest::newRow("new") << cmd::kFileNew;
    QTest::newRow("open") << cmd::kFileOpen;
}

void UndoTest::replacingTheDocumentClearsTheHistory() {
    QFETCH(uint32_t, command);
    // Saving first gives the document a file to reopen and a clean state; the edit then makes it
    // modified.
    const QString path = temp_->filePath(QStringLiteral("other.ini"));
    SetNextFileName(path);
    frame_->RunCommand(cmd::kFileSaveAs);
    Edit(QStringLiteral("name_01_01"), QStringLiteral("Alpha"));
    QVERIFY(Stack().canUndo());

    SetNextAnswer(MessageAnswer::No);  // the changes are not saved
    SetNextFileName(path);
    frame_->RunCommand(command);
    // Whichever command ran, the new document starts with an empty history, unmodified and with
    // Undo disabled.
    QCOMPARE(Stack().count(), 0);
    QVERIFY(!doc_->IsModified());
    QVERIFY(!frame_->Command(cmd::kEditUndo)->isEnabled());
}

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
