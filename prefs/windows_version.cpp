/*
 * Turns version numbers into a Windows name by walking a table from top to bottom and taking the
 * first row that fits.
 */
#include "prefs/windows_version.h"

namespace {

// Stands for any value in a row's major or minor; the platform id is always compared exactly.
constexpr int kAny = -1;

struct VersionRow {
    int platformId;
    int major; // kAny matches every value
    int minor;
    const char* name;
};

// First match wins, so the catch-alls of a platform come after its exact rows.
const VersionRow kVersions[] = {
    {0, kAny, kAny, "Win32s on Windows 3.1"},
    {1, kAny, 0, "Windows 95"},
    {1, kAny, 90, "Windows Me"},
    {1, kAny, kAny, "Windows 98"},
    {2, 3, kAny, "Windows NT 3.5"},
    {2, 4, kAny, "Windows NT 4.0"},
    {2, 5, 0, "Windows 2000"},
    {2, 5, 1, "Windows XP"},
    {2, 5, 2, "Windows Server 2003"},
    {2, 6, 0, "Windows Vista"},
    {2, 6, 1, "Windows 7"},
    {2, 6, 2, "Windows 8"},
    {2, 6, 3, "Windows 8.1"},
    {2, 10, 0, "Windows 10"},
    {2, kAny, kAny, "Windows NT"},
};

bool matches(int wanted, int value) { return wanted == kAny || wanted == value; }

} // namespace

QString windowsVersionFailureText() { return QStringLiteral("Unable to identify your version of Windows."); }

QString windowsVersionName(int platformId, int major, int minor)
{
    // For platform 2, version 6.1 gives "Windows 7", while 6.4 has no row of its own and falls
    // through to "Windows NT".
    for (const VersionRow& row : kVersions) {
        if (row.platformId == platformId && matches(row.major, major) && matches(row.minor, minor))
            return QString::fromLatin1(row.name);
    }
    return QString();
}
