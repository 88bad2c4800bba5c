// The libcanberra player: a failed sound system is tried again on a later play, at most every
// few seconds, and nothing of the sound library's own complaints reaches standard error.
#include "platform/linux/sound_linux.h"
#include "support/test_support.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

using platform::system::CanberraSound;

namespace {

const QString kSound = testing::buildTreeProgramFolder() + QStringLiteral("/resources/sounds/ting.wav");

// What the calls wrote to file descriptor 2, the one the sound library writes to.
template <typename F>
QByteArray stderrOf(F calls)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "capture failed";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    calls();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

// Sets an environment variable for one scope.
struct ScopedEnv {
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

class TestSoundLinux : public QObject {
    Q_OBJECT
private slots:
    void failedSoundSystemIsTriedAgainLater_data();
    void failedSoundSystemIsTriedAgainLater();
    void noDeviceLeavesStandardErrorQuiet();
};

void TestSoundLinux::failedSoundSystemIsTriedAgainLater_data()
{
    QTest::addColumn<QList<qint64>>("playsAt"); // milliseconds
    QTest::addColumn<int>("attempts");
    QTest::newRow("one play") << QList<qint64>{0} << 1;
    QTest::newRow("plays close together share one attempt") << QList<qint64>{0, 100, 2000, 4999} << 1;
    QTest::newRow("a play after the pause tries again") << QList<qint64>{0, 4999, 5000} << 2;
    QTest::newRow("all day long") << QList<qint64>{0, 60000, 60001, 3600000, 3602000, 3605000} << 4;
}

void TestSoundLinux::failedSoundSystemIsTriedAgainLater()
{
    QFETCH(QList<qint64>, playsAt);
    QFETCH(int, attempts);
    // A driver that is not there: the sound system never opens, on any machine.
    const ScopedEnv driver("CANBERRA_DRIVER", "kelvo-no-such-driver");
    qint64 now = 0;
    CanberraSound sound([&now] { return now; });
    const QByteArray noise = stderrOf([&] {
        for (qint64 at : playsAt) {
            now = at;
            sound.play(kSound);
        }
    });
    QCOMPARE(sound.attempts(), attempts);
    QCOMPARE(noise, QByteArray());
}

void TestSoundLinux::noDeviceLeavesStandardErrorQuiet()
{
    QVERIFY(QFile::exists(kSound));
    // An audio configuration without any device: the sound library complains at every try.
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("asound.conf")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const ScopedEnv alsa("ALSA_CONFIG_PATH", QFile::encodeName(empty.fileName()));
    const ScopedEnv driver("CANBERRA_DRIVER", "alsa");
    qint64 now = 0;
    CanberraSound sound([&now] { return now; });
    const QByteArray noise = stderrOf([&] {
        sound.play(kSound);
        now += CanberraSound::kRetryMs;
        sound.play(kSound);
        QTest::qWait(300); // anything the library's own thread might print
    });
    QCOMPARE(noise, QByteArray());
    QCOMPARE(sound.attempts(), 2);
}

QTEST_GUILESS_MAIN(TestSoundLinux)
#include "test_sound_linux.moc"
