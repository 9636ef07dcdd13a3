// The windows of the radio commands on their own: the progress window with a worker step the
// test controls, the password prompt and the radio information card.
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "UiTestSupport.h"
#include "lang/LangText.h"
#include "link/CCloneSoftSerialPort.h"
#include "link/LinkCommand.h"
#include "ui/app/CDlgClonePassword.h"
#include "ui/app/CDlgCloning.h"
#include "ui/app/CDlgFirmVer.h"
#include "ui/app/GuiSessionUi.h"
#include "ui/dialog/Dialogs.h"
#include "ui/edit/KEdit.h"

using namespace pelion;
using namespace pelion::ui;
using test::Lang;

// Registers LinkCommand with Qt's meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(pelion::LinkCommand)

namespace {

using Values = QList<uint>;

// Colours the information card must paint, compared pixel by pixel in informationCard.
constexpr QColor kTeal(0, 128, 128);
constexpr QColor kGray(128, 128, 128);

}  // namespace

// Each _data slot fills a QTest table that the slot of the same name runs once per row. init and
// cleanup wrap every single run.
class CloningDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progressFollowsTheWorker_data();
    void progressFollowsTheWorker();
    void progressWindowCannotBeDismissed();
    void passwordInput_data();
    void passwordInput();
    void passwordOkNeedsText();
    void askPassword_data();
    void askPassword();
    void informationCard_data();
    void informationCard();
};

// Loads the English language file once, so the Lang ids in the checks resolve to known texts. A
// non-zero return fails the whole run.
void CloningDialogsTest::initTestCase() {
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
}

void CloningDialogsTest::init() {
    // Every test starts with dialogs in test mode and cleanup turns it off again, so ShownDialogs
    // and the handlers only see dialogs of the running test.
    SetDialogsForTesting(true);
}

void CloningDialogsTest::cleanup() {
    SetDialogsForTesting(false);
    // informationCard sets PELION_LANGID for each row, and leaving it set would change the
    // language of the tests that follow.
    qunsetenv("PELION_LANGID");
}

// Rows list the values the worker step reports through its callback. A value with kProgressRange
// set makes the rest of its bits the bar's maximum, and a later range replaces the earlier one.
// Any other value is a position, held to the maximum: with kProgressRange | 9 then 12, the bar
// ends at 9 of 9. With nothing reported, the bar keeps the command's initial range at value 0.
void CloningDialogsTest::progressFollowsTheWorker_data() {
    QTest::addColumn<LinkCommand>("command");
    QTest::addColumn<Values>("reported");  // what the step reports, in order
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("information step: its initial range")
        << LinkCommand::InformationStep << Values{2} << 3 << 2;
    QTest::newRow("read: nothing reported") << LinkCommand::CloneRead << Values{} << 1925 << 0;
    QTest::newRow("write: the range flag sets the range, then positions")
        << LinkCommand::CloneWrite << Values{kProgressRange | 57, 1, 30} << 57 << 30;
    QTest::newRow("firmware: a position beyond the range fills the bar")
        << LinkCommand::FirmwareUpdate << Values{kProgressRange | 9, 12} << 9 << 9;
    QTest::newRow("initialization: a later range replaces the earlier")
        << LinkCommand::Initialization << Values{kProgressRange | 10, 4, kProgressRange | 200}
        << 200 << 4;
}

void CloningDialogsTest::progressFollowsTheWorker() {
    QFETCH(LinkCommand, command);
    QFETCH(Values, reported);
    std::thread::id workerThread;
    CDlgCloning dialog(
        command,
        [&](const ProgressCallback& progress) {
            // The step records the thread it runs on and returns 42, so the test can check that it
            // ran off the GUI thread and that its result reaches StepResult.
            workerThread = std::this_thread::get_id();
            for (const uint value : reported)
                progress(value);
            return 42;
        },
        nullptr);
    QCOMPARE(dialog.windowTitle(), Lang(MessagesOf(command).caption));
    // Before anything runs, the bar's maximum must already be the command's initial range.
    QCOMPARE(dialog.ProgressBar()->maximum(), static_cast<int>(MessagesOf(command).initialRange));

    // No handler answers this dialog: it has to end by itself once the step returns.
    RunSelfEndingDialog(dialog);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.WorkerRunning());
    QCOMPARE(dialog.StepResult(), 42);
    QVERIFY(workerThread != std::thread::id());
    QVERIFY(workerThread != std::this_thread::get_id());
    QCOMPARE(dialog.ProgressBar()->minimum(), 0);
    QTEST(dialog.ProgressBar()->maximum(), "maximum");
    QTEST(dialog.ProgressBar()->value(), "value");
    // Exactly one dialog may be shown during the run, the progress window.
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("cloningDialog")});
}

// While its step runs the window stays, whatever the user does, and the GUI thread keeps
// handling events: the step ends only once a timer of the GUI thread has fired three times.
void CloningDialogsTest::progressWindowCannotBeDismissed() {
    std::atomic<int> ticks{0};
    CDlgCloning dialog(
        LinkCommand::CloneRead,
        [&](const ProgressCallback&) {
            // The 30-second deadline keeps a broken dialog from hanging the test. The -1 return
            // then shows that the GUI timer never reached three ticks.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (ticks.load() < 3 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return ticks.load() >= 3 ? 7 : -1;
        },
        nullptr);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));

    bool observed = false;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    // The observer is called while the modal window is up. Every attempt below to dismiss it, by
    // keys, by a close event, by close(), reject() or accept(), must leave it visible with the
    // worker still running.
    SetRunningDialogObserver([&](QDialog& running) {
        observed = true;
        QVERIFY(running.isVisible());
        QVERIFY(running.isModal());
        QVERIFY(dialog.WorkerRunning());
        for (const QKeyCombination key :
             {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::Key_Return),
              QKeyCombination(Qt::Key_Enter), QKeyCombination(Qt::AltModifier, Qt::Key_F4)}) {
            QTest::keyClick(&running, key.key(), key.keyboardModifiers());
            QVERIFY2(running.isVisible(), qPrintable(QKeySequence(key).toString()));
        }
        QCloseEvent close;
        QApplication::sendEvent(&running, &close);
        // An ignored close event means the window refused to close, the same path the title-bar
        // close button would take.
        QVERIFY(!close.isAccepted());
        QVERIFY(!running.close());
        running.reject();
        running.accept();
        QVERIFY(running.isVisible());
        QVERIFY(dialog.WorkerRunning());
        // The timer starts only after all dismissal attempts, so the step cannot end while they
        // run. Its ticks on the GUI thread then let the worker return 7.
        timer.start();
    });

    RunSelfEndingDialog(dialog);
    QVERIFY(observed);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.StepResult(), 7);
    // The window ends as Accepted once the step finishes, even though reject() was called while it
    // ran.
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
}

void CloningDialogsTest::passwordInput_data() {
    // In the last row the letters around the dropped tab and non-ASCII characters still arrive in
    // order.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("printable ASCII, space and tilde included")
        << QStringLiteral(" aZ9!~") << QStringLiteral(" aZ9!~");
    QTest::newRow("at most 16 characters")
        << QStringLiteral("0123456789abcdefXYZ") << QStringLiteral("0123456789abcdef");
    QTest::newRow("other characters are dropped")
        << QString::fromUtf16(u"p\u00e4s\u3042s\tw") << QStringLiteral("pssw");
}

// The password edit is limited to 16 ASCII characters, with input methods off and echo set to
// Password.
void CloningDialogsTest::passwordInput() {
    QFETCH(QString, typed);
    CDlgClonePassword dialog;
    QCOMPARE(dialog.windowTitle(), Lang(2040));
    QCOMPARE(dialog.Label()->text(), Lang(2041));
    QCOMPARE(dialog.OkButton()->text(), Lang(100));
    QCOMPARE(dialog.CancelButton()->text(), Lang(101));
    KEdit* edit = dialog.PasswordEdit();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(edit->m_nMaxChars, 16);
    QVERIFY(edit->m_bAsciiOnly);
    for (const QChar c : typed) {
        // Each character goes in as a raw KeyPress event carrying its text, so the edit's own
        // filter decides what is kept.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
    QTEST(dialog.Password(), "text");
    // What was typed is shown masked.
    QCOMPARE(edit->displayText().size(), edit->text().size());
    QVERIFY(edit->text().isEmpty() || edit->displayText() != edit->text());
}

void CloningDialogsTest::passwordOkNeedsText() {
    // The dialog is shown for real rather than through a handler, so it is the OK button's own
    // check that keeps an empty password from closing it.
    CDlgClonePassword dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("4711"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.Password(), QStringLiteral("4711"));
}

void CloningDialogsTest::askPassword_data() {
    QTest::addColumn<bool>("ok");  // false: Cancel
    QTest::addColumn<QString>("typed");
    QTest::newRow("OK") << true << QStringLiteral("secret");
    QTest::newRow("Cancel after typing") << false << QStringLiteral("secret");
}

// The handler answers only a password dialog whose parent is the session window and rejects
// anything else, so a wrong parent would show up as a missing answer. Cancel gives no value even
// though text was typed.
void CloningDialogsTest::askPassword() {
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QWidget window;
    SetDialogHandler([&](QDialog& dialog) {
        auto* password = qobject_cast<CDlgClonePassword*>(&dialog);
        if (!password || dialog.parentWidget() != &window) return int{QDialog::Rejected};
        QTest::keyClicks(password->PasswordEdit(), typed);
        QTest::mouseClick(ok ? password->OkButton() : password->CancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    GuiSessionUi ui(&window);
    const std::optional<std::u16string> answer = ui.AskPassword();
    QCOMPARE(ShownDialogs(), std::vector<QString>{QStringLiteral("clonePasswordDialog")});
    QCOMPARE(answer.has_value(), ok);
    if (ok) QCOMPARE(QString::fromStdU16String(*answer), typed);
}

void CloningDialogsTest::informationCard_data() {
    QTest::addColumn<QByteArray>("language");
    // faces lists every acceptable font family, because the Japanese face depends on which fonts
    // the system has.
    QTest::addColumn<QStringList>("faces");  // any of these
    QTest::newRow("English: Arial first") << QByteArray("0409") << QStringList{"Arial"};
    QTest::newRow("Japanese: a Japanese Gothic face")
        << QByteArray("0411") << QStringList{"MS PGothic", "IPAPGothic", "IPAGothic"};
}

void CloningDialogsTest::informationCard() {
    QFETCH(QByteArray, language);
    QFETCH(QStringList, faces);
    qputenv("PELION_LANGID", language);
    CDlgFirmVer dialog({QStringLiteral("Pelion #31"), QStringLiteral("2.10.04"), QString()});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pelion #31"));
    QCOMPARE(dialog.Title(), Lang(2030));
    QCOMPARE(dialog.Labels(), (std::array<QString, 3>{Lang(2032), Lang(2033), Lang(2036)}));
    QCOMPARE(dialog.OkButton()->text(), Lang(100));
    QCOMPARE(dialog.BoldFont().pixelSize(), 16);
    QCOMPARE(dialog.BoldFont().weight(), QFont::Bold);
    QCOMPARE(dialog.NormalFont().weight(), QFont::Normal);
    // For Japanese the family actually resolved by the system is compared. For English it is the
    // first family requested, which does not depend on what is installed.
    const QString face = language == "0411" ? QFontInfo(dialog.BoldFont()).family()
                                            : dialog.BoldFont().families().constFirst();
    QVERIFY2(faces.contains(face), qPrintable(face));

    // White card, teal band inset by one pixel, a gray line under each of the three rows.
    const QImage card = dialog.InfoArea()->grab().toImage();
    QCOMPARE(card.size(), QSize(308, 89));
    QCOMPARE(card.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(card.pixelColor(card.width() - 1, 5), QColor(Qt::white));
    QCOMPARE(card.pixelColor(1, 1), kTeal);
    QCOMPARE(card.pixelColor(card.width() - 2, 18), kTeal);
    QCOMPARE(card.pixelColor(card.width() - 2, 19), QColor(Qt::white));
    for (const int line : {45, 63, 81}) {
        QCOMPARE(card.pixelColor(card.width() - 2, line), kGray);
        QCOMPARE(card.pixelColor(card.width() - 2, line - 1), QColor(Qt::white));
    }
    // The third value is empty: nothing but white where it would be drawn.
    int widest = 0;
    for (const QString& label : dialog.Labels())
        widest = std::max(widest, QFontMetrics(dialog.BoldFont()).horizontalAdvance(label));
    const int valueLeft = widest + 7;
    QVERIFY(valueLeft < card.width() - 1);
    for (int y = 64; y < 81; ++y) {
        for (int x = valueLeft; x < card.width() - 1; ++x) {
            QCOMPARE(card.pixelColor(x, y), QColor(Qt::white));
        }
    }
}

QTEST_MAIN(CloningDialogsTest)
#include "CloningDialogsTest.moc"
