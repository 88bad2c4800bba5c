#include "platform/system_services.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::system {
namespace {

// The current user's Run value "KelvoWidget": the quoted program path, or empty data when
// autostart is off. The value is never deleted.
class RegistryAutostart final : public Autostart {
public:
    bool write(bool enabled, const QString& program, QString* error) override
    {
        HKEY key = nullptr;
        LSTATUS rc = RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                                     nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        if (rc != ERROR_SUCCESS) {
            if (error)
                *error = qt_error_string(int(rc));
            return false;
        }
        const QString data = enabled ? QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"')
                                     : QString();
        // REG_SZ data carries its terminating NUL.
        const DWORD bytes = DWORD((data.size() + 1) * sizeof(wchar_t));
        rc = RegSetValueExW(key, L"KelvoWidget", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.utf16()), bytes);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS) {
            if (error)
                *error = qt_error_string(int(rc));
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Autostart> makeAutostart() { return std::make_unique<RegistryAutostart>(); }

} // namespace platform::system
