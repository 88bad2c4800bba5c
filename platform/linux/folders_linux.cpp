#include "platform/linux/program_folder.h"
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform::system {
namespace {

// HOME, else the account's home folder in the password database (a service started without
// HOME has one too); empty when neither names one.
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return QString();
    return QFile::decodeName(found->pw_dir);
}

class LinuxFolders final : public Folders {
public:
    QString appDataFolder() const override
    {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        // Relative values are invalid by the base-directory rules and must be ignored.
        if (base.isEmpty() || QDir::isRelativePath(base)) {
            const QString home = homeFolder();
            if (home.isEmpty())
                return QString();
            base = QDir::cleanPath(home + QStringLiteral("/.config"));
        }
        while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // Like the Windows folder it stands for, it exists: a new account may not have it yet, and
        // the base-directory rules say to create it, readable by the user alone.
        if (!QFileInfo(base).isDir() && QDir().mkpath(base))
            QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return base;
    }

    QString programFolder() const override
    {
        return programFolderFor(QCoreApplication::applicationDirPath(), &foundBefore_);
    }

    QString separator() const override { return QStringLiteral("/"); }

private:
    mutable QString foundBefore_;
};

} // namespace

QString programFolderFor(const QString& exeDir, QString* foundBefore)
{
    const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/kelvo"));
    for (const QString& folder : {exeDir, shared}) {
        if (QFileInfo(folder + QStringLiteral("/resources")).isDir()) {
            *foundBefore = folder;
            return folder;
        }
    }
    if (!foundBefore->isEmpty())
        return *foundBefore;
    return QFileInfo(exeDir).fileName() == QLatin1String("bin") ? shared : exeDir;
}

std::unique_ptr<Folders> makeFolders() { return std::make_unique<LinuxFolders>(); }

} // namespace platform::system
