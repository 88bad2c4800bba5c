#include "app/single_instance.h"

#include "app/event_loop.h"
#include "placement/timers.h"
#include "platform/platform.h"
#include "settings/settings_location.h"

#include <QDir>

#include <cstdio>
#include <memory>

namespace {

// Lives as long as the process: a reload runs the start-up again under the same lock.
std::unique_ptr<platform::InstanceLock> gLock;
QString gLockedFile;

} // namespace

bool widgetRunsElsewhere(const QString& settingsFile)
{
    // A second lock on the file this process holds would find it taken.
    if (gLock && gLockedFile == settingsFile)
        return false;
    std::unique_ptr<platform::InstanceLock> lock = platform::lockInstance(settingsFile);
    if (lock->heldElsewhere())
        return true;
    gLock = std::move(lock);
    gLockedFile = settingsFile;
    return false;
}

bool handOverToRunningWidget(const QString& commandLine)
{
    // "unhide" ends by itself and must not hold the lock on the way; a reload runs in the process
    // that holds it.
    if (isUnhideCommand(commandLine) || eventLoop().running() || !widgetRunsElsewhere(settingsLocation().file))
        return false;
    // The same request "kelvo unhide" writes: nothing else passes between the two processes.
    const QByteArray file = QDir::toNativeSeparators(settingsLocation().file).toLocal8Bit();
    if (requestUnhide())
        std::printf("Kelvo already runs for %s: asked it to show its widget.\n", file.constData());
    else
        std::fprintf(stderr,
                     "kelvo: Kelvo already runs for %s, but the request to show its widget could not be written.\n",
                     file.constData());
    std::fflush(stdout);
    return true;
}
