#include "platform/system_services.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform::system {
namespace {

// A blocking flock() that may be given up. The kernel hands a released lock to a blocked waiter,
// which a writer that only polls would rarely catch against a busy one, so the wait blocks for
// real, in a thread of its own; a caller that stops waiting leaves the folder to that thread,
// which lets go of the lock as soon as it gets it.
struct Waiter {
    std::mutex mutex;
    std::condition_variable finished;
    int fd = -1;
    bool done = false;
    bool abandoned = false;
    int error = 0;
};

QString heldText(int waitMs)
{
    return QStringLiteral("another program held its lock for %1 s").arg(waitMs / 1000.0, 0, 'g', 3);
}

// Locks the folder that holds the file: the file itself is replaced by rename on every write,
// so a lock on its inode would not be seen by the next writer.
class FolderFlock final : public FileLock {
public:
    FolderFlock(const QString& filePath, int waitMs)
    {
        const QByteArray dir = QFile::encodeName(QFileInfo(filePath).absolutePath());
        fd_ = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = QStringLiteral("cannot open its folder for the lock: ") + qt_error_string(errno);
            return;
        }
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc == 0) {
            locked_ = true;
            return;
        }
        if (errno != EWOULDBLOCK) {
            error_ = QStringLiteral("cannot lock its folder: ") + qt_error_string(errno);
            return;
        }
        if (waitMs <= 0) {
            error_ = heldText(0);
            return;
        }
        waitFor(waitMs);
    }
    ~FolderFlock() override
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    bool locked() const override { return locked_; }
    QString error() const override { return error_; }

private:
    void waitFor(int waitMs)
    {
        auto waiter = std::make_shared<Waiter>();
        waiter->fd = fd_;
        try {
            std::thread([waiter] {
                int rc;
                do {
                    rc = ::flock(waiter->fd, LOCK_EX);
                } while (rc != 0 && errno == EINTR);
                const int error = rc == 0 ? 0 : errno;
                const std::lock_guard<std::mutex> guard(waiter->mutex);
                if (waiter->abandoned) {
                    ::close(waiter->fd);
                    return;
                }
                waiter->error = error;
                waiter->done = true;
                waiter->finished.notify_one();
            }).detach();
        } catch (const std::system_error&) {
            error_ = QStringLiteral("cannot wait for its lock");
            return;
        }
        std::unique_lock<std::mutex> guard(waiter->mutex);
        if (!waiter->finished.wait_for(guard, std::chrono::milliseconds(waitMs), [&] { return waiter->done; })) {
            waiter->abandoned = true; // the folder is the thread's now
            fd_ = -1;
            error_ = heldText(waitMs);
            return;
        }
        if (waiter->error == 0)
            locked_ = true;
        else
            error_ = QStringLiteral("cannot lock its folder: ") + qt_error_string(waiter->error);
    }

    int fd_ = -1;
    bool locked_ = false;
    QString error_;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath, int waitMs)
{
    return std::make_unique<FolderFlock>(filePath, waitMs);
}

} // namespace platform::system
