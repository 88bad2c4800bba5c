#include "platform/system_services.h"

#include <QDir>

#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

QString heldText(int waitMs) { return QStringLiteral("another program held its lock for %1 s").arg(waitMs / 1000.0, 0, 'g', 3); }

// Locks a companion file "<file>.lock": the settings file itself is replaced by rename on every
// write, so a lock on it would not be seen by the next writer. The lock request is queued by the
// system (so a busy writer cannot starve it) and waited for with a time limit; a request still
// queued when the time is up is cancelled.
class LockFileExLock final : public FileLock {
public:
    LockFileExLock(const QString& filePath, int waitMs)
    {
        const QString lockPath = QDir::toNativeSeparators(filePath + QStringLiteral(".lock"));
        handle_ = CreateFileW(reinterpret_cast<const wchar_t*>(lockPath.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            error_ = QStringLiteral("cannot open its lock file: ") + qt_error_string(int(GetLastError()));
            return;
        }
        OVERLAPPED request = {};
        request.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!request.hEvent) {
            error_ = QStringLiteral("cannot wait for its lock: ") + qt_error_string(int(GetLastError()));
            return;
        }
        const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (waitMs <= 0 ? LOCKFILE_FAIL_IMMEDIATELY : 0);
        if (LockFileEx(handle_, flags, 0, MAXDWORD, MAXDWORD, &request)) {
            locked_ = true;
        } else {
            const DWORD code = GetLastError();
            if (code == ERROR_IO_PENDING) {
                DWORD ignored = 0;
                if (WaitForSingleObject(request.hEvent, DWORD(std::max(waitMs, 0))) != WAIT_OBJECT_0)
                    CancelIoEx(handle_, &request);
                // Waits for the request to end either way: granted (even just as it was being
                // cancelled) or cancelled.
                if (GetOverlappedResult(handle_, &request, &ignored, TRUE))
                    locked_ = true;
                else if (GetLastError() == ERROR_OPERATION_ABORTED)
                    error_ = heldText(waitMs);
                else
                    error_ = QStringLiteral("cannot lock its lock file: ") + qt_error_string(int(GetLastError()));
            } else if (code == ERROR_LOCK_VIOLATION) {
                error_ = heldText(0);
            } else {
                error_ = QStringLiteral("cannot lock its lock file: ") + qt_error_string(int(code));
            }
        }
        CloseHandle(request.hEvent);
    }
    ~LockFileExLock() override
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return;
        if (locked_) {
            OVERLAPPED whole = {};
            whole.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            DWORD ignored = 0;
            if (!UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole) && GetLastError() == ERROR_IO_PENDING)
                GetOverlappedResult(handle_, &whole, &ignored, TRUE);
            if (whole.hEvent)
                CloseHandle(whole.hEvent);
        }
        CloseHandle(handle_); // closing releases any lock left
    }
    bool locked() const override { return locked_; }
    QString error() const override { return error_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool locked_ = false;
    QString error_;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath, int waitMs)
{
    return std::make_unique<LockFileExLock>(filePath, waitMs);
}

} // namespace platform::system
