/*
 * Keeps one instance of each replaceable service for the whole process and hands out references to
 * it. A getter fills its slot on first use, and a setter swaps what the slot holds. The slots have
 * no locking of their own.
 */
#include "platform/platform.h"
#include "platform/system_services.h"

namespace platform {
namespace {

template <typename T>
struct Slot {
    // Owned here: a setter destroys the old service, so references taken from get() before that
    // dangle.
    std::unique_ptr<T> service;
    T& get(std::unique_ptr<T> (*make)())
    {
        // Also true after a setter was given nullptr, which is how the system's own service comes
        // back.
        if (!service)
            service = make();
        return *service;
    }
};

Slot<Folders> gFolders;
Slot<Screen> gScreen;
Slot<WindowSystem> gWindowSystem;
Slot<Shell> gShell;
Slot<Sound> gSound;
Slot<Autostart> gAutostart;
Slot<SystemInfo> gSystemInfo;

} // namespace

Folders& folders() { return gFolders.get(&system::makeFolders); }
Screen& screen() { return gScreen.get(&makeQtScreen); }
WindowSystem& windowSystem() { return gWindowSystem.get(&system::makeWindowSystem); }
Shell& shell() { return gShell.get(&system::makeShell); }
Sound& sound() { return gSound.get(&system::makeSound); }
Autostart& autostart() { return gAutostart.get(&system::makeAutostart); }
SystemInfo& systemInfo() { return gSystemInfo.get(&system::makeSystemInfo); }

std::unique_ptr<FileLock> lockFile(const QString& filePath, int waitMs)
{
    // No slot is involved: each call makes a new lock, which the caller owns.
    return system::makeFileLock(filePath, waitMs);
}
std::unique_ptr<InstanceLock> lockInstance(const QString& settingsFile)
{
    return system::makeInstanceLock(settingsFile);
}

void setFolders(std::unique_ptr<Folders> s) { gFolders.service = std::move(s); }
void setScreen(std::unique_ptr<Screen> s) { gScreen.service = std::move(s); }
void setWindowSystem(std::unique_ptr<WindowSystem> s) { gWindowSystem.service = std::move(s); }
void setShell(std::unique_ptr<Shell> s) { gShell.service = std::move(s); }
void setSound(std::unique_ptr<Sound> s) { gSound.service = std::move(s); }
void setAutostart(std::unique_ptr<Autostart> s) { gAutostart.service = std::move(s); }
void setSystemInfo(std::unique_ptr<SystemInfo> s) { gSystemInfo.service = std::move(s); }

} // namespace platform
