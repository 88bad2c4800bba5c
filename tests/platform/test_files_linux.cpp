// Run-time files on Linux: only regular files are read, nothing waits on open, reads stop at a
// cap; a replaced file keeps its owner, mode and symbolic link, and a write that fails leaves
// the old file byte for byte with nothing beside it.
#include "platform/files.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::FileStatus;
// Has to stand at global scope, ahead of the first use: QVariant, which carries the test rows,
// needs the type known before addColumn and QFETCH can take a FileStatus.
Q_DECLARE_METATYPE(platform::FileStatus)

namespace {

QByteArray contents(const QString& path) { return testing::fileBytes(path); }
bool put(const QString& path, const QByteArray& bytes) { return testing::putFileBytes(path, bytes); }

// Hidden and system entries count too, so a leftover with a leading dot, a pipe or a socket would
// show up. QDir sorts by name unless told otherwise, so callers compare against a list in name
// order.
QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A listening socket bound at the path; the descriptor stays open for the test's life.
bool makeSocket(const QString& path, int* fd)
{
    *fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first: the copy below brings no terminating zero, so the byte after the name has to
    // be zero already.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Equality is refused as well, to keep one byte for the terminating zero: with the 108 bytes
    // Linux gives sun_path, the longest name accepted is 107.
    if (*fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return ::bind(*fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(*fd, 1) == 0;
}

// The cap passed to every read here. Its value also appears in the reason text that
// readsOnlyRegularFiles expects, so the two change together.
constexpr qint64 kCap = 4096;

} // namespace

class TestFilesLinux : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void cutReadsTheStartOfABigFile();
    void replaceKeepsOwnerGroupAndMode();
    void replaceWritesThroughALink();
    void newFileFollowsTheUmask();
    void failedWriteLeavesTheOldFile();
    void leftOversOfKilledWritersGo();
    void realFilePathFollowsEveryRoute_data();
    void realFilePathFollowsEveryRoute();
};

void TestFilesLinux::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileStatus>("status");
    QTest::newRow("regular file") << "regular" << FileStatus::Ok;
    QTest::newRow("link to a regular file") << "link-regular" << FileStatus::Ok;
    QTest::newRow("missing") << "missing" << FileStatus::Missing;
    QTest::newRow("dangling link") << "link-missing" << FileStatus::Missing;
    QTest::newRow("folder") << "folder" << FileStatus::NotRegular;
    QTest::newRow("named pipe") << "fifo" << FileStatus::NotRegular;
    QTest::newRow("link to a named pipe") << "link-fifo" << FileStatus::NotRegular;
    QTest::newRow("socket") << "socket" << FileStatus::NotRegular;
    // A device that never reports an end: a reader that trusted the path would go on until the cap
    // instead of refusing the kind of file.
    QTest::newRow("link to /dev/zero") << "link-zero" << FileStatus::NotRegular;
    QTest::newRow("past the cap") << "big" << FileStatus::TooLarge;
}

// Builds the kind of file the row names at one fixed path, then asks both the reading and the
// checking function about it; they must agree on the status.
void TestFilesLinux::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(FileStatus, status);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file"));
    const QString other = folder.filePath(QStringLiteral("other"));
    const QByteArray text = "[s]\nk=v\n";
    int socketFd = -1;
    // "missing" matches no branch, so nothing is made and the path stays absent. "link-missing"
    // makes the link but not its target.
    if (kind == QLatin1String("regular"))
        QVERIFY(put(path, text));
    else if (kind == QLatin1String("link-regular"))
        QVERIFY(put(other, text) && QFile::link(other, path));
    else if (kind == QLatin1String("link-missing"))
        QVERIFY(QFile::link(other, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("link-fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(other).constData(), 0600) == 0 && QFile::link(other, path));
    else if (kind == QLatin1String("socket"))
        QVERIFY(makeSocket(path, &socketFd));
    else if (kind == QLatin1String("link-zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("big"))
        QVERIFY(put(path, QByteArray(kCap + 1, 'x')));

    // A plain blocking open of a named pipe for reading sleeps until a writer comes, and none ever
    // does here. The clock covers both calls, so it catches a wait in either.
    QElapsedTimer clock;
    clock.start();
    // Starts non-empty so that the comparison below shows a refused read clears the buffer rather
    // than leaving the caller's old bytes in it.
    QByteArray bytes = "left over";
    QString reason;
    QCOMPARE(platform::readRegularFile(path, kCap, &bytes, &reason), status);
    QCOMPARE(platform::checkRegularFile(path, kCap), status);
    QVERIFY2(clock.elapsed() < 1000, "a read waited");
    QCOMPARE(bytes, status == FileStatus::Ok ? text : QByteArray());
    if (status == FileStatus::NotRegular)
        QCOMPARE(reason, QStringLiteral("not a regular file"));
    if (status == FileStatus::TooLarge)
        QCOMPARE(reason, QStringLiteral("larger than 4096 bytes"));
    if (socketFd >= 0)
        ::close(socketFd);
}

void TestFilesLinux::cutReadsTheStartOfABigFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("about.txt"));
    QVERIFY(put(path, QByteArray(kCap, 'a') + QByteArray(100, 'b')));
    QByteArray bytes;
    // Same cap, other policy: of the 4196 bytes in the file the first 4096 come back with Ok,
    // where the default answers TooLarge. The text switches from 'a' to 'b' exactly at the cap, so
    // one byte too many or too few fails. The reason may be null.
    QCOMPARE(platform::readRegularFile(path, kCap, &bytes, nullptr, platform::Oversize::Cut), FileStatus::Ok);
    QCOMPARE(bytes, QByteArray(kCap, 'a'));
}

// A write by another user (root, say) must not take the file away from its owner.
void TestFilesLinux::replaceKeepsOwnerGroupAndMode()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    QVERIFY(put(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    // Owner, group and mode all differ from what root would give a new file under the usual umask
    // (0, 0, 0644), so a replacement that merely created a file could not pass.
    QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(name.constData(), 0640), 0);

    QString reason;
    QVERIFY2(platform::replaceFile(path, "new", &reason) == platform::Replaced::Yes, qPrintable(reason));
    struct stat info;
    QCOMPARE(::stat(name.constData(), &info), 0);
    QCOMPARE(info.st_uid, uid_t(65534));
    QCOMPARE(info.st_gid, gid_t(65534));
    // The mask drops the file-type bits that st_mode also carries, and keeps the set-id and sticky
    // bits next to the permissions.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(listing(folder.path()), QStringList{QStringLiteral("settings.ini")});
}

// A settings file kept elsewhere and linked in stays linked; its target gets the new text.
void TestFilesLinux::replaceWritesThroughALink()
{
    QTemporaryDir folder;
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("dotfiles"))));
    const QString target = folder.filePath(QStringLiteral("dotfiles/settings.ini"));
    const QString link = folder.filePath(QStringLiteral("settings.ini"));
    QVERIFY(put(target, "old"));
    // The target is relative, so it counts from the folder the link is in, not from the working
    // directory of the test.
    QVERIFY(QFile::link(QStringLiteral("dotfiles/settings.ini"), link));
    QString reason;
    QVERIFY2(platform::replaceFile(link, "new", &reason) == platform::Replaced::Yes, qPrintable(reason));
    // A rename over the link itself would leave a regular file here, with an empty link target and
    // "old" still in dotfiles.
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(contents(target), QByteArray("new"));
}

void TestFilesLinux::newFileFollowsTheUmask()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.ini"));
    // The umask belongs to the whole process, so it is put back before any check: a failing check
    // returns from the function at once. A new file asks for 0666, and 0666 without 027 is 0640.
    const mode_t old = ::umask(027);
    QString reason;
    const bool written = platform::replaceFile(path, "text", &reason) == platform::Replaced::Yes;
    ::umask(old);
    QVERIFY2(written, qPrintable(reason));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(contents(path), QByteArray("text"));
}

// The file-size limit makes write() fail part way, as a quota does: the old file stays.
void TestFilesLinux::failedWriteLeavesTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    const QByteArray old(10000, 'o');
    QVERIFY(put(path, old));
    // Needed before the limit is lowered: a write past RLIMIT_FSIZE raises SIGXFSZ, which by
    // default ends the process, and the test could then never see EFBIG.
    platform::preferFileErrorsToSignals();
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down. The hard one stays, so an ordinary user can raise the soft
    // limit again afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    // 8000 bytes against a limit of 4096: the first part fits and the rest is refused, so the
    // failure comes with a half-written new file on disk. The limit is lifted before the checks,
    // since a failing one would leave it on for later tests.
    const bool written = platform::replaceFile(path, QByteArray(8000, 'n'), &reason) == platform::Replaced::Yes;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);

    QVERIFY(!written);
    QVERIFY2(reason.contains(qt_error_string(EFBIG)), qPrintable(reason));
    QCOMPARE(contents(path), old);
    QCOMPARE(listing(folder.path()), QStringList{QStringLiteral("settings.ini")});
}

// A writer killed between making its new file and the rename leaves it behind; the next write
// removes such files of its own pattern that no live writer holds, and nothing else.
void TestFilesLinux::leftOversOfKilledWritersGo()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    QVERIFY(put(path, "old"));
    // Each name misses the removal rule in one way: no temporary pattern at all, a file locked by
    // a live writer, a suffix of seven characters instead of six, and the pattern of another
    // settings file.
    const QStringList kept = {QStringLiteral("settings.ini.backup"), QStringLiteral("settings.ini.kelvo-tmp-held01"),
                              QStringLiteral("settings.ini.kelvo-tmp-toolong"),
                              QStringLiteral("other.ini.kelvo-tmp-Ab12Cd")};
    for (const QString& name : kept + QStringList{QStringLiteral("settings.ini.kelvo-tmp-Ab12Cd")})
        QVERIFY(put(folder.filePath(name), "a copy"));
    // A live writer holds its new file locked until the rename.
    const int held =
        ::open(QFile::encodeName(folder.filePath(QStringLiteral("settings.ini.kelvo-tmp-held01"))).constData(),
               O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    // flock locks belong to the open file description, so this one also conflicts with a
    // descriptor that replaceFile opens in the same process. It must last until replaceFile has
    // returned, as closing the descriptor lets it go.
    QCOMPARE(::flock(held, LOCK_EX), 0);

    QString reason;
    const platform::Replaced result = platform::replaceFile(path, "new", &reason);
    ::close(held);
    QVERIFY2(result == platform::Replaced::Yes, qPrintable(reason));
    QStringList expected = kept + QStringList{QStringLiteral("settings.ini")};
    expected.sort();
    QCOMPARE(listing(folder.path()), expected);
    QCOMPARE(contents(path), QByteArray("new"));
}

void TestFilesLinux::realFilePathFollowsEveryRoute_data()
{
    QTest::addColumn<QString>("route"); // relative to the temporary folder, where real/settings.ini is
    QTest::newRow("the real path") << "real/settings.ini";
    QTest::newRow("a link to the file") << "links/settings.ini";
    QTest::newRow("a link to the folder") << "folderlink/settings.ini";
    QTest::newRow("a path with ..") << "real/sub/../settings.ini";
    // The system follows sublink to real/sub first, so ".." leads to real. Tidying the path as
    // text would drop "sublink/.." and name settings.ini in the root, where there is none.
    QTest::newRow(".. after a linked folder") << "sublink/../settings.ini";
    // Two steps: chain.ini points to settings.ini beside it, and that one to ../real/settings.ini.
    QTest::newRow("a chain of links") << "links/chain.ini";
}

void TestFilesLinux::realFilePathFollowsEveryRoute()
{
    QFETCH(QString, route);
    QTemporaryDir dir;
    // The temporary folder may itself be reached through a link; without its canonical form the
    // expected paths could differ from the resolved ones.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir(root).mkpath(QStringLiteral("real/sub")));
    QVERIFY(QDir(root).mkpath(QStringLiteral("links")));
    QVERIFY(put(root + QStringLiteral("/real/settings.ini"), "x"));
    QVERIFY(QFile::link(QStringLiteral("../real/settings.ini"), root + QStringLiteral("/links/settings.ini")));
    QVERIFY(QFile::link(QStringLiteral("settings.ini"), root + QStringLiteral("/links/chain.ini")));
    QVERIFY(QFile::link(QStringLiteral("real"), root + QStringLiteral("/folderlink")));
    QVERIFY(QFile::link(QStringLiteral("real/sub"), root + QStringLiteral("/sublink")));
    QCOMPARE(platform::realFilePath(root + QLatin1Char('/') + route), root + QStringLiteral("/real/settings.ini"));
    // A file not made yet is named in its real folder.
    QVERIFY(QFile::remove(root + QStringLiteral("/real/settings.ini")));
    // Both link routes now dangle, and the answer must still be the same.
    // QFileInfo::canonicalFilePath would not do here, as it gives an empty string for a file that
    // does not exist.
    QCOMPARE(platform::realFilePath(root + QLatin1Char('/') + route), root + QStringLiteral("/real/settings.ini"));
}

QTEST_GUILESS_MAIN(TestFilesLinux)
#include "test_files_linux.moc"
