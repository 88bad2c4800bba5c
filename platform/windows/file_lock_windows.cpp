#include "platform/system_services.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

using Clock = std::chrono::steady_clock;

QString heldText(int waitMs)
{
    return QStringLiteral("another program held its lock for %1 s").arg(waitMs / 1000.0, 0, 'g', 3);
}

// A thread that owns a mutex may take it again, so two writers in one process would both get it.
// Names this process holds are kept here and taken one at a time, as a lock file's lock is on
// Linux, so one writer in a process waits for another just as it waits for another process.
std::mutex gHeldGuard;
std::condition_variable gReleased;
std::set<QString> gHeld;

// Serialises the writers of one settings file between processes with a named mutex. It leaves
// nothing in the settings folder (a lock file there would be one more file the user finds), and
// the system lets go of it when a writer dies: the file is then whole, since every write replaces
// it in one step, so an abandoned mutex counts as taken. Both waits end at one deadline.
class NamedMutexLock final : public FileLock {
public:
    NamedMutexLock(const QString& filePath, int waitMs)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
        // One name in every process of the session for every spelling of the file's path (letter
        // case does not matter to Windows), and not the name of the one-instance mutex.
        name_ = QStringLiteral("Local\\Kelvo-settings-") + instanceKey(filePath, Qt::CaseInsensitive);
        {
            std::unique_lock<std::mutex> guard(gHeldGuard);
            if (!gReleased.wait_until(guard, deadline, [&] { return gHeld.count(name_) == 0; })) {
                error_ = heldText(waitMs);
                return;
            }
            gHeld.insert(name_);
        }
        mutex_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name_.utf16()));
        if (!mutex_) {
            error_ = QStringLiteral("cannot make its lock: ") + qt_error_string(int(GetLastError()));
            forget();
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const DWORD rc = WaitForSingleObject(mutex_, DWORD(std::max<long long>(left, 0)));
        if (rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED) {
            locked_ = true;
            return;
        }
        error_ = rc == WAIT_TIMEOUT
            ? heldText(waitMs)
            : QStringLiteral("cannot wait for its lock: ") + qt_error_string(int(GetLastError()));
        forget();
    }
    ~NamedMutexLock() override
    {
        if (mutex_) {
            if (locked_)
                ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
        if (locked_)
            forget();
    }
    bool locked() const override { return locked_; }
    QString error() const override { return error_; }

private:
    void forget()
    {
        {
            std::lock_guard<std::mutex> guard(gHeldGuard);
            gHeld.erase(name_);
        }
        gReleased.notify_all();
    }

    QString name_;
    HANDLE mutex_ = nullptr;
    bool locked_ = false;
    QString error_;
};

} // namespace

std::unique_ptr<FileLock> makeFileLock(const QString& filePath, int waitMs)
{
    return std::make_unique<NamedMutexLock>(filePath, waitMs);
}

} // namespace platform::system
