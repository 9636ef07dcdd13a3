// The main window's radio commands against the simulated radio, over loopback TCP (and once
// over a pseudo-terminal): what the user is asked, the progress windows, the message at the end
// and what happens to the document and to the radio. Modal dialogs are answered through the
// dialog seam; the progress windows and their workers run for real. Each test function is run
// by one of the ctest groups in tests/ui/app/CMakeLists.txt: list a new one there.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "UiTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/SettingCatalogue.h"
#include "lang/LangText.h"
#include "link/CloneFrame.h"
#include "link/CloneRequest.h"
#include "radiosim/RadioSimulator.h"
#include "session/BackupFiles.h"
#include "ui/app/AppSettings.h"
#include "ui/app/BackupCommands.h"
#include "ui/app/CDlgClonePassword.h"
#include "ui/app/CDlgCloning.h"
#include "ui/app/CDlgFirmVer.h"
#include "ui/app/CDlgImportWarning.h"
#include "ui/app/CDlgRestoreBackup.h"
#include "ui/app/CLeftView.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/dialog/Dialogs.h"
#include "ui/edit/KEdit.h"
#include "ui/lang/LangStatusBar.h"
#include "ui/lang/MenuTranslation.h"

using namespace pelion;
using namespace pelion::ui;
using test::Lang;

// The data tables use MessageAnswer and MessageIcon as column types, which QTest accepts only for
// types known to Qt's meta-type system.
Q_DECLARE_METATYPE(pelion::ui::MessageAnswer)
Q_DECLARE_METATYPE(pelion::ui::MessageIcon)

namespace {

// A value no radio and no new document has: a document still holding it was not replaced.
constexpr char16_t kLocalTac[] = u"off";
// What the simulated radio holds for the first TAC unless a test changes it: after a read the
// document has this value, and an unwritten radio still reports "tac_01=on".
constexpr char16_t kRadioTac[] = u"on";
// Set in the document by the write and restore tests. Whether "ipaddr=" with this address reaches
// the radio shows whether the network settings were sent.
constexpr char16_t kDistinctAddress[] = u"10.20.30.40";

// Both overloads fill a language text's placeholder and return a QString, so expected texts
// compare directly with the texts of shown messages.
QString Format(uint32_t id, const std::u16string& arg) {
    return QString::fromStdU16String(FormatLangText(id, arg));
}

QString Format(uint32_t id, unsigned arg) {
    return QString::fromStdU16String(FormatLangText(id, arg));
}

// True when any line equals the given one exactly; used on the configuration lines the radio last
// received.
bool Holds(const std::vector<std::u16string>& lines, const std::u16string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class RadioCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readReplacesTheDocument_data();
    void readReplacesTheDocument();
    void passwordPrompt_data();
    void passwordPrompt();
    void failedReadLeavesTheDocument_data();
    void failedReadLeavesTheDocument();
    void readShowsItsWarnings();
    void writeAsksFirst_data();
    void writeAsksFirst();
    void writeRefusesDuplicateEntries();
    void backupBeforeWrite_data();
    void backupBeforeWrite();
    void restoreFromBackup_data();
    void restoreFromBackup();
    void information_data();
    void information();
    void initialization_data();
    void initialization();
    void firmwareUpdate_data();
    void firmwareUpdate();
    void demoRadioFromTheMenu();

  private:
    // Starts the radio and points the main window's connection at it.
    void StartRadio(radiosim::RadioOptions options = {}, bool pseudoTerminal = false);
    // Triggers the command's action as a menu click does. The tests read their results right
    // after, once its dialogs and progress windows have finished.
    void Run(uint32_t command) { frame_->Command(command)->trigger(); }
    static QStringList MessageTexts();
    static QList<MessageIcon> MessageIcons();

    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<CloneSoftDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;  // for doc_, without setting screens
    std::unique_ptr<radiosim::RadioSimulator> radio_;

    // How the dialogs are answered, and what they showed.
    std::optional<QString> typedPassword_;  // nothing: the prompt is cancelled
    // The number of password prompts shown since init, whether answered or cancelled.
    int passwordPrompts_ = 0;
    // Window titles of the progress windows, in the order they opened.
    QStringList progressCaptions_;
    std::vector<int> progressRanges_;  // the largest range each progress window had
    // Filled only when the firmware-version card is shown, with its three values; empty otherwise.
    std::optional<std::array<QString, 3>> information_;
    // First-column texts of the rows of every import warning window shown.
    QStringList warnings_;
    int restoreResult_ = QDialog::Accepted;  // how the backup list is left
    QStringList backupRows_;                 // its rows: radio, time and file
};

void RadioCommandsTest::initTestCase() {
    // Test mode keeps the standard locations the program uses away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    // Every test compares message texts through Lang and Format, which need the English table
    // loaded; a nonzero result stops the whole test case.
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
    qputenv("PELION_ANSI_CODEPAGE", "1252");
}

void RadioCommandsTest::init() {
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    // Stored settings are cleared before each test, so a connection or choice saved by an earlier
    // test cannot change this one. demoRadioFromTheMenu reads them back.
    QSettings(QString::fromLatin1(kSettingsCompany), QString::fromLatin1(kSettingsApplication))
        .clear();
    SetDialogsForTesting(true);
    // Each answer and record is reset, so the handlers below start from an empty state for every
    // test function and data row.
    typedPassword_.reset();
    passwordPrompts_ = 0;
    progressCaptions_.clear();
    progressRanges_.clear();
    information_.reset();
    warnings_.clear();
    restoreResult_ = QDialog::Accepted;
    backupRows_.clear();
    // The backup variable points into this test's fresh temporary folder, so each test starts with
    // no backups. cleanup unsets it before the folder is removed.
    qputenv("PELION_BACKUP_DIR", temp_->filePath(QStringLiteral("backups")).toUtf8());
    doc_ = std::make_unique<CloneSoftDoc>();
    frame_ = std::make_unique<CMainFrame>(*doc_, SettingScreenFactory());

    // Answers each modal dialog in place of the user. A password prompt counts itself and is
    // cancelled when no password is set; otherwise the password is typed into its field and the
    // prompt is accepted. The firmware card, restore list and warning window have their contents
    // recorded. The restore list ends as restoreResult_ says, and every other dialog is accepted.
    SetDialogHandler([this](QDialog& dialog) {
        if (auto* password = qobject_cast<CDlgClonePassword*>(&dialog)) {
            ++passwordPrompts_;
            // Written as int so that every return of the lambda has the same type as
            // password->result().
            if (!typedPassword_) return int{QDialog::Rejected};
            QTest::keyClicks(password->PasswordEdit(), *typedPassword_);
            password->accept();
            return password->result();
        }
        if (auto* card = qobject_cast<CDlgFirmVer*>(&dialog)) information_ = card->Values();
        if (auto* restore = qobject_cast<CDlgRestoreBackup*>(&dialog)) {
            for (int i = 0; i < restore->List()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = restore->List()->topLevelItem(i);
                backupRows_ << row->text(0) + u'|' + row->text(1) + u'|' + row->text(2);
            }
            return restoreResult_;
        }
        if (auto* warnings = qobject_cast<CDlgImportWarning*>(&dialog)) {
            for (int i = 0; i < warnings->List()->topLevelItemCount(); ++i)
                warnings_ << warnings->List()->topLevelItem(i)->text(0);
        }
        return int{QDialog::Accepted};
    });
    // Called for each running modal window. Only progress windows are expected, each one modal and
    // owned by the main window. Its caption and starting maximum are recorded, and later range
    // changes raise that entry to the largest value seen.
    SetRunningDialogObserver([this](QDialog& dialog) {
        auto* cloning = qobject_cast<CDlgCloning*>(&dialog);
        QVERIFY(cloning);
        QCOMPARE(dialog.parentWidget(), frame_.get());
        QVERIFY(dialog.isModal());
        progressCaptions_ << dialog.windowTitle();
        QProgressBar* bar = cloning->ProgressBar();
        progressRanges_.push_back(bar->maximum());
        // The index is captured by value because later windows append further entries, and each
        // connection updates only the entry of its own window.
        const size_t index = progressRanges_.size() - 1;
        connect(cloning, &CDlgCloning::rangeChanged, this, [this, index](int maximum) {
            progressRanges_[index] = std::max(progressRanges_[index], maximum);
        });
        // While the worker is at work (a step takes half a second at least), neither Esc nor
        // a close request ends its window.
        if (!cloning->WorkerRunning()) return;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCloseEvent close;
        QApplication::sendEvent(&dialog, &close);
        // The close event stays unaccepted and the window stays visible, so the running worker is
        // not cut off.
        QVERIFY(!close.isAccepted());
        QVERIFY(dialog.isVisible());
    });
}

void RadioCommandsTest::cleanup() {
    // The window goes before the document it was built on, and both go before the radio. The
    // temporary folder goes last because backups and document paths lie inside it.
    frame_.reset();
    doc_.reset();
    radio_.reset();
    SetDialogsForTesting(false);
    qunsetenv("PELION_BACKUP_DIR");
    temp_.reset();
}

void RadioCommandsTest::StartRadio(radiosim::RadioOptions options, bool pseudoTerminal) {
    radio_ = std::make_unique<radiosim::RadioSimulator>(std::move(options));
    std::string error;
    ConnectionSettings& connection = frame_->Connection();
    // On a pseudo-terminal, the radio's device path becomes the COM port and TCP is turned off;
    // otherwise TCP is used.
    if (pseudoTerminal) {
        QVERIFY2(radio_->StartPty(error), error.c_str());
        connection.tcpEnable = false;
        connection.comPort = radio_->DevicePath();
    } else {
        // Port 0 lets the simulator take any free loopback port, which Port() then reports to the
        // connection.
        QVERIFY2(radio_->StartTcp("127.0.0.1", 0, error), error.c_str());
        connection.tcpEnable = true;
        connection.tcpAddress = u"127.0.0.1";
        connection.tcpPort = radio_->Port();
    }
}

// Texts of every message shown since the dialog seam was last reset, in the order shown.
QStringList RadioCommandsTest::MessageTexts() {
    QStringList texts;
    for (const ShownMessage& message : ShownMessages())
        texts << message.text;
    return texts;
}

QList<MessageIcon> RadioCommandsTest::MessageIcons() {
    QList<MessageIcon> icons;
    for (const ShownMessage& message : ShownMessages())
        icons << message.icon;
    return icons;
}

// ---------------------------------------------------------------------------------------------

void RadioCommandsTest::readReplacesTheDocument_data() {
    // Two rows read over TCP and over a pseudo-terminal with the save prompt answered No. The
    // third cancels the prompt, which must stop the read before any connection.
    QTest::addColumn<bool>("pseudoTerminal");
    QTest::addColumn<MessageAnswer>("savePrompt");
    QTest::addColumn<bool>("read");
    QTest::newRow("loopback TCP, changes discarded") << false << MessageAnswer::No << true;
    QTest::newRow("pseudo-terminal, changes discarded") << true << MessageAnswer::No << true;
    QTest::newRow("save prompt cancelled") << false << MessageAnswer::Cancel << false;
}

void RadioCommandsTest::readReplacesTheDocument() {
    QFETCH(bool, pseudoTerminal);
    QFETCH(MessageAnswer, savePrompt);
    QFETCH(bool, read);
    CloneSoftDoc& doc = *doc_;
    StartRadio({}, pseudoTerminal);
    // The document gets a path, a changed TAC that marks it modified and so brings the save
    // prompt, and its network protection lifted.
    const QString path = temp_->filePath(QStringLiteral("car1.ini"));
    doc.SetPathName(path.toStdU16String());
    QCOMPARE(doc.SetTac(0, kLocalTac), 1);
    Run(cmd::kReadOnlyNetwork);  // the protection lifted: a read restores it
    QVERIFY(!doc.networkReadOnly);
    SetNextAnswer(savePrompt);

    Run(cmd::kCloneRead);

    // The save prompt first; a read shows no message of its own.
    QCOMPARE(MessageTexts(), QStringList{Format(61699, path.toStdU16String())});
    QCOMPARE(radio_->Stats().readsCompleted, read ? 1u : 0u);
    // After Cancel, no progress window opened, the radio saw no connection, and the document kept
    // its TAC and its modified state.
    if (!read) {
        QVERIFY(progressCaptions_.isEmpty());
        QCOMPARE(radio_->Stats().connections, 0u);
        QCOMPARE(doc.GetTac(0), kLocalTac);
        QVERIFY(doc.IsModified());
        return;
    }
    // Two progress windows open in this order, with these largest ranges. No password is asked of
    // a radio without one.
    QCOMPARE(progressCaptions_, (QStringList{Lang(2052), Lang(2050)}));
    QCOMPARE(progressRanges_, (std::vector<int>{3, 1925}));
    QCOMPARE(passwordPrompts_, 0);
    QCOMPARE(doc.GetTac(0), kRadioTac);
    QVERIFY(!doc.IsModified());
    // The read leaves an untitled, unmodified document with the protection back on.
    QVERIFY(doc.GetPathName().empty());
    QVERIFY(doc.networkReadOnly);
    frame_->UpdateCommandUi();
    // "[*]" is where Qt places the modified mark, and the mark itself is off.
    QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled[*] - Pelion #31"));
    QVERIFY(!frame_->isWindowModified());
    QCOMPARE(frame_->StatusPanes()->Pane(1)->text(),
             QString::fromStdU16String(doc.GetCsFileInfoName()));
    // The read-only network folder shows text 2464 and these images. With the protection lifted it
    // shows text 2472, as failedReadLeavesTheDocument checks.
    QCOMPARE(frame_->NetworkFolderItem()->text(0), Lang(2464));
    QCOMPARE(CLeftView::ItemImage(frame_->NetworkFolderItem()), 2);
    QCOMPARE(CLeftView::ItemImage(frame_->NetworkScreenItem()), 4);
    QVERIFY(frame_->Command(cmd::kReadOnlyNetwork)->isChecked());
    QVERIFY(warnings_.isEmpty());
}

void RadioCommandsTest::passwordPrompt_data() {
    QTest::addColumn<QString>("auth");  // the information reply's "auth"; null: as the radio has
    QTest::addColumn<QString>("radioPassword");
    QTest::addColumn<QString>("typed");  // null: Cancel
    QTest::addColumn<int>("prompts");
    QTest::addColumn<uint>("message");  // 0: none
    QTest::addColumn<bool>("replaced");
    const QString none;
    // An "auth" that is empty or "0" asks nothing when the radio has no password. "1" asks even
    // though the radio has none, and cancelling then leaves the document as it was.
    QTest::newRow("auth absent") << none << none << none << 0 << 0u << true;
    QTest::newRow("auth empty") << "" << none << none << 0 << 0u << true;
    QTest::newRow("auth 0") << "0" << none << none << 0 << 0u << true;
    QTest::newRow("auth 1, prompt cancelled") << "1" << none << none << 1 << 0u << false;
    QTest::newRow("right password") << none << "4711"
                                    << "4711" << 1 << 0u << true;
    // A wrong password shows message 2066 with an error icon and keeps the document.
    QTest::newRow("wrong password") << none << "4711"
                                    << "1234" << 1 << 2066u << false;
}

void RadioCommandsTest::passwordPrompt() {
    QFETCH(QString, auth);
    QFETCH(QString, radioPassword);
    QFETCH(QString, typed);
    QFETCH(uint, message);
    QFETCH(bool, replaced);
    CloneSoftDoc& doc = *doc_;
    radiosim::RadioOptions options;
    // "auth absent": a reply without the key at all is not what the simulated radio sends; its
    // "auth" follows the password unless the row sets it.
    if (!auth.isNull()) options.identity.auth = auth.toStdU16String();
    options.password = radioPassword.toStdU16String();
    StartRadio(std::move(options));
    QCOMPARE(doc.SetTac(0, kLocalTac), 1);
    doc.SetModifiedFlag(false);
    // Left empty for a null "typed" value, so the password dialog is cancelled.
    if (!typed.isNull()) typedPassword_ = typed;

    Run(cmd::kCloneRead);

    // QTEST compares with the row's "prompts" column without fetching it first.
    QTEST(passwordPrompts_, "prompts");
    QCOMPARE(MessageTexts(), message == 0 ? QStringList{} : QStringList{Lang(message)});
    if (message != 0) QCOMPARE(MessageIcons(), QList<MessageIcon>{MessageIcon::Error});
    QCOMPARE(doc.GetTac(0), replaced ? kRadioTac : kLocalTac);
    // A cancelled prompt ends the command before its second step.
    QCOMPARE(progressCaptions_.size(), typed.isNull() && passwordPrompts_ > 0 ? 1 : 2);
}

void RadioCommandsTest::failedReadLeavesTheDocument_data() {
    QTest::addColumn<bool>("timeOut");  // else: the end frame's CRC is wrong
    QTest::newRow("the radio stays silent: time-out") << true;
    QTest::newRow("the final CRC differs") << false;
}

void RadioCommandsTest::failedReadLeavesTheDocument() {
    QFETCH(bool, timeOut);
    CloneSoftDoc& doc = *doc_;
    radiosim::RadioOptions options;
    if (timeOut) {
        // The radio never answers the read request, so the read ends in a time-out.
        options.faults.silentCommands = {clone::kReadRequest};
    } else {
        options.faults.corruptReadEndCrc = true;
    }
    StartRadio(std::move(options));
    const std::u16string path = temp_->filePath(QStringLiteral("kept.ini")).toStdU16String();
    doc.SetPathName(path);
    QCOMPARE(doc.SetTac(0, kLocalTac), 1);
    doc.SetModifiedFlag(false);
    // The protection is lifted before the read so the test can see that a failed read does not
    // restore it.
    Run(cmd::kReadOnlyNetwork);

    Run(cmd::kCloneRead);

    // Either failure shows message 2055 with an error icon after both progress windows. The fault
    // counters confirm that the chosen fault fired.
    QCOMPARE(MessageTexts(), QStringList{Lang(2055)});
    QCOMPARE(MessageIcons(), QList<MessageIcon>{MessageIcon::Error});
    QCOMPARE(progressCaptions_, (QStringList{Lang(2052), Lang(2050)}));
    QVERIFY(timeOut ? radio_->Stats().faultsFired.silencedFrames > 0
                    : radio_->Stats().faultsFired.corruptedReadChecks > 0);
    // The document keeps its TAC, its path and its lifted protection, and the folder still shows
    // text 2472.
    QCOMPARE(doc.GetTac(0), kLocalTac);
    QCOMPARE(doc.GetPathName(), path);
    QVERIFY(!doc.networkReadOnly);
    QCOMPARE(frame_->NetworkFolderItem()->text(0), Lang(2472));
}

// A name longer than the radio's settings allow comes back shortened, and the read says so in
// the warning window, as an open does.
void RadioCommandsTest::readShowsItsWarnings() {
    CloneSoftDoc& doc = *doc_;
    StartRadio();
    const std::u16string tooLong(40, u'A');
    // The 40-character name is written to the radio directly with a clone request, outside the
    // window's commands, using a copy of the window's connection and ignoring progress.
    CloneRequest request;
    request.operation = CloneOperation::WriteClone;
    request.lines = {ElementKey(SettingId::Name, 0) + u"=" + tooLong};
    ConnectionSettings settings = frame_->Connection();
    QCOMPARE(RunCloneRequest(request, settings, [](uint32_t) {}), 0);

    Run(cmd::kCloneRead);

    QCOMPARE(MessageTexts(), QStringList{});
    // The document holds the name cut to 32 characters, and no message box is shown.
    QCOMPARE(doc.GetName(0, 0), std::u16string(32, u'A'));
    // The warning window has one row: text 2155 filled with 1, the name as sent and the name as
    // kept.
    QCOMPARE(warnings_, QStringList{QString::fromStdU16String(
                            FormatLangText(2155, 1u, tooLong, std::u16string(32, u'A')))});
}

void RadioCommandsTest::writeAsksFirst_data() {
    QTest::addColumn<bool>("networkReadOnly");
    QTest::addColumn<QString>("accessPass");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<QList<uint>>("messages");  // 1: the confirmation that fits the flag
    QTest::addColumn<bool>("written");
    using Answers = QList<MessageAnswer>;
    const MessageAnswer yes = MessageAnswer::Yes;
    const MessageAnswer no = MessageAnswer::No;
    // With the protection on, the confirmation lists the left-out network part, text 2472; with it
    // lifted, text 2064 is asked instead. A set access password first brings warning 2065, and No
    // to it stops before the confirmation.
    QTest::newRow("network read-only: left out")
        << true << "" << Answers{yes} << QList<uint>{1, 2059} << true;
    QTest::newRow("network lifted: sent")
        << false << "" << Answers{yes} << QList<uint>{1, 2059} << true;
    QTest::newRow("not confirmed") << true << "" << Answers{no} << QList<uint>{1} << false;
    QTest::newRow("access password: warned, then asked")
        << true << "1234" << Answers{yes, yes} << QList<uint>{2065, 1, 2059} << true;
    QTest::newRow("access password: warning declined")
        << true << "1234" << Answers{no} << QList<uint>{2065} << false;
}

void RadioCommandsTest::writeAsksFirst() {
    QFETCH(bool, networkReadOnly);
    QFETCH(QString, accessPass);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QList<uint>, messages);
    QFETCH(bool, written);
    CloneSoftDoc& doc = *doc_;
    StartRadio();
    QCOMPARE(doc.SetTac(0, kLocalTac), 1);
    QCOMPARE(doc.SetIpaddr(kDistinctAddress), 1);
    QCOMPARE(doc.SetAccessPass(accessPass.toStdU16String()), 1);
    // The command is run only to lift the protection, and the next check ties the document's flag
    // to the row.
    if (!networkReadOnly) Run(cmd::kReadOnlyNetwork);
    QCOMPARE(doc.networkReadOnly, networkReadOnly);
    // Answers are used in the order the questions come: the warning, if any, then the
    // confirmation.
    for (const MessageAnswer answer : answers)
        SetNextAnswer(answer);

    Run(cmd::kCloneWrite);

    // The confirmation text depends on the flag: 2068 with a line naming text 2472 when the
    // network part stays out, 2064 with an empty argument when it is sent.
    const QString confirmation = networkReadOnly ? Format(2068, u"\n  - " + GetLangText(2472))
                                                 : Format(2064, std::u16string());
    QStringList expected;
    QList<MessageIcon> icons;
    for (const uint id : messages) {
        expected << (id == 1 ? confirmation : Lang(id));
        // Confirmations are questions, 2065 is a warning, and anything else, here 2059, is
        // information.
        icons << (id == 1      ? MessageIcon::Question
                  : id == 2065 ? MessageIcon::Warning
                               : MessageIcon::Information);
    }
    QCOMPARE(MessageTexts(), expected);
    QCOMPARE(MessageIcons(), icons);
    // The first message, whichever it is, offers Yes and No.
    QVERIFY(ShownMessages().front().buttons == MessageButtons::YesNo);
    const radiosim::RadioStats stats = radio_->Stats();
    QCOMPARE(stats.writesCompleted, written ? 1u : 0u);
    if (!written) {
        // A declined write never connects to the radio.
        QCOMPARE(stats.connections, 0u);
        return;
    }
    // The backup read, then the write.
    QCOMPARE(progressCaptions_, (QStringList{Lang(2052), Lang(2050), Lang(2052), Lang(2050)}));
    // The backup read completes once before the write, after which the radio holds "tac_01=off"
    // from the document.
    QCOMPARE(stats.readsCompleted, 1u);
    QVERIFY(Holds(stats.configuration, u"tac_01=off"));
    // The address line reaches the radio only when the protection was lifted.
    QCOMPARE(Holds(stats.configuration, std::u16string(u"ipaddr=") + kDistinctAddress),
             !networkReadOnly);
    // The document is not changed by a write.
    QCOMPARE(doc.GetTac(0), kLocalTac);
    QVERIFY(doc.IsModified());
}

// Two entries the radio would take for one: refused before anything is asked or sent.
void RadioCommandsTest::writeRefusesDuplicateEntries() {
    CloneSoftDoc& doc = *doc_;
    StartRadio();
    // Entries 3 and 7 both get type "indi" and id "42".
    for (const int entry : {3, 7}) {
        QCOMPARE(doc.SetIdType(0, entry, u"indi"), 1);
        QCOMPARE(doc.SetId(0, entry, u"42"), 1);
    }
    Run(cmd::kCloneWrite);
    // Message 2074 is filled with 8 and shown with an error icon. No dialog opens and the radio
    // sees no connection.
    QCOMPARE(MessageTexts(), QStringList{Format(2074, 8u)});
    QCOMPARE(MessageIcons(), QList<MessageIcon>{MessageIcon::Error});
    QVERIFY(ShownDialogs().empty());
    QCOMPARE(radio_->Stats().connections, 0u);
}

// Before a write the radio's settings go into a backup. A backup that fails asks whether to
// write anyway, No by default; No sends nothing.
void RadioCommandsTest::backupBeforeWrite_data() {
    QTest::addColumn<bool>("readFails");     // the read's final CRC is wrong
    QTest::addColumn<bool>("folderIsFile");  // the backup folder cannot be made
    QTest::addColumn<QString>("radioPassword");
    QTest::addColumn<MessageAnswer>("answer");  // to the question after a failed backup
    QTest::addColumn<bool>("written");
    const MessageAnswer yes = MessageAnswer::Yes;
    const MessageAnswer no = MessageAnswer::No;
    QTest::newRow("backup saved, then written") << false << false << "" << no << true;
    QTest::newRow("protected radio: one password prompt") << false << false << "4711" << no << true;
    QTest::newRow("read fails, not written") << true << false << "" << no << false;
    QTest::newRow("read fails, written anyway") << true << false << "" << yes << true;
    QTest::newRow("folder cannot be made, not written") << false << true << "" << no << false;
}

void RadioCommandsTest::backupBeforeWrite() {
    QFETCH(bool, readFails);
    QFETCH(bool, folderIsFile);
    QFETCH(QString, radioPassword);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, written);
    CloneSoftDoc& doc = *doc_;
    radiosim::RadioOptions options;
    options.faults.corruptReadEndCrc = readFails;
    options.password = radioPassword.toStdU16String();
    StartRadio(std::move(options));
    if (!radioPassword.isEmpty()) typedPassword_ = radioPassword;
    const QString folder = BackupFolder();
    // A plain file written where the backup folder belongs makes creating the folder fail.
    if (folderIsFile) test::WriteAll(folder, "x");
    QCOMPARE(doc.SetTac(0, kLocalTac), 1);
    // The first answer confirms the write, and the second answers the question that follows a
    // failed backup.
    SetNextAnswer(MessageAnswer::Yes);  // the write's own confirmation
    SetNextAnswer(answer);

    Run(cmd::kCloneWrite);

    const radiosim::RadioStats stats = radio_->Stats();
    QCOMPARE(stats.writesCompleted, written ? 1u : 0u);
    // When nothing was written, the radio still holds its own "on".
    QVERIFY(Holds(stats.configuration, written ? u"tac_01=off" : u"tac_01=on"));
    // A protected radio asks for its password once, for both the backup read and the write.
    QCOMPARE(passwordPrompts_, radioPassword.isEmpty() ? 0 : 1);
    // A backup is saved only when the read succeeds and the folder can be made.
    const bool saved = !readFails && !folderIsFile;
    QStringList expected{Format(2068, u"\n  - " + GetLangText(2472))};
    if (!saved) {
        std::error_code reason;  // what the system says about making the folder
        // Making the folder again here yields the system's reason, which the expected
        // kMsgBackupFolderFailed text carries along with the folder. A failed read gives text 2055
        // instead.
        if (folderIsFile) std::filesystem::create_directories(folder.toStdU16String(), reason);
        const std::u16string why =
            folderIsFile ? FormatLangText(kMsgBackupFolderFailed, folder.toStdU16String(),
                                          QString::fromStdString(reason.message()).toStdU16String())
                         : GetLangText(2055);
        expected << Format(5381, why);
        // The question after a failed backup is a warning with Yes and No, No by default.
        QCOMPARE(ShownMessages()[1].icon, MessageIcon::Warning);
        QCOMPARE(ShownMessages()[1].buttons, MessageButtons::YesNoDefaultNo);
    }
    if (written) expected << Lang(2059);
    QCOMPARE(MessageTexts(), expected);
    // When the folder cannot be made, the radio is never connected, so the folder is settled
    // before any read.
    if (folderIsFile) {
        QCOMPARE(stats.connections, 0u);
        return;
    }
    const std::vector<BackupFile> backups = ListBackups(folder.toStdU16String());
    // A failed read leaves no backup file behind.
    QCOMPARE(backups.size(), saved ? size_t{1} : size_t{0});
    if (!saved) return;
    // What the radio held before the write, under the radio's name.
    QCOMPARE(backups.front().radio, RadioBackupName(frame_->Connection()));
    CloneSoftDoc backup;
    // The saved backup opens as a document holding the radio's "on".
    QVERIFY(OpenConfigurationFile(backup, backups.front().path).Opened());
    QCOMPARE(backup.GetTac(0), kRadioTac);
}

// File > Restore from Backup opens the chosen backup as an untitled, modified document; the
// backup file stays as it was.
void RadioCommandsTest::restoreFromBackup_data() {
    QTest::addColumn<int>("backups");
    QTest::addColumn<MessageAnswer>("savePrompt");
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<bool>("opened");
    const int accepted = QDialog::Accepted;
    QTest::newRow("newest opened") << 2 << MessageAnswer::No << accepted << true;
    QTest::newRow("empty folder") << 0 << MessageAnswer::No << accepted << false;
    QTest::newRow("list cancelled") << 1 << MessageAnswer::No << int{QDialog::Rejected} << false;
    QTest::newRow("save prompt cancelled") << 1 << MessageAnswer::Cancel << accepted << false;
}

void RadioCommandsTest::restoreFromBackup() {
    QFETCH(int, backups);
    QFETCH(MessageAnswer, savePrompt);
    QFETCH(int, dialogResult);
    QFETCH(bool, opened);
    const QString folder = BackupFolder();
    QVERIFY(QDir().mkpath(folder));
    const auto time = BackupClock::now();
    std::filesystem::path newest;
    // Writes the given number of backups for radio "pts_3", one second apart. Only the newest
    // holds kLocalTac, so a restored document holding it shows the newest was opened. With 0
    // backups, newest stays empty.
    for (int i = 0; i < backups; ++i) {
        CloneSoftDoc held;
        QCOMPARE(held.SetTac(0, i == backups - 1 ? kLocalTac : kRadioTac), 1);
        newest = NewBackupPath(folder.toStdU16String(), "pts_3", time + std::chrono::seconds(i));
        QVERIFY(SaveConfigurationFile(held, newest).Saved());
    }
    // The newest file's bytes are kept so the test can check that the restore leaves the file
    // unchanged.
    const QByteArray before =
        backups > 0 ? test::ReadAll(QString::fromStdU16String(newest.u16string())) : QByteArray();
    CloneSoftDoc& doc = *doc_;
    const std::u16string path = temp_->filePath(QStringLiteral("car1.ini")).toStdU16String();
    doc.SetPathName(path);
    // Changing the address marks the titled document modified, which brings the save prompt.
    QCOMPARE(doc.SetIpaddr(kDistinctAddress), 1);
    restoreResult_ = dialogResult;
    SetNextAnswer(savePrompt);

    Run(cmd::kFileRestoreBackup);

    if (backups == 0) {
        // An empty folder shows message 5388 with the folder in native separators and opens no
        // dialog.
        QCOMPARE(MessageTexts(),
                 QStringList{Format(5388, QDir::toNativeSeparators(folder).toStdU16String())});
        QVERIFY(ShownDialogs().empty());
    } else {
        QCOMPARE(backupRows_.size(), backups);
        const QString file = QString::fromStdU16String(newest.filename().u16string());
        // The first listed row is the newest backup, with its radio name, its local time and its
        // file name.
        QCOMPARE(backupRows_.front(),
                 QStringLiteral("pts_3|%1|%2")
                     .arg(BackupLocalTime(ParseBackupFileName(newest)->time), file));
        QCOMPARE(test::ReadAll(QString::fromStdU16String(newest.u16string())), before);
    }
    // The test's own document holds kRadioTac and is replaced only when the backup is opened.
    QCOMPARE(doc.GetTac(0), opened ? kLocalTac : kRadioTac);
    QCOMPARE(doc.GetPathName(), opened ? std::u16string() : path);
    // The document is modified in every case: the restored one as opened, the old one from its
    // address change.
    QVERIFY(doc.IsModified());
    if (!opened) return;
    frame_->UpdateCommandUi();
    QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled[*] - Pelion #31"));
    QVERIFY(frame_->isWindowModified());
}

void RadioCommandsTest::information_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("btVer");
    QTest::addColumn<QString>("radioPassword");
    QTest::addColumn<bool>("shown");  // else: message 2055
    QTest::newRow("all three values") << "KT7140#31"
                                      << "1.05"
                                      << "" << true;
    QTest::newRow("no Bluetooth version") << "KT7140#31"
                                          << ""
                                          << "" << true;
    QTest::newRow("protected radio: no password asked") << "KT7140#31"
                                                        << "1.05"
                                                        << "4711" << true;
    QTest::newRow("another model") << "KT9999#01"
                                   << "1.05"
                                   << "" << false;
}

void RadioCommandsTest::information() {
    QFETCH(QString, code);
    QFETCH(QString, btVer);
    QFETCH(QString, radioPassword);
    QFETCH(bool, shown);
    radiosim::RadioOptions options;
    options.identity.code = code.toStdU16String();
    options.identity.btVer = btVer.toStdU16String();
    options.password = radioPassword.toStdU16String();
    StartRadio(std::move(options));

    // As the toolbar's button does.
    QAction* button = frame_->ToolBar()->actions().constLast();
    QCOMPARE(CommandId(button), cmd::kCloneInformation);
    button->trigger();

    // Information uses one progress window and never asks for a password, even of a protected
    // radio.
    QCOMPARE(progressCaptions_, QStringList{Lang(2052)});
    QCOMPARE(passwordPrompts_, 0);
    QCOMPARE(information_.has_value(), shown);
    // Another model code shows message 2055 and no card.
    QCOMPARE(MessageTexts(), shown ? QStringList{} : QStringList{Lang(2055)});
    if (shown) {
        // The card shows these two fixed values and the Bluetooth version as the radio sent it, an
        // empty one included.
        QCOMPARE(*information_, (std::array<QString, 3>{QStringLiteral("Pelion #31"),
                                                        QStringLiteral("2.10.04"), btVer}));
        QCOMPARE(ShownDialogs().back(), QStringLiteral("firmVerDialog"));
    }
}

void RadioCommandsTest::initialization_data() {
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<uint>("status");  // the radio's final status
    QTest::addColumn<uint>("message");
    QTest::addColumn<MessageIcon>("icon");
    // A zero final status shows 2071 as information and a nonzero one shows 2072 as an error. No
    // shows nothing after question 2073.
    QTest::newRow("initialized") << MessageAnswer::Yes << 0u << 2071u << MessageIcon::Information;
    QTest::newRow("nonzero final status")
        << MessageAnswer::Yes << 5u << 2072u << MessageIcon::Error;
    QTest::newRow("not confirmed") << MessageAnswer::No << 0u << 0u << MessageIcon::Error;
}

void RadioCommandsTest::initialization() {
    QFETCH(MessageAnswer, answer);
    QFETCH(uint, status);
    QFETCH(uint, message);
    QFETCH(MessageIcon, icon);
    radiosim::RadioOptions options;
    options.faults.writeStatus = status;
    StartRadio(std::move(options));
    SetNextAnswer(answer);

    Run(cmd::kCloneInitialization);

    QStringList expected{Lang(2073)};
    if (message != 0) expected << Lang(message);
    QCOMPARE(MessageTexts(), expected);
    // The question comes first and offers Yes and No.
    QCOMPARE(ShownMessages().front().icon, MessageIcon::Question);
    QCOMPARE(ShownMessages().front().buttons, MessageButtons::YesNo);
    if (message == 0) {
        QCOMPARE(radio_->Stats().connections, 0u);
        return;
    }
    QCOMPARE(ShownMessages().back().icon, icon);
    QCOMPARE(progressCaptions_, (QStringList{Lang(2052), Lang(2070)}));
    // One block of clone text: "init=0x0E" hex-encoded with CR LF, padded.
    QCOMPARE(radio_->Stats().lastWrite.size(), clone::kBlockSize);
    // The radio reports the final status it was set to return.
    QCOMPARE(radio_->Stats().lastWriteStatus, status);
}

void RadioCommandsTest::firmwareUpdate_data() {
    QTest::addColumn<int>("imageBytes");  // -1: a path of 600 characters; 0: dialog cancelled
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<uint>("message");  // 0: none after the confirmation
    QTest::addColumn<size_t>("sentBytes");
    QTest::addColumn<unsigned>("groups");
    QTest::addColumn<int>("range");  // the progress range of the update
    // The rows imply 160-byte blocks sent in groups of at most 100: 16001 bytes fill 101 blocks,
    // or 16160 bytes, checked as groups of 100 and 1. The progress range is then 9, against 8 for
    // a single block.
    QTest::newRow("160 bytes: one block")
        << 160 << MessageAnswer::Yes << 2058u << size_t{160} << 1u << 8;
    QTest::newRow("16001 bytes: groups of 100 and 1 blocks")
        << 16001 << MessageAnswer::Yes << 2058u << size_t{16160} << 2u << 9;
    QTest::newRow("600-character path: cut, then missing")
        << -1 << MessageAnswer::Yes << 2055u << size_t{0} << 0u << 8;
    QTest::newRow("not confirmed") << 160 << MessageAnswer::No << 0u << size_t{0} << 0u << 0;
    QTest::newRow("file dialog cancelled") << 0 << MessageAnswer::Yes << 0u << size_t{0} << 0u << 0;
}

void RadioCommandsTest::firmwareUpdate() {
    QFETCH(int, imageBytes);
    QFETCH(MessageAnswer, answer);
    QFETCH(uint, message);
    QFETCH(size_t, sentBytes);
    QFETCH(unsigned, groups);
    QFETCH(int, range);
    StartRadio();
    if (imageBytes > 0) {
        const QString image = temp_->filePath(QStringLiteral("image.bin"));
        test::WriteAll(image, QByteArray(imageBytes, 'f'));
        SetNextFileName(image);
    } else if (imageBytes < 0) {
        const QString folder = temp_->path() + u'/';
        // Folder and file name together make a path of exactly 600 characters. It is cut and then
        // not found, so message 2055 follows and nothing is sent.
        SetNextFileName(folder + QString(600 - folder.size(), u'a'));
    }
    SetNextAnswer(answer);

    Run(cmd::kFirmwareUpdate);

    // The file dialog is shown with filter 2100 and suffix 2101 in every row, including when the
    // answer is No or the dialog is cancelled.
    QCOMPARE(ShownFileFilters(), std::vector<QString>{QtFilterFromLangFilter(Lang(2100))});
    QCOMPARE(ShownFileSuffixes(), std::vector<QString>{Lang(2101)});
    QStringList expected;
    // Confirmation 2063 follows only when a file was chosen.
    if (imageBytes != 0) expected << Lang(2063);
    if (message != 0) expected << Lang(message);
    QCOMPARE(MessageTexts(), expected);
    const radiosim::RadioStats stats = radio_->Stats();
    // Checked before the early return, so rows that never connect must also show zero accepted
    // groups.
    QCOMPARE(stats.groupChecksAccepted, groups);
    if (message == 0) {
        QCOMPARE(stats.connections, 0u);
        return;
    }
    QCOMPARE(progressCaptions_, (QStringList{Lang(2052), Lang(2051)}));
    QCOMPARE(progressRanges_.back(), range);
    // The size the radio received and the image it now holds both match the padded length.
    QCOMPARE(stats.firmwareUpdatesCompleted, sentBytes > 0 ? 1u : 0u);
    QCOMPARE(stats.firmwareSize, sentBytes);
    if (sentBytes > 0) QCOMPARE(radio_->FirmwareImage().size(), sentBytes);
}

// The COM Port menu's demo radio serves the radio commands of the same window; the status bar
// says it is in use, and its address is never what the window stores.
void RadioCommandsTest::demoRadioFromTheMenu() {
    // TCP starts off, so turning the demo radio on visibly switches it on and shows the connection
    // pane.
    frame_->Connection().tcpEnable = false;
    Run(cmd::kDemoRadio);
    QVERIFY(frame_->Connection().tcpEnable);
    QVERIFY(!frame_->ConnectionPane()->isHidden());
    QVERIFY(!frame_->ConnectionPane()->text().isEmpty());

    Run(cmd::kCloneInformation);
    QCOMPARE(MessageTexts(), QStringList{});
    QVERIFY(information_.has_value());
    QCOMPARE(information_->front(), QStringLiteral("Pelion #31"));

    // Turning the demo off again hides the pane and restores TCP off.
    Run(cmd::kDemoRadio);
    QVERIFY(frame_->ConnectionPane()->isHidden());
    QVERIFY(!frame_->Connection().tcpEnable);
    // The demo is on once more when the window closes, yet the stored settings keep TCP off and no
    // address.
    Run(cmd::kDemoRadio);
    frame_.reset();
    QSettings stored(QString::fromLatin1(kSettingsCompany),
                     QString::fromLatin1(kSettingsApplication));
    QCOMPARE(stored.value(QStringLiteral("Global/TcpEnable")).toInt(), 0);
    QCOMPARE(stored.value(QStringLiteral("Global/TcpAddress")).toString(), QString());
}

QTEST_MAIN(RadioCommandsTest)
#include "RadioCommandsTest.moc"
