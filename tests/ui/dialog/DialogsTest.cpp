// The dialog seam in test mode: RunDialog never blocks, answers from the handler or the queue,
// and records every dialog it runs.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "ui/dialog/Dialogs.h"

using namespace pelion::ui;

namespace {

// A dialog as the program makes them: named, so that tests can tell which one ran.
class NamedDialog : public QDialog {
  public:
    // The object name is what ShownDialogs records for this dialog.
    explicit NamedDialog(const QString& name) { setObjectName(name); }
};

// Differs from QDialog::Accepted (1), QDialog::Rejected (0) and the queued 5, so a result shows
// which source answered.
constexpr int kHandlerAnswer = 7;

}  // namespace

// Each test switches test mode on afresh at its start and off at its end, so no handler, queued
// result or record leaks from one test into the next.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetDialogsForTesting(true); }
    void cleanup() { SetDialogsForTesting(false); }

    void runDialogAnswers_data();
    void runDialogAnswers();
    void handlerSeesTheDialog();
    void testModeStartsAfresh();
    void selfEndingDialogRunsForReal_data();
    void selfEndingDialogRunsForReal();
    void filterFromLanguageFile_data();
    void filterFromLanguageFile();
    void fileDialogsRecordTheirFilter();
};

void DialogsTest::runDialogAnswers_data() {
    QTest::addColumn<QList<int>>("queued");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<QList<int>>("expected");  // the results of three dialogs in a row
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("nothing queued: accepted")
        << QList<int>{} << false << QList<int>{accepted, accepted, accepted};
    // Queued results are used one per dialog in order: {Rejected, 5} answers the first two, and
    // the third, finding the queue empty, gets Accepted.
    QTest::newRow("queued results in order, then accepted")
        << QList<int>{rejected, 5} << false << QList<int>{rejected, 5, accepted};
    QTest::newRow("a handler answers every dialog")
        << QList<int>{} << true << QList<int>{kHandlerAnswer, kHandlerAnswer, kHandlerAnswer};
    // The handler answers all three dialogs and the queued Rejected is never used.
    QTest::newRow("a handler comes before the queue")
        << QList<int>{rejected} << true
        << QList<int>{kHandlerAnswer, kHandlerAnswer, kHandlerAnswer};
}

void DialogsTest::runDialogAnswers() {
    QFETCH(QList<int>, queued);
    QFETCH(bool, handler);
    QFETCH(QList<int>, expected);
    for (int result : queued)
        SetNextDialogResult(result);
    if (handler) SetDialogHandler([](QDialog&) { return kHandlerAnswer; });

    QList<int> results;
    const QStringList names{"first", "second", "third"};
    for (const QString& name : names) {
        NamedDialog dialog(name);
        // RunDialog returns the answer without showing the dialog, so it is not visible
        // afterwards.
        results << RunDialog(dialog);
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(results, expected);
    // Records hold the object names in run order; message boxes have a separate record that
    // dialogs leave empty.
    QCOMPARE(ShownDialogs(), (std::vector<QString>{"first", "second", "third"}));
    QVERIFY(ShownMessages().empty());
}

void DialogsTest::handlerSeesTheDialog() {
    QWidget parent;
    QString seenName;
    QWidget* seenParent = nullptr;
    SetDialogHandler([&](QDialog& dialog) {
        seenName = dialog.objectName();
        seenParent = dialog.parentWidget();
        // Pressing the dialog's own button ends it as it would end when shown.
        dialog.reject();
        return dialog.result();
    });
    QDialog dialog(&parent);
    dialog.setObjectName(QStringLiteral("passwordDialog"));
    // RunDialog passes on whatever the handler returns, here the result reject() set.
    QCOMPARE(RunDialog(dialog), int{QDialog::Rejected});
    QCOMPARE(seenName, QStringLiteral("passwordDialog"));
    // The handler got the dialog itself, parent included.
    QCOMPARE(seenParent, &parent);
}

void DialogsTest::testModeStartsAfresh() {
    bool handlerCalled = false;
    SetDialogHandler([&](QDialog&) {
        handlerCalled = true;
        return kHandlerAnswer;
    });
    // This queued Rejected must vanish with the reset below; had it survived, "after" would get
    // Rejected instead of Accepted.
    SetNextDialogResult(QDialog::Rejected);
    NamedDialog before(QStringLiteral("before"));
    RunDialog(before);
    QVERIFY(handlerCalled);

    // Switching test mode on again forgets the handler, the queue and the records.
    SetDialogsForTesting(true);
    handlerCalled = false;
    QVERIFY(ShownDialogs().empty());
    NamedDialog after(QStringLiteral("after"));
    QCOMPARE(RunDialog(after), int{QDialog::Accepted});
    QVERIFY(!handlerCalled);
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("after")});
}

void DialogsTest::selfEndingDialogRunsForReal_data() {
    QTest::addColumn<bool>("observer");
    QTest::newRow("observed while it runs") << true;
    QTest::newRow("without observer") << false;
}

// A dialog that ends itself is run for real in test mode: neither the handler nor the queue
// answers for it, and the observer sees it shown, inside its own event loop.
void DialogsTest::selfEndingDialogRunsForReal() {
    QFETCH(bool, observer);
    bool handlerCalled = false;
    SetDialogHandler([&](QDialog&) {
        handlerCalled = true;
        return kHandlerAnswer;
    });
    SetNextDialogResult(QDialog::Rejected);
    NamedDialog dialog(QStringLiteral("selfEnding"));
    QStringList seen;
    // A zero-time timer tied to the dialog fires on the next pass of an event loop, here the one
    // the dialog runs while shown, and ends it with 5.
    const auto endItself = [&dialog] {
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(5); });
    };
    if (observer) {
        // The observer runs while the dialog is shown and modal, and only then arms the timer, so
        // the dialog cannot end before it is seen.
        SetRunningDialogObserver([&](QDialog& running) {
            seen << running.objectName();
            QVERIFY(running.isVisible());
            QVERIFY(QApplication::activeModalWidget() == &running);
            endItself();
        });
    } else {
        endItself();
    }
    // The result is the 5 from done(), not the handler's answer or the queued Rejected.
    QCOMPARE(RunSelfEndingDialog(dialog), 5);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!handlerCalled);
    QCOMPARE(seen, observer ? QStringList{QStringLiteral("selfEnding")} : QStringList{});
    // A dialog run for real is recorded like any other.
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("selfEnding")});
    // The queued result is still there for the next ordinary dialog.
    SetDialogHandler({});
    // With the handler cleared by the empty function, this ordinary dialog is answered from the
    // queue.
    NamedDialog next(QStringLiteral("next"));
    QCOMPARE(RunDialog(next), int{QDialog::Rejected});
}

void DialogsTest::filterFromLanguageFile_data() {
    QTest::addColumn<QString>("langFilter");
    QTest::addColumn<QString>("qtFilter");
    // Language filters list description|pattern pairs ending in "||"; only the descriptions are
    // kept, joined by ";;", with "(*.*)" written as "(*)".
    QTest::newRow("one type") << "Config file (*.ini)|*.ini||"
                              << "Config file (*.ini)";
    // "*.*" is every file, as on Windows, also those without a dot in their names.
    QTest::newRow("type and all files") << "CSV files (*.csv)|*.csv|All files (*.*)|*.*||"
                                        << "CSV files (*.csv);;All files (*)";
    QTest::newRow("all files written the POSIX way") << "Text (*.txt)|*.txt|All files (*)|*||"
                                                     << "Text (*.txt);;All files (*)";
    // Only the exact pattern *.* is rewritten.
    QTest::newRow("a dotted pattern that is not *.*") << "Backups (*.ini.*)|*.ini.*||"
                                                      << "Backups (*.ini.*)";
    QTest::newRow("empty") << ""
                           << "";
}

void DialogsTest::filterFromLanguageFile() {
    QFETCH(QString, langFilter);
    // QTEST compares the result with the row's qtFilter column.
    QTEST(QtFilterFromLangFilter(langFilter), "qtFilter");
}

void DialogsTest::fileDialogsRecordTheirFilter() {
    // One queued file name: the first dialog returns it, and the two after it find the queue empty
    // and return an empty name.
    SetNextFileName(QStringLiteral("/tmp/a.ini"));
    QCOMPARE(AskOpenFileName(nullptr, {}, QStringLiteral("A (*.a)")), QStringLiteral("/tmp/a.ini"));
    QCOMPARE(AskSaveFileName(nullptr, {}, QStringLiteral("B (*.b)"), QStringLiteral("b")),
             QString());
    QCOMPARE(AskOpenFileName(nullptr, {}, QStringLiteral("C (*.c)"), QStringLiteral("c")),
             QString());
    // Every file dialog records its filter, in order, whatever it returned.
    QCOMPARE(ShownFileFilters(),
             (std::vector<QString>{QStringLiteral("A (*.a)"), QStringLiteral("B (*.b)"),
                                   QStringLiteral("C (*.c)")}));
    // A dialog called without a suffix records an empty one, keeping the two lists aligned by
    // index.
    QCOMPARE(ShownFileSuffixes(),
             (std::vector<QString>{QString(), QStringLiteral("b"), QStringLiteral("c")}));
    // Switching test mode on again clears both records.
    SetDialogsForTesting(true);
    QVERIFY(ShownFileFilters().empty());
    QVERIFY(ShownFileSuffixes().empty());
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
