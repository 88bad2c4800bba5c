// The lock that keeps one widget per settings file: one holder per file, wherever the lock file
// can live; two routes to one file are one file; another file is another lock; the settings
// writers' own lock is not blocked by it; a program the holder starts does not inherit it.
#include "platform/platform.h"
#include "platform/system_services.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString settingsIn(const QString& folder)
{
    QDir().mkpath(folder);
    return folder + QStringLiteral("/settings.ini");
}

} // namespace

class TestInstanceLockLinux : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneHolderPerFile_data();
    void oneHolderPerFile();
    void twoRoutesToOneFile();
    void settingsWritesGoOn();
    void startedProgramsDoNotKeepIt();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray runtimeBefore_;
};

void TestInstanceLockLinux::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    runtimeBefore_ = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestInstanceLockLinux::cleanup()
{
    if (runtimeBefore_.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtimeBefore_);
}

// Where the lock file goes: the runtime folder when it is the user's own, else a private folder
// below /tmp; never beside settings.ini while either can hold it.
void TestInstanceLockLinux::oneHolderPerFile_data()
{
    QTest::addColumn<QString>("runtime");   // relative to the temporary folder; empty: unset
    QTest::addColumn<int>("runtimeMode");
    QTest::addColumn<bool>("inRuntime");
    QTest::newRow("private runtime folder") << "run" << 0700 << true;
    QTest::newRow("no runtime folder") << "" << 0 << false;
    QTest::newRow("runtime folder open to others") << "run" << 0777 << false;
    QTest::newRow("runtime folder missing") << "gone" << -1 << false;
    QTest::newRow("relative runtime folder") << "." << 0 << false;
}

void TestInstanceLockLinux::oneHolderPerFile()
{
    QFETCH(QString, runtime);
    QFETCH(int, runtimeMode);
    QFETCH(bool, inRuntime);
    const QString runtimeDir = dir_->filePath(runtime);
    if (runtimeMode > 0) {
        QVERIFY(QDir().mkpath(runtimeDir));
        QCOMPARE(::chmod(QFile::encodeName(runtimeDir).constData(), mode_t(runtimeMode)), 0);
    }
    if (runtime == QLatin1String("."))
        qputenv("XDG_RUNTIME_DIR", "relative/run");
    else if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));

    const QString file = settingsIn(dir_->filePath(QStringLiteral("config/Kelvo")));
    {
        const auto first = platform::lockInstance(file);
        QVERIFY(!first->heldElsewhere());
        QVERIFY(platform::lockInstance(file)->heldElsewhere());
        QVERIFY(platform::lockInstance(file)->heldElsewhere()); // a refused attempt leaves it as it was
        // Another settings file has a lock of its own.
        QVERIFY(!platform::lockInstance(settingsIn(dir_->filePath(QStringLiteral("other/Kelvo"))))->heldElsewhere());

        const QStringList inRun = QDir(runtimeDir).entryList({QStringLiteral("kelvo-*.lock")}, QDir::Files);
        const bool inSettings = QFileInfo::exists(dir_->filePath(QStringLiteral("config/Kelvo/.kelvo-instance.lock")));
        const QString tmpLock = QStringLiteral("/tmp/kelvo-%1/kelvo-%2.lock")
                                    .arg(::geteuid())
                                    .arg(platform::instanceKey(file, Qt::CaseSensitive));
        const bool inTmp = QFileInfo::exists(tmpLock);
        QFile::remove(tmpLock); // the lock holds through its descriptor, not its name
        QCOMPARE(runtimeMode > 0 && !inRun.isEmpty(), inRuntime);
        QCOMPARE(inTmp, !inRuntime);
        QVERIFY(!inSettings);
    }
    // Let go by its holder, the lock is free at once, though its file stays.
    QVERIFY(!platform::lockInstance(file)->heldElsewhere());
}

void TestInstanceLockLinux::twoRoutesToOneFile()
{
    const QString real = dir_->filePath(QStringLiteral("real"));
    const QString file = settingsIn(real + QStringLiteral("/Kelvo"));
    QVERIFY(QFile::link(real, dir_->filePath(QStringLiteral("link"))));
    const auto held = platform::lockInstance(file);
    QVERIFY(!held->heldElsewhere());
    QVERIFY(platform::lockInstance(dir_->filePath(QStringLiteral("link/Kelvo/settings.ini")))->heldElsewhere());
    QVERIFY(platform::lockInstance(dir_->filePath(QStringLiteral("real/Kelvo/../Kelvo/settings.ini")))->heldElsewhere());
}

// Settings writes lock the settings folder; a running widget must never hold them up.
void TestInstanceLockLinux::settingsWritesGoOn()
{
    const QString file = settingsIn(dir_->filePath(QStringLiteral("config/Kelvo")));
    const auto held = platform::lockInstance(file);
    QVERIFY(!held->heldElsewhere());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(platform::lockFile(file, 0)->locked());
    QVERIFY(clock.elapsed() < 1000);
}

// A command started from the widget (the double-click) may outlive it; it must not keep the lock.
void TestInstanceLockLinux::startedProgramsDoNotKeepIt()
{
    const QString file = settingsIn(dir_->filePath(QStringLiteral("config/Kelvo")));
    auto held = platform::lockInstance(file);
    QVERIFY(!held->heldElsewhere());
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(child.waitForStarted());
    held.reset();
    const bool free = !platform::lockInstance(file)->heldElsewhere();
    child.kill();
    child.waitForFinished();
    QVERIFY(free);
}

QTEST_GUILESS_MAIN(TestInstanceLockLinux)
#include "test_instance_lock_linux.moc"
