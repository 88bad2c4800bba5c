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

void setRuntime(const QString& runtime)
{
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// A widget started from a desktop session has XDG_RUNTIME_DIR, one started from a service or a
// shell without a session may not, or may have another: every start for the file finds the same
// lock, and none of it lies beside settings.ini.
void TestInstanceLockLinux::oneHolderPerFile_data()
{
    QTest::addColumn<QString>("firstRuntime"); // "private", "open" (to others), "relative", "" (empty), null (unset)
    QTest::addColumn<QString>("secondRuntime");
    QTest::newRow("both without") << QString() << QString();
    QTest::newRow("private runtime folder, then none") << "private" << QString();
    QTest::newRow("none, then a private runtime folder") << QString() << "private";
    QTest::newRow("private runtime folder, then empty") << "private"
                                                        << "";
    QTest::newRow("folder open to others, then private") << "open"
                                                         << "private";
    QTest::newRow("relative, then private") << "relative"
                                            << "private";
}

void TestInstanceLockLinux::oneHolderPerFile()
{
    QFETCH(QString, firstRuntime);
    QFETCH(QString, secondRuntime);
    const QHash<QString, QString> runtimes{{"private", dir_->filePath(QStringLiteral("run"))},
                                           {"open", dir_->filePath(QStringLiteral("open"))},
                                           {"relative", QStringLiteral("relative/run")},
                                           {"", QStringLiteral("")}};
    QVERIFY(QDir().mkpath(runtimes["private"]));
    QCOMPARE(::chmod(QFile::encodeName(runtimes["private"]).constData(), 0700), 0);
    QVERIFY(QDir().mkpath(runtimes["open"]));
    QCOMPARE(::chmod(QFile::encodeName(runtimes["open"]).constData(), 0777), 0);
    auto runtime = [&](const QString& which) { return which.isNull() ? QString() : runtimes.value(which); };

    const QString file = settingsIn(dir_->filePath(QStringLiteral("config/Kelvo")));
    {
        setRuntime(runtime(firstRuntime));
        const auto first = platform::lockInstance(file);
        QVERIFY(!first->heldElsewhere());
        setRuntime(runtime(secondRuntime));
        QVERIFY(platform::lockInstance(file)->heldElsewhere());
        QVERIFY(platform::lockInstance(file)->heldElsewhere()); // a refused attempt leaves it as it was
        // Another settings file has a lock of its own.
        QVERIFY(!platform::lockInstance(settingsIn(dir_->filePath(QStringLiteral("other/Kelvo"))))->heldElsewhere());
        // Nothing of it in the settings folder.
        QCOMPARE(QDir(dir_->filePath(QStringLiteral("config/Kelvo")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(runtimes["private"]).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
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
    QVERIFY(
        platform::lockInstance(dir_->filePath(QStringLiteral("real/Kelvo/../Kelvo/settings.ini")))->heldElsewhere());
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
