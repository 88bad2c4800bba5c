#include "platform/system_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

// The name of the lock of one settings file, the same in every process of the user's session:
// the file's full path (letter case does not matter to Windows), hashed, because a kernel object
// name may hold no backslash and has a length limit.
QString mutexName(const QString& filePath)
{
    const QFileInfo info(filePath);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + info.fileName())).toLower();
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Local\\Kelvo-settings-") + QString::fromLatin1(hash);
}

// Serialises the writers of one settings file between processes with a named mutex. It leaves
// nothing in the settings folder (a lock file there would be one more file the user finds), and
// the system lets go of it when a writer dies: the file is then whole, since every write
// replaces it in one step, so an abandoned lock counts as taken.
class NamedMutexLock final : public FileLock {
public:
    explicit NamedMutexLock(const QString& filePath)
    {
        const QString name = mutexName(filePath);
        mutex_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.utf16()));
        if (!mutex_)
            return;
        // Blocks until the other writer lets go.
        const DWORD rc = WaitForSingleObject(mutex_, INFINITE);
        locked_ = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
    }
    ~NamedMutexLock() override
    {
        if (!mutex_)
            return;
        if (locked_)
            ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    bool locked() const override { return locked_; }

private:
    HANDLE mutex_ = nullptr;
    bool locked_ = false;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath) { return std::make_unique<NamedMutexLock>(filePath); }

} // namespace platform::system
