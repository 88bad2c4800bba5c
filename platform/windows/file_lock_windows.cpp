#include "platform/system_services.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

// Serialises the writers of one settings file between processes with a named mutex. It leaves
// nothing in the settings folder (a lock file there would be one more file the user finds), and
// the system lets go of it when a writer dies: the file is then whole, since every write
// replaces it in one step, so an abandoned lock counts as taken.
class NamedMutexLock final : public FileLock {
public:
    explicit NamedMutexLock(const QString& filePath)
    {
        // One name in every process of the session for every spelling of the file's path (letter
        // case does not matter to Windows), and not the name of the one-instance mutex.
        const QString name = QStringLiteral("Local\\Kelvo-settings-") + instanceKey(filePath, Qt::CaseInsensitive);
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
