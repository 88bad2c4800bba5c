// The lock that serialises writers of one settings file: it waits for the holder, it is one lock
// for every spelling of the same path, and it leaves nothing in the settings folder.
#include "app/ini_file.h"
#include "platform/platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

class TestFileLockWindows : public QObject {
    Q_OBJECT
private slots:
    void secondLockWaitsForTheFirst_data();
    void secondLockWaitsForTheFirst();
    void writesLeaveOnlyTheSettingsFile();

private:
    QTemporaryDir dir_;
};

void TestFileLockWindows::secondLockWaitsForTheFirst_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("waits");

    QTest::newRow("same path") << "Kelvo/settings.ini" << "Kelvo/settings.ini" << true;
    QTest::newRow("other letter case") << "Kelvo/settings.ini" << "KELVO/Settings.INI" << true;
    QTest::newRow("backslashes and dot segments") << "Kelvo/settings.ini" << "Kelvo\\.\\..\\Kelvo\\settings.ini" << true;
    QTest::newRow("another file") << "Kelvo/settings.ini" << "Kelvo/other.ini" << false;
}

// The mutex belongs to a thread, so the second writer is another thread here, as it would be
// another process.
void TestFileLockWindows::secondLockWaitsForTheFirst()
{
    QFETCH(QString, held);
    QFETCH(QString, wanted);
    QFETCH(bool, waits);
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Kelvo")));
    const QString root = dir_.path() + QLatin1Char('/');

    auto first = platform::lockFile(root + held);
    QVERIFY(first->locked());
    std::atomic<bool> taken{false};
    std::atomic<bool> lockedInThread{false};
    QThread* other = QThread::create([&] {
        auto second = platform::lockFile(root + wanted);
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
        auto held = platform::lockFile(file);
        QVERIFY(held->locked());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("settings.ini")});
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("settings.ini")});
}

QTEST_GUILESS_MAIN(TestFileLockWindows)
#include "test_file_lock_windows.moc"
