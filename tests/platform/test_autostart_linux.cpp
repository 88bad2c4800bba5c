// The XDG autostart entry: its Exec line must start the very program it was given, whatever
// characters the program's path holds, and its TryExec must name the same file.
#include "platform/system_services.h"

#include <QtTest>

namespace {

// Reads the variable on every call, so the path follows the temporary folder that initTestCase
// puts there.
QString entryPath() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/kelvo.desktop"); }

// Returns the text after "key=" exactly as it stands in the file, with no unescaping, so the
// expected values must be written in their escaped form. The first matching line wins. A missing
// file or key gives a null string.
QString entryValue(const QString& key)
{
    QFile f(entryPath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Matching from the line start with the equals sign included keeps "Exec" from picking up the
    // "TryExec=" line.
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

// Logs the writer's own error text before returning false, since a QVERIFY around this call would
// show only that it failed.
bool write(bool enabled, const QString& program)
{
    QString error;
    const bool ok = platform::system::makeAutostart()->write(enabled, program, &error);
    if (!ok)
        qWarning("autostart write failed: %s", qPrintable(error));
    return ok;
}

// Runs a helper program; true when it exits with 0. Output goes to the test log on failure.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    // Merged so that readAll below also returns what the helper wrote to its error stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The wait also returns false when the program could not be started. The exit status is tested
    // before the code because the code means nothing after a crash.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), p.readAll().constData());
        return false;
    }
    return true;
}

} // namespace

// All tests share one entry file below dir_, and each one writes it before reading it, so none
// depends on what an earlier one left behind.
class TestAutostartLinux : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void execLine_data();
    void execLine();
    void startsTheProgram();
    void sessionSkipsAGoneProgram();
    void switchingOffKeepsTheEntry();

private:
    // Holds the configuration folder, the helper scripts and the generated units; it is deleted
    // together with the test object.
    QTemporaryDir dir_;
};

void TestAutostartLinux::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Set for the whole process, so gio and the systemd generator inherit it as well. Without it
    // the tests would work on the autostart folder of the user running them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
}

// Exec passes through two layers: quoting puts a backslash before a dollar, backquote, double
// quote or backslash, then the string escapes double every backslash. TryExec gets the second
// layer only. The literals here add C++ escaping on top, so four backslashes in the source are two
// in the file.
void TestAutostartLinux::execLine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("tryExec"); // a plain string value: no quotes, only the string escapes

    QTest::newRow("plain") << "/usr/bin/kelvo"
                           << "\"/usr/bin/kelvo\""
                           << "/usr/bin/kelvo";
    QTest::newRow("space") << "/opt/my apps/kelvo"
                           << "\"/opt/my apps/kelvo\""
                           << "/opt/my apps/kelvo";
    // Traced for the dollar: a$b is quoted to a\$b, and the string layer makes that a\\$b in the
    // file. TryExec has no quoting layer, so its dollar stays bare.
    QTest::newRow("dollar and backquote") << "/home/a$b/`x`/kelvo"
                                          << "\"/home/a\\\\$b/\\\\`x\\\\`/kelvo\""
                                          << "/home/a$b/`x`/kelvo";
    QTest::newRow("double quote") << "/tmp/say \"hi\"/kelvo"
                                  << "\"/tmp/say \\\\\"hi\\\\\"/kelvo\""
                                  << "/tmp/say \"hi\"/kelvo";
    // One backslash becomes two by quoting and four by the string escapes; in TryExec it becomes
    // just two.
    QTest::newRow("backslash") << "/tmp/a\\b/kelvo"
                               << "\"/tmp/a\\\\\\\\b/kelvo\""
                               << "/tmp/a\\\\b/kelvo";
    // A percent sign introduces a field code in Exec and is doubled there. TryExec knows no field
    // codes and keeps the single one.
    QTest::newRow("percent") << "/tmp/100%/kelvo"
                             << "\"/tmp/100%%/kelvo\""
                             << "/tmp/100%/kelvo";
    QTest::newRow("single quote and semicolon") << "/tmp/it's;here/kelvo"
                                                << "\"/tmp/it's;here/kelvo\""
                                                << "/tmp/it's;here/kelvo";
    // A raw newline would end the entry's line, so it is written as a backslash and an n. That
    // backslash comes from the string layer itself and is therefore not doubled in Exec.
    QTest::newRow("newline and tab") << "/tmp/a\nb\tc/kelvo"
                                     << "\"/tmp/a\\nb\\tc/kelvo\""
                                     << "/tmp/a\\nb\\tc/kelvo";
    // The closing quote protects the blank in Exec. TryExec has no quotes, so its last blank must
    // be written as \s to stay visible as part of the value.
    QTest::newRow("blank at the end") << "/tmp/kelvo "
                                      << "\"/tmp/kelvo \""
                                      << "/tmp/kelvo\\s";
}

void TestAutostartLinux::execLine()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QFETCH(QString, tryExec);
    QVERIFY(write(true, program));
    QCOMPARE(entryValue(QStringLiteral("Exec")), exec);
    QCOMPARE(entryValue(QStringLiteral("TryExec")), tryExec);

    // The exact comparisons above have already run at this point, so a machine without the
    // validator skips only this additional check.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/setup-deps.sh installs it)");
    QVERIFY(run(validator, {entryPath()}));
}

// A desktop's own launcher reads the entry and starts the program at a path full of characters
// that need quoting.
void TestAutostartLinux::startsTheProgram()
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QSKIP("gio is not installed (scripts/setup-deps.sh installs it)");

    // $HOME and `x` would be expanded if a shell ever saw the path unquoted, and the program would
    // then not be found.
    const QString folder = dir_.filePath(QStringLiteral("odd 'folder' $HOME `x` \"q\" a\\b"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/kelvo");
    const QString marker = dir_.filePath(QStringLiteral("started"));
    {
        // The inner block closes the file before it is launched: the text has to be flushed, and
        // Linux refuses to execute a file that is still open for writing.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script records the path it was started under. printf with %s adds no newline, so the
        // marker can be compared with the path as it is.
        script.write("#!/bin/sh\nprintf '%s' \"$0\" > \"$KELVO_MARKER\"\n");
    }
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(write(true, program));

    qputenv("KELVO_MARKER", QFile::encodeName(marker));
    QVERIFY(run(gio, {QStringLiteral("launch"), entryPath()}));
    // gio may return before the script has run. Waiting for content rather than existence matters
    // because the shell creates the marker empty before printf fills it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QFile::decodeName(f.readAll()), program);
}

// A session's autostart reads TryExec: the entry of a program at a path with blanks and quotes is
// started, and once the program is gone (the package removed) the entry is skipped for want of
// the TryExec program. systemd's autostart generator says which key made it skip. (It reads
// backslashes and %% in Exec its own way, so none here: gio above covers those.)
void TestAutostartLinux::sessionSkipsAGoneProgram()
{
    const QString generator = QStringLiteral("/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator");
    if (!QFileInfo(generator).isExecutable())
        QSKIP("systemd's autostart generator is not installed");

    const QString folder = dir_.filePath(QStringLiteral("with space 'q'"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/kelvo");
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
    }
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(write(true, program));

    // Runs the generator over our entry alone; returns what it logged.
    const auto generate = [&](const QString& out) {
        QDir().mkpath(out);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points to a folder that is not created here, so entries installed on the machine stay
        // out of the run. Our own entry is found through the inherited XDG_CONFIG_HOME.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir_.filePath(QStringLiteral("no-system-entries")));
        // The reason for skipping an entry is looked for in the output below, hence the detailed
        // log level.
        env.insert(QStringLiteral("SYSTEMD_LOG_LEVEL"), QStringLiteral("debug"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(generator, {out});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAll());
    };
    const QString unit = QStringLiteral("/app-kelvo@autostart.service");
    const QString before = dir_.filePath(QStringLiteral("units-before"));
    const QString log = generate(before);
    // The counter-check: a unit does appear while the program exists, so its absence later can be
    // put down to the rename.
    QVERIFY2(QFileInfo::exists(before + unit), qPrintable(log));

    QVERIFY(QFile::rename(program, program + QStringLiteral(".gone")));
    // A fresh output folder, because the unit from the first run still lies in the other one.
    const QString after = dir_.filePath(QStringLiteral("units-after"));
    const QString skipped = generate(after);
    QVERIFY(!QFileInfo::exists(after + unit));
    // A missing unit alone could also mean that the generator failed to run; the log has to name
    // the key.
    QVERIFY2(skipped.contains(QStringLiteral("TryExec")), qPrintable(skipped));
}

// Switching off rewrites the entry instead of deleting it: both flags flip together and Exec keeps
// the program. Switching on again with another path must replace the old Exec, not just flip the
// flags back.
void TestAutostartLinux::switchingOffKeepsTheEntry()
{
    QVERIFY(write(true, QStringLiteral("/usr/bin/kelvo")));
    QCOMPARE(entryValue(QStringLiteral("Hidden")), QStringLiteral("false"));
    QCOMPARE(entryValue(QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("true"));

    QVERIFY(write(false, QStringLiteral("/usr/bin/kelvo")));
    QVERIFY(QFileInfo::exists(entryPath()));
    QCOMPARE(entryValue(QStringLiteral("Hidden")), QStringLiteral("true"));
    QCOMPARE(entryValue(QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("false"));
    QCOMPARE(entryValue(QStringLiteral("Exec")), QStringLiteral("\"/usr/bin/kelvo\""));

    QVERIFY(write(true, QStringLiteral("/usr/local/bin/kelvo")));
    QCOMPARE(entryValue(QStringLiteral("Hidden")), QStringLiteral("false"));
    QCOMPARE(entryValue(QStringLiteral("Exec")), QStringLiteral("\"/usr/local/bin/kelvo\""));
}

QTEST_GUILESS_MAIN(TestAutostartLinux)
#include "test_autostart_linux.moc"
