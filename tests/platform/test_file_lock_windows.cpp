// The lock that serialises writers of one settings file: it waits for the holder, but never
// longer than asked; it is one lock for every spelling of the same path; a holder that died lets
// the next writer in; and it leaves nothing in the settings folder.
#include "platform/platform.h"
#include "settings/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// The child this test starts: takes the lock and ends without letting go of it.
const QString kHoldAndDie = QStringLiteral("--hold-and-die");

int holdAndDie(const QString& file)
{
    auto lock = platform::lockFile(file, 0);
    std::printf(lock->locked() ? "held\n" : "refused\n");
    std::fflush(stdout);
    lock.release(); // never destroyed: the process ends owning the lock
    std::_Exit(3);
}

} // namespace

class TestFileLockWindows : public QObject {
    Q_OBJECT
private slots:
    void secondLockWaitsForTheFirst_data();
    void secondLockWaitsForTheFirst();
    void waitIsBounded_data();
    void waitIsBounded();
    void holderThatDiedLetsTheNextIn();
    void writesLeaveOnlyTheSettingsFile();

private:
    QTemporaryDir dir_;
};

void TestFileLockWindows::secondLockWaitsForTheFirst_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("waits");

    QTest::newRow("same path") << "Kelvo/settings.ini"
                               << "Kelvo/settings.ini" << true;
    QTest::newRow("other letter case") << "Kelvo/settings.ini"
                                       << "KELVO/Settings.INI" << true;
    QTest::newRow("backslashes and dot segments") << "Kelvo/settings.ini"
                                                  << "Kelvo\\.\\..\\Kelvo\\settings.ini" << true;
    QTest::newRow("another file") << "Kelvo/settings.ini"
                                  << "Kelvo/other.ini" << false;
}

// The second writer is another thread here, as it would be another process.
void TestFileLockWindows::secondLockWaitsForTheFirst()
{
    QFETCH(QString, held);
    QFETCH(QString, wanted);
    QFETCH(bool, waits);
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Kelvo")));
    const QString root = dir_.path() + QLatin1Char('/');

    auto first = platform::lockFile(root + held, 0);
    QVERIFY(first->locked());
    std::atomic<bool> taken{false};
    std::atomic<bool> lockedInThread{false};
    QThread* other = QThread::create([&] {
        auto second = platform::lockFile(root + wanted, 10000);
        lockedInThread = second->locked();
        taken = true;
    });
    other->start();
    const bool tookAtOnce = QTest::qWaitFor([&] { return taken.load(); }, 500);
    first.reset();
    QVERIFY(other->wait(10000));
    delete other;
    QCOMPARE(tookAtOnce, !waits);
    QVERIFY(taken);
    QVERIFY(lockedInThread);
}

void TestFileLockWindows::waitIsBounded_data()
{
    QTest::addColumn<bool>("sameThread");
    QTest::addColumn<int>("waitMs");

    // A thread that holds a mutex may take it again; the lock must not let it.
    QTest::newRow("same thread, one try") << true << 0;
    QTest::newRow("same thread, short wait") << true << 400;
    QTest::newRow("other thread, one try") << false << 0;
    QTest::newRow("other thread, short wait") << false << 400;
}

// A holder that keeps the lock costs the next writer the time it asked to wait, and no more.
void TestFileLockWindows::waitIsBounded()
{
    QFETCH(bool, sameThread);
    QFETCH(int, waitMs);
    const QString file = dir_.filePath(QStringLiteral("bounded.ini"));
    auto first = platform::lockFile(file, 0);
    QVERIFY(first->locked());

    bool locked = true;
    QString error;
    qint64 waited = -1;
    auto attempt = [&] {
        QElapsedTimer clock;
        clock.start();
        auto second = platform::lockFile(file, waitMs);
        waited = clock.elapsed();
        locked = second->locked();
        error = second->error();
    };
    if (sameThread) {
        attempt();
    } else {
        QThread* other = QThread::create(attempt);
        other->start();
        QVERIFY(other->wait(10000));
        delete other;
    }
    QVERIFY(!locked);
    QVERIFY2(error.contains(QStringLiteral("held its lock")), qPrintable(error));
    QVERIFY2(waited >= waitMs - 20 && waited < waitMs + 500, qPrintable(QString::number(waited)));

    // Once let go, it is free at once for either.
    first.reset();
    auto again = platform::lockFile(file, 0);
    QVERIFY(again->locked());
}

// A writer killed while it held the lock: the system lets go for it, and the next writer gets the
// lock (the file is whole, since every write replaces it in one step).
void TestFileLockWindows::holderThatDiedLetsTheNextIn()
{
    const QString file = dir_.filePath(QStringLiteral("died.ini"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kHoldAndDie, file});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("held"));
    QCOMPARE(child.exitCode(), 3);

    auto next = platform::lockFile(file, 2000);
    QVERIFY2(next->locked(), qPrintable(next->error()));
}

// A user looking into the settings folder finds settings.ini and nothing else, after writes and
// removals alike.
void TestFileLockWindows::writesLeaveOnlyTheSettingsFile()
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/settings.ini");
    for (int i = 0; i < 20; ++i)
        QCOMPARE(ini::writeValue(file, "Software\\Kelvo", "key" + QByteArray::number(i % 5), QByteArray::number(i)),
                 ini::WriteStatus::Ok);
    QCOMPARE(ini::removeValue(file, "Software\\Kelvo", "key0"), ini::WriteStatus::Ok);
    {
        auto held = platform::lockFile(file, 0);
        QVERIFY(held->locked());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("settings.ini")});
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("settings.ini")});
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == kHoldAndDie)
        return holdAndDie(args[2]);
    TestFileLockWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_lock_windows.moc"
