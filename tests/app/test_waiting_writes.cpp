// Settings writes that find the file's lock held by another writer wait instead of being lost:
// they are written, in order and with the newest value of each key, as soon as the lock is free,
// reads see them meanwhile, and at the end only what is still unsaved is given up.
#include "platform/platform.h"
#include "platform/text_files.h"
#include "settings/ini_file.h"
#include "settings/waiting_writes.h"
#include "support/file_bytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray contents(const QString& path) { return testing::fileBytes(path); }
bool put(const QString& path, const QByteArray& bytes) { return testing::putFileBytes(path, bytes); }

bool save(const QString& file, const QByteArray& key, const QByteArray& value)
{
    return saveSettingValue(file, "s", key, &value);
}

} // namespace

class TestWaitingWrites : public QObject {
    Q_OBJECT
private slots:
    void writtenOnceTheLockIsFree();
    void givenUpAtTheEndWhileStillHeld();
    void aFolderThatIsGoneIsNoLockToWaitFor();
};

void TestWaitingWrites::writtenOnceTheLockIsFree()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(put(path, "[s]\nkeep=1\nunhide=true\n"));
    auto holder = platform::lockFile(path, 0);
    QVERIFY(holder->locked());

    // The first write waits for the lock once; those behind it do not.
    QVERIFY(save(path, "gaugeSize", "30"));
    QVERIFY(save(path, "maximiseFormX", " 100"));
    QVERIFY(saveSettingValue(path, "s", "unhide", nullptr));
    QVERIFY(save(path, "GAUGESIZE", "40")); // the newest value, in the first one's place
    QVERIFY(settingsWaitForLock());
    QCOMPARE(contents(path), QByteArray("[s]\nkeep=1\nunhide=true\n"));
    QCOMPARE(readValueAsSaved(path, "s", "gaugesize"), QByteArray("40"));
    const auto keys = readSectionAsSaved(path, "S", nullptr);
    QCOMPARE(keys.value("maximiseformx"), QByteArray(" 100"));
    QVERIFY(!keys.contains("unhide"));
    QCOMPARE(keys.value("keep"), QByteArray("1"));

    holder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!settingsWaitForLock(), 3000);
    QCOMPARE(contents(path), QByteArray("[s]\nkeep=1\ngaugeSize=40\nmaximiseFormX=\" 100\"\n"));
}

void TestWaitingWrites::givenUpAtTheEndWhileStillHeld()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(put(path, "[s]\nk=1\n"));
    const auto holder = platform::lockFile(path, 0);
    QVERIFY(holder->locked());
    QVERIFY(save(path, "k", "2"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!finishWaitingSettings(1000));
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!settingsWaitForLock());
    QCOMPARE(readValueAsSaved(path, "s", "k"), QByteArray("1"));
    QCOMPARE(contents(path), QByteArray("[s]\nk=1\n"));
}

// A lock that cannot even be made (the settings folder was deleted) is a failed write, not one
// to wait for: waiting would hold it, and every write behind it, for good.
void TestWaitingWrites::aFolderThatIsGoneIsNoLockToWaitFor()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone/settings.ini"));
    QVERIFY(!save(gone, "gaugeSize", "30"));
    QVERIFY(!settingsWaitForLock());

    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(save(path, "gaugeSize", "40"));
    // A new file gets the system's own line ending.
    const QByteArray eol = platform::newLineEnding();
    QCOMPARE(contents(path), "[s]" + eol + "gaugeSize=40" + eol);
}

QTEST_GUILESS_MAIN(TestWaitingWrites)
#include "test_waiting_writes.moc"
