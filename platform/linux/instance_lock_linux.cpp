#include "platform/system_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

// A folder only this user can write to, or none.
bool privateFolder(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

enum class Outcome { Taken, HeldElsewhere, NotHere };

// flock on a lock file that stays in place: the kernel lets go when the last descriptor closes,
// which a process that ends (by a crash or SIGKILL too) always does. Close-on-exec keeps the
// commands the widget starts from holding it after the widget is gone.
Outcome tryLock(const QString& path, int* fdOut)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Outcome::NotHere;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        *fdOut = fd;
        return Outcome::Taken;
    }
    const int error = errno;
    ::close(fd);
    // Anything else: this file system does not lock.
    return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NotHere;
}

// The lock file of a settings file, in the first place that can hold it: the user's runtime
// folder (/run/user/<uid>, emptied at log-out), a private folder below /tmp, the settings folder
// itself. The place follows from the user and the file system alone, never from the environment
// (a start from a terminal, a login script or a service may have XDG_RUNTIME_DIR or not): every
// start for the same file comes to the same place.
class FlockInstance final : public InstanceLock {
public:
    explicit FlockInstance(const QString& settingsFile)
    {
        const QString key = instanceKey(settingsFile, Qt::CaseSensitive);
        const QString lockName = QStringLiteral("/kelvo-") + key + QStringLiteral(".lock");

        const QString runtime = QStringLiteral("/run/user/%1").arg(::geteuid());
        if (privateFolder(QFile::encodeName(runtime)) && settle(tryLock(runtime + lockName, &fd_)))
            return;

        // Made closed to others; a folder that someone else made there in our name is not used.
        const QString tmp = QStringLiteral("/tmp/kelvo-%1").arg(::geteuid());
        const QByteArray tmpName = QFile::encodeName(tmp);
        if ((::mkdir(tmpName.constData(), 0700) == 0 || errno == EEXIST) && privateFolder(tmpName)
            && settle(tryLock(tmp + lockName, &fd_)))
            return;

        // Last resort, beside the file it guards: the settings folder is the user's to read, so the
        // lock goes there only when no other place can hold it.
        const QString folder = QFileInfo(settingsFile).absolutePath();
        if (QFileInfo(folder).isDir())
            settle(tryLock(folder + QStringLiteral("/.kelvo-instance.lock"), &fd_));
    }
    ~FlockInstance() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FlockInstance(const FlockInstance&) = delete;
    FlockInstance& operator=(const FlockInstance&) = delete;
    bool heldElsewhere() const override { return heldElsewhere_; }

private:
    // True when the place decided the matter.
    bool settle(Outcome outcome)
    {
        heldElsewhere_ = outcome == Outcome::HeldElsewhere;
        return outcome != Outcome::NotHere;
    }

    int fd_ = -1;
    bool heldElsewhere_ = false;
};

} // namespace

std::unique_ptr<InstanceLock> makeInstanceLock(const QString& settingsFile)
{
    return std::make_unique<FlockInstance>(settingsFile);
}

} // namespace platform::system
