#include "platform/system_services.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

// A named mutex in the session's namespace, named after the settings file: nothing is written to
// disk, and the system destroys the object when the last handle to it closes, which it does for
// a process that ends in any way. The handle is not inheritable, so programs the widget starts
// do not keep it.
class MutexInstance final : public InstanceLock {
public:
    explicit MutexInstance(const QString& settingsFile)
    {
        // File names on Windows ignore letter case.
        const QString name = QStringLiteral("Local\\Kelvo-") + instanceKey(settingsFile, Qt::CaseInsensitive);
        handle_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.utf16()));
        const DWORD error = GetLastError();
        if (handle_ && error == ERROR_ALREADY_EXISTS) {
            CloseHandle(handle_);
            handle_ = nullptr;
            heldElsewhere_ = true;
        } else if (!handle_ && error == ERROR_ACCESS_DENIED) {
            // The object exists, made by a process that does not let us open it.
            heldElsewhere_ = true;
        }
    }
    ~MutexInstance() override
    {
        if (handle_)
            CloseHandle(handle_);
    }
    MutexInstance(const MutexInstance&) = delete;
    MutexInstance& operator=(const MutexInstance&) = delete;
    bool heldElsewhere() const override { return heldElsewhere_; }

private:
    HANDLE handle_ = nullptr;
    bool heldElsewhere_ = false;
};

} // namespace

std::unique_ptr<InstanceLock> makeInstanceLock(const QString& settingsFile)
{
    return std::make_unique<MutexInstance>(settingsFile);
}

} // namespace platform::system
