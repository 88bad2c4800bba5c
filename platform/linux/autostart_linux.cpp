#include "platform/system_services.h"

#include <QDir>
#include <QSaveFile>

namespace platform::system {
namespace {

// An XDG autostart entry. Switching autostart off keeps the file and marks it Hidden, so a
// user's own edits to it survive.
class XdgAutostart final : public Autostart {
public:
    bool write(bool enabled, const QString& program, QString* error) override
    {
        const QString base = makeFolders()->appDataFolder();
        if (base.isEmpty()) {
            if (error)
                *error = QStringLiteral("no configuration folder");
            return false;
        }
        const QString dir = base + QStringLiteral("/autostart");
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("cannot create %1").arg(dir);
            return false;
        }
        QString quoted = program;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        const QString text = QStringLiteral(
                                 "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Kelvo\n"
                                 "Comment=Planet desktop widget\n"
                                 "Exec=\"%1\"\n"
                                 "Icon=kelvo\n"
                                 "Terminal=false\n"
                                 "X-GNOME-Autostart-enabled=%2\n"
                                 "Hidden=%3\n")
                                 .arg(quoted, enabled ? QStringLiteral("true") : QStringLiteral("false"),
                                      enabled ? QStringLiteral("false") : QStringLiteral("true"));
        QSaveFile file(dir + QStringLiteral("/kelvo.desktop"));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
            if (error)
                *error = file.errorString();
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Autostart> makeAutostart() { return std::make_unique<XdgAutostart>(); }

} // namespace platform::system
