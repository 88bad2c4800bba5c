#include "platform/system_services.h"

#include <QDir>
#include <QSaveFile>

namespace platform::system {
namespace {

// The program as one quoted Exec argument of the desktop entry format. Inside double quotes
// " ` $ and \ take a backslash; the string escapes then apply on top (a backslash doubles, so a
// literal one ends up as four; control characters become \n \t \r), and % doubles so that it is
// no field code.
QString execArgument(const QString& program)
{
    QString out = QStringLiteral("\"");
    for (const QChar ch : program) {
        switch (ch.unicode()) {
        case '"':
        case '`':
        case '$':
            out += QStringLiteral("\\\\") + ch; // quote-level backslash, escaped as a string
            break;
        case '\\':
            out += QStringLiteral("\\\\\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '%':
            out += QStringLiteral("%%");
            break;
        default:
            out += ch;
        }
    }
    return out + QLatin1Char('"');
}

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
        const QString text = QStringLiteral(
                                 "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Kelvo\n"
                                 "Comment=Planet desktop widget\n"
                                 "Exec=%1\n"
                                 "Icon=kelvo\n"
                                 "Terminal=false\n"
                                 "X-GNOME-Autostart-enabled=%2\n"
                                 "Hidden=%3\n")
                                 .arg(execArgument(program), enabled ? QStringLiteral("true") : QStringLiteral("false"),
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
