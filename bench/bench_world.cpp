/*
 * Builds the widget's environment for a benchmark and reads the process's memory use. A World
 * swaps in a silent window system, writes the settings and, if asked, starts the widget; start-up
 * and reload both end by stopping the timers and draining due events, so measuring begins from an
 * idle program.
 */
#include "bench_world.h"

#include "app/lifecycle.h"
#include "app/startup.h"
#include "placement/timers.h"
#include "settings/settings.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <malloc.h>

namespace bench {
namespace {

class QuietWindowSystem final : public platform::WindowSystem {
public:
    void setTaskbarButton(QWidget*, bool) override {}
    void setInputRegion(QWidget*, const QRegion&) override {}
    void setWindowLevel(QWidget*, int) override {}
    void bringToFront(QWidget*) override {}
};

// The background timers would tick into the measurements now and then.
void stopBackgroundTimers()
{
    if (!widgetTimersLoaded())
        return;
    widgetTimers()->settingsTimer->stop();
    widgetTimers()->rotationTimer->stop();
}

} // namespace

QStringList fullSettings(const QStringList& overrides)
{
    QStringList lines = overrides;
    // Placed after the overrides but before the defaults: an override of firstTimeRun=true still
    // wins, while a default from the key table cannot.
    lines << QStringLiteral("firstTimeRun=false");
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].defaultValue)
            lines << QLatin1String(keys[i].name) + QLatin1Char('=') + QLatin1String(keys[i].defaultValue);
    return lines;
}

World::World(const QStringList& settings, bool start)
{
    // The recording fake would keep every click shape the benchmarks make.
    platform::setWindowSystem(std::make_unique<QuietWindowSystem>());
    env.windows = nullptr;
    env.writeSettings(settings);
    if (!start)
        return;
    testing::startWidget();
    stopBackgroundTimers();
    settle();
}

World::~World() = default;

WidgetForm* World::planetForm() const { return planetForms()->planetForm(); }
WidgetForm* World::aboutForm() const { return planetForms()->aboutForm(); }

void World::settle()
{
    // processEvents() does not carry out deferred deletes, so they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void World::reload()
{
    reloadWidget();
    stopBackgroundTimers();
    settle();
}

qint64 heapInUse()
{
    // uordblks covers blocks inside the arenas and hblkhd those mapped on their own; large
    // pictures may land in either.
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

qint64 residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line "VmRSS:   5120 kB" loses its six-character label and yields 5120; without such a line
    // the result is -1.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace bench
