#include "platform/system_services.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::system {
namespace {

// Locks the folder that holds the file: the file itself is replaced by rename on every write,
// so a lock on its inode would not be seen by the next writer.
class FolderFlock final : public FileLock {
public:
    explicit FolderFlock(const QString& filePath)
    {
        const QByteArray dir = QFile::encodeName(QFileInfo(filePath).absolutePath());
        fd_ = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    ~FolderFlock() override
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    bool locked() const override { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath) { return std::make_unique<FolderFlock>(filePath); }

} // namespace platform::system
