#include "platform/system_services.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

// Locks a companion file "<file>.lock": the settings file itself is replaced by rename on every
// write, so a lock on it would not be seen by the next writer.
class LockFileExLock final : public FileLock {
public:
    explicit LockFileExLock(const QString& filePath)
    {
        const QString lockPath = QDir::toNativeSeparators(filePath + QStringLiteral(".lock"));
        handle_ = CreateFileW(reinterpret_cast<const wchar_t*>(lockPath.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            return;
        OVERLAPPED whole = {};
        // Blocks until the other writer lets go.
        locked_ = LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != FALSE;
    }
    ~LockFileExLock() override
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return;
        if (locked_) {
            OVERLAPPED whole = {};
            UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole);
        }
        CloseHandle(handle_);
    }
    bool locked() const override { return locked_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool locked_ = false;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath) { return std::make_unique<LockFileExLock>(filePath); }

} // namespace platform::system
