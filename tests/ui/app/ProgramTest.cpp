/*
 * Starts the built program as a child process once per data row, with that row's arguments and
 * environment, and checks how it ends. Environment removes the display variables from the test's
 * own environment, points home, configuration and run-time folders at a fresh temporary folder,
 * and adds the row's entries last, so a row can name a display or a platform. startsAsAsked waits
 * for the exit, then compares the exit code, the words expected on standard output, and the count
 * and content of the non-empty standard-error lines.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/PelionVersion.h"

// The program as a user starts it from a shell: what it prints and the exit code it ends with,
// with and without a display.
namespace {

// The environment of the test without any display; `extra` entries are "NAME=value".
QProcessEnvironment Environment(const QStringList& extra, const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With all three removed, a row without extra entries sees no display of any kind, whatever
    // the machine running the test has.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Settings and run-time files of the program stay inside the test's folder.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    for (const QString& entry : extra) {
        // The name is the part before the first "=" and the value is everything after it, so
        // "DISPLAY=:64999" sets DISPLAY to ":64999". An entry replaces any value already present.
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
    return environment;
}

QStringList Lines(const QByteArray& output) {
    // Empty parts are dropped, so a trailing line feed adds no line: "no display\n" counts as one.
    return QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void startsAsAsked_data();
    void startsAsAsked();
};

void ProgramTest::startsAsAsked_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("stdoutHas");
    QTest::addColumn<int>("stderrLines");  // -1: not counted
    QTest::addColumn<QString>("stderrHas");

    const QStringList noDisplay;
    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const QString version = QStringLiteral(PELION_VERSION);
    const QString qt = QString::fromLatin1(qVersion());
    QTest::newRow("--help without a display")
        << QStringList{"--help"} << noDisplay << 0
        << QStringList{"Usage:", "[file]", "--help", "--version"} << 0 << "";
    QTest::newRow("-h") << QStringList{"-h"} << noDisplay << 0 << QStringList{"Usage:"} << 0 << "";
    QTest::newRow("--version without a display")
        << QStringList{"--version"} << noDisplay << 0
        << QStringList{"pelion", "Pelion #31", version, "Qt " + qt} << 0 << "";
    QTest::newRow("-v with a display")
        << QStringList{"-v"} << offscreen << 0 << QStringList{version, "Qt " + qt} << 0 << "";
    // Started without a display, the program ends with code 2 and one line on standard error
    // naming the reason, both with and without a file argument.
    QTest::newRow("no display") << QStringList{} << noDisplay << 2 << QStringList{} << 1
                                << "no display";
    QTest::newRow("no display, a file given")
        << QStringList{"a.ini"} << noDisplay << 2 << QStringList{} << 1 << "no display";
    // A display that is named but cannot be reached: Qt's reason in one line, no abort.
    QTest::newRow("display that cannot be opened")
        << QStringList{} << QStringList{"DISPLAY=:64999"} << 2 << QStringList{} << 1
        << "cannot open the display";
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << offscreen << 2 << QStringList{} << 1 << "bogus";
    // The program exits 0 on its own after painting once, and its standard error is not counted.
    QTest::newRow("starts and ends after its first paint")
        << QStringList{"--exit-after-first-paint"} << offscreen << 0 << QStringList{} << -1 << "";
}

void ProgramTest::startsAsAsked() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stdoutHas);
    QFETCH(int, stderrLines);
    QFETCH(QString, stderrHas);
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcess program;
    program.setProcessEnvironment(Environment(environment, home.path()));
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(PELION_TEST_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    // Generous: the sanitised build starts slowly on a busy machine.
    QVERIFY(program.waitForFinished(120000));

    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();
    // A crash or abort fails here, with whatever the program wrote to standard error as the
    // message.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, err.constData());
    QVERIFY2(program.exitCode() == exitCode, err.constData());
    for (const QString& text : stdoutHas) {
        QVERIFY2(QString::fromLocal8Bit(out).contains(text), qPrintable(text));
    }
    // A failing run that should print nothing on standard output must leave it empty, so its error
    // text goes only to standard error.
    if (stdoutHas.isEmpty() && exitCode != 0) QVERIFY(out.isEmpty());
    if (stderrLines >= 0) QCOMPARE(Lines(err).size(), stderrLines);
    // An empty stderrHas is contained in any text, so rows that expect nothing particular there
    // pass this check.
    QVERIFY2(QString::fromLocal8Bit(err).contains(stderrHas), err.constData());
}

// The test itself only runs a process and needs no GUI application object.
QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
