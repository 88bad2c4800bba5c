#include "menu/sounds.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QDir>

#include <cstdio>

namespace {
// A short event sound is a few hundred kilobytes at most.
constexpr qint64 kMaxSoundBytes = qint64(64) * 1024 * 1024;
} // namespace

QString soundPath(const QString& name)
{
    return platform::folders().programFolder() + QStringLiteral("/resources/sounds/") + name;
}

void playSound(const QString& name)
{
    if (!widgetSettings().soundsOn())
        return;
    const QString path = soundPath(name);
    // The sound library opens the file by name and would wait for ever on a named pipe: only a
    // regular file is handed to it.
    QString reason;
    switch (platform::checkRegularFile(path, kMaxSoundBytes, &reason)) {
    case platform::FileStatus::Ok: platform::sound().play(path); return;
    case platform::FileStatus::Missing: return;
    default:
        std::fprintf(stderr, "kelvo: cannot play %s: %s\n", qPrintable(QDir::toNativeSeparators(path)),
                     qPrintable(reason));
        return;
    }
}
