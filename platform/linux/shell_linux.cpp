#include "platform/linux/opener_linux.h"
#include "platform/system_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform::system {
namespace {

// A file or folder that exists as a file address, anything else as the address it spells; an
// empty URL when it is neither.
QUrl targetUrl(const QString& target)
{
    if (target.trimmed().isEmpty())
        return QUrl();
    QUrl url;
    if (QFileInfo::exists(target))
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    else
        url = QUrl(target, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl();
    return url;
}

class LinuxShell final : public Shell {
public:
    bool open(const QString& target) override
    {
        const QUrl url = targetUrl(target);
        return !url.isEmpty() && QDesktopServices::openUrl(url);
    }

    void openThen(const QString& target, const std::function<void(bool)>& done) override
    {
        const QUrl url = targetUrl(target);
        if (url.isEmpty()) {
            done(false);
            return;
        }
        runOpener(url, done);
    }

    QStringList splitCommand(const QString& command) const override { return QProcess::splitCommand(command); }

    bool startCommand(const QStringList& words, const QString& workingFolder) override
    {
        // No shell: a program and its arguments, so nothing in them can chain or redirect
        // further commands.
        if (words.isEmpty() || words.first().isEmpty())
            return false;
        return QProcess::startDetached(words.first(), words.mid(1), workingFolder);
    }

    QString environment(const QString& name) const override
    {
        QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
        if (value.isEmpty() && name == QLatin1String("USERPROFILE"))
            value = qEnvironmentVariable("HOME");
        return value;
    }
};

} // namespace

std::unique_ptr<Shell> makeShell() { return std::make_unique<LinuxShell>(); }

} // namespace platform::system
