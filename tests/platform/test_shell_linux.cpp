// Opening a folder or file on Linux: the answer is the desktop opener's exit status, known only
// once it has ended, and the event loop keeps running while it works.
#include "platform/platform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

// Puts a shell script named xdg-open at the front of PATH and lets platform::shell() run it. The
// script notes its argument in the file "asked" and then ends in the way the row demands, so a
// test can check both what was asked for and how the ending was reported.
class TestShellLinux : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        savedPath_ = qgetenv("PATH");
        // The stand-in opener comes first; the shell it is written in still comes from the system.
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + savedPath_);
        platform::setShell(nullptr);
    }
    void cleanupTestCase() { qputenv("PATH", savedPath_); }

    void answerIsTheOpenersExitStatus_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opener succeeds") << QByteArray("exit 0") << true;
        QTest::newRow("no program for it") << QByteArray("echo 'no method available' >&2; exit 3") << false;
        QTest::newRow("file manager fails") << QByteArray("exit 4") << false;
        // A sleep of 0.6 s leaves room for about twelve ticks of the 50 ms timer; the test asks
        // for five, which tolerates a busy machine.
        QTest::newRow("slow opener succeeds") << QByteArray("sleep 0.6; exit 0") << true;
        // $$ is the script's own process id, so it dies by a signal and leaves no ordinary exit
        // status.
        QTest::newRow("opener killed") << QByteArray("kill -9 $$") << false;
    }

    void answerIsTheOpenersExitStatus()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opened);
        writeOpener(body);
        // Empty until the callback runs, which keeps "not answered yet" apart from "answered
        // false".
        std::optional<bool> answer;
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        platform::shell().openThen(dir_.path(), [&](bool ok) { answer = ok; });
        // Not answered from the opener's start: only its end says whether the folder opened.
        QVERIFY(!answer.has_value());
        // Waiting here runs the event loop, which the ticker needs in order to count.
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
        QCOMPARE(*answer, opened);
        // The opener must receive the folder as one argument, a fully encoded file URL. Trimming
        // removes the newline that printf adds.
        QCOMPARE(readFile(dir_.filePath(QStringLiteral("asked"))).trimmed(),
                 QUrl::fromLocalFile(dir_.path()).toString(QUrl::FullyEncoded).toUtf8());
        if (body.startsWith("sleep"))
            QVERIFY2(ticks >= 5, "the event loop stood still while the opener ran");
    }

    void nothingToOpenIsAFailureWithoutTheOpener()
    {
        writeOpener("exit 0");
        // The folder is shared by the tests, so a note left by an earlier row would look like a
        // call made here.
        QFile::remove(dir_.filePath(QStringLiteral("asked")));
        std::optional<bool> answer;
        platform::shell().openThen(QStringLiteral("   "), [&](bool ok) { answer = ok; });
        // A blank path is answered before openThen() returns, with no event loop in between.
        QVERIFY(answer.has_value());
        QVERIFY(!*answer);
        // Gives an opener started by mistake time to leave its note.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("asked"))));
    }

private:
    void writeOpener(const QByteArray& body)
    {
        const QString path = dir_.filePath(QStringLiteral("xdg-open"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >\"" + QFile::encodeName(dir_.filePath(QStringLiteral("asked")))
                   + "\"\n" + body + "\n");
        // Closing flushes the script to disk before anything tries to run it.
        file.close();
        // A newly created file has no execute permission, and without it the script could not be
        // started.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QByteArray savedPath_;
};

QTEST_MAIN(TestShellLinux)
#include "test_shell_linux.moc"
