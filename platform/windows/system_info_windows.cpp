#include "platform/system_services.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first, in a block of its own: the other Windows headers need its types.
#include <windows.h>

#include <uxtheme.h>

namespace platform::system {
namespace {

class WindowsSystemInfo final : public SystemInfo {
public:
    // The version as GetVersionExW reports it to this program (without a compatibility manifest
    // Windows 8.1 and later answer 6.2, as they always have).
    bool windowsVersion(QString* name, int* major, int* minor) const override
    {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof(info);
#ifdef _MSC_VER
#pragma warning(suppress : 4996) // deprecated, but the answer it gives is the one wanted
#endif
        if (!GetVersionExW(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT)
            return false;
        if (name)
            *name = QStringLiteral("Windows NT %1.%2").arg(info.dwMajorVersion).arg(info.dwMinorVersion);
        if (major)
            *major = int(info.dwMajorVersion);
        if (minor)
            *minor = int(info.dwMinorVersion);
        return true;
    }

    // Visual styles are on when the low 16 bits of the answer are not zero.
    bool themeActive() const override { return (IsThemeActive() & 0xFFFF) != 0; }

    // GetSysColor already answers 0x00BBGGRR.
    quint32 buttonFaceColour() const override { return quint32(GetSysColor(COLOR_BTNFACE)); }
};

} // namespace

std::unique_ptr<SystemInfo> makeSystemInfo() { return std::make_unique<WindowsSystemInfo>(); }

} // namespace platform::system
