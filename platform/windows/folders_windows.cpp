#include "platform/system_services.h"

#include <QCoreApplication>
#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first, in a block of its own: the other Windows headers need its types.
#include <windows.h>

#include <shlobj.h>

namespace platform::system {
namespace {

class WindowsFolders final : public Folders {
public:
    QString appDataFolder() const override
    {
        wchar_t path[MAX_PATH] = {};
        QString folder;
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
            folder = QString::fromWCharArray(path);
        else
            folder = qEnvironmentVariable("APPDATA");
        while (folder.size() > 3 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
            folder.chop(1);
        return folder;
    }

    // resources\ and help\ sit beside the executable, in a build tree and when installed.
    QString programFolder() const override { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

    QString separator() const override { return QStringLiteral("\\"); }
};

} // namespace

std::unique_ptr<Folders> makeFolders() { return std::make_unique<WindowsFolders>(); }

} // namespace platform::system
