// Starting the double-click command on Windows: as the user, without cmd.exe interpreting it.
#include "platform/system_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void startCommand_data();
    void startCommand();
    void splitCommand_data();
    void splitCommand();
    void environment();
};

void TestShellWindows::startCommand_data()
{
    QTest::addColumn<QString>("command"); // %SYSTEMROOT% stands for the system folder
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("marker"); // the command writes marker.txt into the working folder

    QTest::newRow("program on the path, with arguments") << "cmd.exe /c echo started> marker.txt" << true << true;
    QTest::newRow("program by full path")
        << "%SYSTEMROOT%\\system32\\cmd.exe /c echo started> marker.txt" << true << true;
    // No command interpreter sees the line: "&" is only an argument of the program.
    QTest::newRow("no command interpreter") << "hostname.exe & cmd.exe /c echo started> marker.txt" << true << false;
    QTest::newRow("missing program") << "no-such-program-of-kelvo.exe /c echo started> marker.txt" << false << false;
    QTest::newRow("blank") << "   " << false << false;
}

// The command runs in the given working folder: the marker it writes lands there.
void TestShellWindows::startCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, started);
    QFETCH(bool, marker);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    command.replace(QLatin1String("%SYSTEMROOT%"), qEnvironmentVariable("SYSTEMROOT"));
    const auto shell = platform::system::makeShell();
    QCOMPARE(shell->startCommand(shell->splitCommand(command), dir.path()), started);
    const QString markerFile = dir.path() + QStringLiteral("/marker.txt");
    if (marker) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(markerFile), 20000);
    } else {
        QTest::qWait(started ? 3000 : 0); // time enough for a wrongly started interpreter
        QVERIFY(!QFile::exists(markerFile));
    }
}

void TestShellWindows::splitCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("quoted program path with a blank")
        << R"("C:\Program Files\Viewer\view.exe" /open "C:\My Pictures\a.png")"
        << QStringList{R"(C:\Program Files\Viewer\view.exe)", "/open", R"(C:\My Pictures\a.png)"};
    QTest::newRow("unquoted path splits at its blank")
        << R"(C:\Program Files\x.exe)" << QStringList{R"(C:\Program)", R"(Files\x.exe)"};
    QTest::newRow("backslashes before a quote") << R"(prog "a\"b" c\\)" << QStringList{"prog", R"(a"b)", R"(c\\)"};
    QTest::newRow("blanks around") << "  notepad.exe   file.txt  " << QStringList{"notepad.exe", "file.txt"};
    QTest::newRow("blank") << "   " << QStringList{};
}

// The words are those the started program's own C runtime would see.
void TestShellWindows::splitCommand()
{
    QFETCH(QString, command);
    QFETCH(QStringList, words);
    QCOMPARE(platform::system::makeShell()->splitCommand(command), words);
}

void TestShellWindows::environment()
{
    const auto shell = platform::system::makeShell();
    QVERIFY(!shell->environment(QStringLiteral("SYSTEMROOT")).isEmpty());
    QCOMPARE(shell->environment(QStringLiteral("USERPROFILE")), qEnvironmentVariable("USERPROFILE"));
    QVERIFY(shell->environment(QStringLiteral("KELVO_NO_SUCH_VARIABLE")).isEmpty());
}

QTEST_GUILESS_MAIN(TestShellWindows)
#include "test_shell_windows.moc"
