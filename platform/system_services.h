#pragma once
// Makers of the system's own services; one implementation file per operating system.
#include "platform/platform.h"

namespace platform::system {
std::unique_ptr<Folders> makeFolders();
std::unique_ptr<WindowSystem> makeWindowSystem();
std::unique_ptr<Shell> makeShell();
std::unique_ptr<Sound> makeSound();
std::unique_ptr<Autostart> makeAutostart();
std::unique_ptr<SystemInfo> makeSystemInfo();
std::unique_ptr<FileLock> makeFileLock(const QString& filePath, int waitMs);
std::unique_ptr<InstanceLock> makeInstanceLock(const QString& settingsFile);
} // namespace platform::system

namespace platform {
// The primary screen through Qt: the same on every system.
std::unique_ptr<Screen> makeQtScreen();

// A short name for a settings file, the same for every path that leads to it (links resolved;
// letter case ignored where the file system ignores it): hex digits, safe in any file or object name.
QString instanceKey(const QString& settingsFile, Qt::CaseSensitivity fileNameCase);
} // namespace platform
