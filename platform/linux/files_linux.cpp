#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

void say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString sizeText(qint64 bytes)
{
    return bytes % (qint64(1024) * 1024) == 0 ? QStringLiteral("%1 MiB").arg(bytes / (qint64(1024) * 1024))
                                              : QStringLiteral("%1 bytes").arg(bytes);
}

// Closes a descriptor when it goes out of scope, unless taken.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int take()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Opens a regular file for reading without waiting: the type is checked before the open (a
// device is never opened) and again on the open descriptor (the name may have changed between).
// Returns the descriptor, or -1 with the status in *status.
int openRegular(const QString& path, qint64 maxBytes, FileStatus* status, QString* reason, struct stat* info)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before;
    if (::stat(name.constData(), &before) != 0) {
        const int error = errno;
        *status = error == ENOENT ? FileStatus::Missing : FileStatus::Failed;
        say(reason, qt_error_string(error));
        return -1;
    }
    if (!S_ISREG(before.st_mode)) {
        *status = FileStatus::NotRegular;
        say(reason, QStringLiteral("not a regular file"));
        return -1;
    }
    Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        *status = error == ENOENT ? FileStatus::Missing : FileStatus::Failed;
        say(reason, qt_error_string(error));
        return -1;
    }
    if (::fstat(fd.get(), info) != 0 || !S_ISREG(info->st_mode)) {
        *status = FileStatus::NotRegular;
        say(reason, QStringLiteral("not a regular file"));
        return -1;
    }
    if (info->st_size > maxBytes) {
        *status = FileStatus::TooLarge;
        say(reason, QStringLiteral("larger than ") + sizeText(maxBytes));
        return -1;
    }
    *status = FileStatus::Ok;
    return fd.take();
}

// The final target of a chain of symbolic links (the path itself when it is no link); a link to
// a file that does not exist yet names the file to create.
bool resolveLinks(const QByteArray& path, QByteArray* target, QString* reason)
{
    QByteArray current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info;
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), buffer, sizeof buffer);
        if (length < 0 || size_t(length) >= sizeof buffer) {
            say(reason,
                QStringLiteral("cannot follow its symbolic link: ")
                    + qt_error_string(length < 0 ? errno : ENAMETOOLONG));
            return false;
        }
        QByteArray next(buffer, length);
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            next = (slash < 0 ? QByteArray(".") : current.left(slash)) + '/' + next;
        }
        current = next;
    }
    say(reason, qt_error_string(ELOOP));
    return false;
}

bool writeAll(int fd, const QByteArray& bytes, QString* reason)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            say(reason, QStringLiteral("cannot write the new text: ") + qt_error_string(n < 0 ? errno : EIO));
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kSuffixLength = 6;

// The name of a new file before it takes the old one's place: "<name>.kelvo-tmp-" and six letters
// or digits. The marker tells it from a user's own copies ("settings.ini.backup" stays theirs).
QByteArray temporaryPrefix(const QByteArray& base) { return base + ".kelvo-tmp-"; }

QByteArray temporaryName(const QByteArray& base)
{
    QByteArray suffix(kSuffixLength, 'x');
    for (char& c : suffix)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return temporaryPrefix(base) + suffix;
}

bool isTemporaryName(const char* name, const QByteArray& base)
{
    const QByteArray prefix = temporaryPrefix(base);
    if (std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0)
        return false;
    const char* suffix = name + prefix.size();
    if (std::strlen(suffix) != size_t(kSuffixLength))
        return false;
    for (const char* c = suffix; *c; ++c)
        if (!std::strchr(kLetters, *c))
            return false;
    return true;
}

// A writer holds a lock on its new file from its creation until the rename, and writers of one
// file take turns under its lock: a temporary file of the file's own pattern that nobody holds was
// left by a writer killed before its rename. Removing it is tidying only, so a failure is ignored.
void removeLeftOvers(int dirFd, const QByteArray& base)
{
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, base))
            continue;
        Fd fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info;
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new, empty file in the folder that nobody else can see: unnamed where the file system can
// (a writer killed before the rename leaves nothing), else under a name of its own. *named is
// the name it has (empty while unnamed).
int createTemporary(int dirFd, const QByteArray& base, mode_t mode, QByteArray* named, QString* reason)
{
    named->clear();
    // Locked before it has a name, so that no other writer takes it for a left-over.
    const int fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        say(reason, QStringLiteral("cannot lock the new file: ") + qt_error_string(errno));
        ::close(fd);
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(base);
        const int named_fd = ::openat(dirFd, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (named_fd >= 0) {
            // Without O_TMPFILE a name comes first; a writer of this file waits for the folder
            // lock the caller holds, so none looks at it before the lock is taken.
            if (::flock(named_fd, LOCK_EX | LOCK_NB) != 0) {
                say(reason, QStringLiteral("cannot lock the new file: ") + qt_error_string(errno));
                ::unlinkat(dirFd, name.constData(), 0);
                ::close(named_fd);
                return -1;
            }
            *named = name;
            return named_fd;
        }
        if (errno != EEXIST) {
            say(reason, QStringLiteral("cannot create a file in its folder: ") + qt_error_string(errno));
            return -1;
        }
    }
    say(reason, QStringLiteral("cannot create a file in its folder: ") + qt_error_string(EEXIST));
    return -1;
}

// Gives an unnamed file a name in the folder, so that it can be renamed over the old one.
bool nameTemporary(int fd, int dirFd, const QByteArray& base, QByteArray* named, QString* reason)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(base);
        int rc = ::linkat(AT_FDCWD, self.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENOENT)
            rc = ::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH); // no /proc
        if (rc == 0) {
            *named = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    say(reason, QStringLiteral("cannot name the new file: ") + qt_error_string(errno));
    return false;
}

} // namespace

FileStatus readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason, Oversize oversize)
{
    const bool cut = oversize == Oversize::Cut;
    bytes->clear();
    FileStatus status;
    struct stat info;
    Fd fd(openRegular(path, cut ? std::numeric_limits<qint64>::max() : maxBytes, &status, reason, &info));
    if (fd.get() < 0)
        return status;
    // The size can change while it is read: never more than the cap plus one byte, which tells
    // a file that grew past the cap.
    QByteArray data(qsizetype(std::min<qint64>(info.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (data.size() > maxBytes)
                break;
            data.resize(std::min<qsizetype>(data.size() * 2, qsizetype(maxBytes) + 1));
        }
        const ssize_t n = ::read(fd.get(), data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            say(reason, qt_error_string(errno));
            return FileStatus::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes && !cut) {
        say(reason, QStringLiteral("larger than ") + sizeText(maxBytes));
        return FileStatus::TooLarge;
    }
    data.truncate(std::min<qsizetype>(got, qsizetype(maxBytes)));
    *bytes = data;
    return FileStatus::Ok;
}

FileStatus checkRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    FileStatus status;
    struct stat info;
    Fd fd(openRegular(path, maxBytes, &status, reason, &info));
    return status;
}

FileStamp fileStamp(const QString& path)
{
    FileStamp stamp;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(info.st_dev);
    stamp.file = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    stamp.fresh = nowNs - std::max(stamp.modified, stamp.changed) < qint64(2) * 1000000000;
    return stamp;
}

QString realFilePath(const QString& path)
{
    // Not cleaned as text: "link/.." is the folder above the link's target, as the system reads it.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QByteArray target;
    if (!resolveLinks(QFile::encodeName(absolute), &target, nullptr))
        return absolute;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : target.left(slash);
    char resolved[PATH_MAX];
    if (!::realpath(folder.constData(), resolved))
        return QDir::cleanPath(QFile::decodeName(target));
    const QString real = QFile::decodeName(resolved);
    return (real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/'))
        + QFile::decodeName(target.mid(slash + 1));
}

Replaced replaceFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    QByteArray target;
    if (!resolveLinks(QFile::encodeName(path), &target, reason))
        return Replaced::No;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray base = target.mid(slash + 1);

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) {
        say(reason, qt_error_string(errno));
        return Replaced::No;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        say(reason, QStringLiteral("not a regular file"));
        return Replaced::No;
    }
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        say(reason, QStringLiteral("cannot open its folder: ") + qt_error_string(errno));
        return Replaced::No;
    }
    removeLeftOvers(dir.get(), base);

    // A new file gets the usual mode (0666 less the umask); a replaced one starts private and
    // takes the old file's owner and mode before any byte is written.
    QByteArray named;
    Fd fd(createTemporary(dir.get(), base, exists ? 0600 : 0666, &named, reason));
    if (fd.get() < 0)
        return Replaced::No;
    auto discard = [&] {
        if (!named.isEmpty())
            ::unlinkat(dir.get(), named.constData(), 0);
    };
    if (exists) {
        struct stat now;
        if (::fstat(fd.get(), &now) != 0
            || ((now.st_uid != old.st_uid || now.st_gid != old.st_gid)
                && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0)) {
            say(reason,
                QStringLiteral("cannot keep its owner (user %1, group %2): %3")
                    .arg(old.st_uid)
                    .arg(old.st_gid)
                    .arg(qt_error_string(errno)));
            discard();
            return Replaced::No;
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
            say(reason, QStringLiteral("cannot keep its mode: ") + qt_error_string(errno));
            discard();
            return Replaced::No;
        }
    }
    if (!writeAll(fd.get(), bytes, reason)) {
        discard();
        return Replaced::No;
    }
    if (::fsync(fd.get()) != 0) {
        say(reason, QStringLiteral("cannot flush the new text to the disk: ") + qt_error_string(errno));
        discard();
        return Replaced::No;
    }
    if (named.isEmpty() && !nameTemporary(fd.get(), dir.get(), base, &named, reason))
        return Replaced::No;
    if (::close(fd.take()) != 0) {
        say(reason, QStringLiteral("cannot close the new file: ") + qt_error_string(errno));
        discard();
        return Replaced::No;
    }
    if (::renameat(dir.get(), named.constData(), dir.get(), base.constData()) != 0) {
        say(reason, QStringLiteral("cannot put the new file in place: ") + qt_error_string(errno));
        discard();
        return Replaced::No;
    }
    // The rename itself reaches the disk with the folder. Some file systems cannot sync a folder
    // (EINVAL); the rename is then as safe as they make it. The new text is in place either way.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) {
        say(reason, QStringLiteral("its folder could not be flushed to the disk: ") + qt_error_string(errno));
        return Replaced::NotDurable;
    }
    return Replaced::Yes;
}

void preferFileErrorsToSignals()
{
    // Past the file-size limit write() fails with EFBIG once this signal is ignored; otherwise
    // it would end the widget.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform
