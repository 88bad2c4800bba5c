#include "platform/system_services.h"

#include <QDir>
#include <QSaveFile>

namespace platform::system {
namespace {

// The escapes of a string value in the desktop entry format: a backslash doubles, control
// characters become \n \t \r.
QString stringEscapes(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += ch;
        }
    }
    return out;
}

// The program as one quoted Exec argument. Inside double quotes " ` $ and \ take a backslash, and
// % doubles so that it is no field code; the string escapes then apply on top (so a literal
// backslash ends up as four).
QString execArgument(const QString& program)
{
    QString quoted;
    for (const QChar ch : program) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (ch == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += ch;
    }
    return QLatin1Char('"') + stringEscapes(quoted) + QLatin1Char('"');
}

// The program as the TryExec value: a plain path with the string escapes, and a blank at either
// end as \s, which a reader would otherwise trim.
QString tryExecValue(const QString& program)
{
    QString value = stringEscapes(program);
    if (value.startsWith(QLatin1Char(' ')))
        value.replace(0, 1, QStringLiteral("\\s"));
    if (value.endsWith(QLatin1Char(' ')))
        value.replace(value.size() - 1, 1, QStringLiteral("\\s"));
    return value;
}

// An XDG autostart entry. Switching autostart off keeps the file and marks it Hidden, so a
// user's own edits to it survive. TryExec names the same program, so a session skips the entry
// once the program is gone (a removed package leaves the entry in the user's folder).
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
        const QString text = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Kelvo\n"
                                            "Comment=Planet desktop widget\n"
                                            "Exec=%1\n"
                                            "TryExec=%2\n"
                                            "Icon=kelvo\n"
                                            "Terminal=false\n"
                                            "X-GNOME-Autostart-enabled=%3\n"
                                            "Hidden=%4\n")
                                 .arg(execArgument(program), tryExecValue(program),
                                      enabled ? QStringLiteral("true") : QStringLiteral("false"),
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
