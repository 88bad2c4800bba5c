#include "menu/sounds.h"

#include "app/settings.h"
#include "platform/platform.h"

QString soundPath(const QString& name)
{
    return platform::folders().programFolder() + QStringLiteral("/resources/sounds/") + name;
}

void playSound(const QString& name)
{
    if (WidgetSettings.enableSounds != QLatin1String("1"))
        return;
    const QString path = soundPath(name);
    if (!fFExists(path))
        return;
    platform::sound().play(path);
}
