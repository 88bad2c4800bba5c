#include "placement/widget_timers.h"

#include "base/coarse_timer.h"
#include "placement/hide_clock.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QTimer>

WidgetTimers::WidgetTimers()
{
    settingsTimer = makeCoarseTimer(6000, this);
    rotationTimer = makeCoarseTimer(2500, this);
    revealWidgetTimer = makeCoarseTimer(5000, this);
    connect(settingsTimer, &QTimer::timeout, this, &WidgetTimers::checkSettingsFile);
    connect(rotationTimer, &QTimer::timeout, this, &WidgetTimers::followScreen);
    connect(revealWidgetTimer, &QTimer::timeout, this, &WidgetTimers::countTowardsReveal);
    monitors_ = platform::screen().monitors();
}

// Picks up the request of a second instance. Only the exact word counts; any other value is
// left in the file as it is. The file is read only when it is not the one read last time: a
// request comes as a new file (writes replace it) or as new times (an edit in place), and a large
// file read every six seconds all day would cost a good part of a core.
void WidgetTimers::checkSettingsFile()
{
    WidgetSettings& s = widgetSettings();
    const SettingsLocation& location = settingsLocation();
    const platform::FileStamp stamp = platform::fileStamp(location.file);
    if (stamp.exists && stamp == unhideReadStamp_) {
        s.unhide = unhideReadValue_;
        return;
    }
    s.unhide = readIniValue(location.section, QStringLiteral("unhide"), location.file);
    takePreferencesRequest();
    // A request is acted on every time it is read, until its removal succeeds.
    const bool request = s.unhideRequested();
    unhideReadStamp_ = request || stamp.fresh ? platform::FileStamp() : stamp;
    unhideReadValue_ = s.unhide;
    if (!request)
        return;
    if (planetWidget())
        planetWidget()->setHidden(false);
    removeIniValue(location.section, QStringLiteral("unhide"), location.file);
    activatePlanet();
}

// The planet takes the keyboard, so that its menu key works at once for someone who started
// Kelvo again without a mouse.
void WidgetTimers::activatePlanet()
{
    QWidget* planet = planetForms()->planetForm();
    if (!planet || !planet->isVisible())
        return;
    platform::windowSystem().bringToFront(planet);
    planet->activateWindow();
}

// "kelvo preferences" asks through the file as "unhide" does, under a key of its own; the request
// is removed before the window opens, so that it is taken once.
void WidgetTimers::takePreferencesRequest()
{
    const QString key = QLatin1String(kPreferencesRequestKey);
    const SettingsLocation& location = settingsLocation();
    if (!settingtext::isWordTrue(readIniValue(location.section, key, location.file)))
        return;
    removeIniValue(location.section, key, location.file);
    // The file changed under the unhide check's stamp.
    unhideReadStamp_ = platform::FileStamp();
    if (preferencesRequested)
        preferencesRequested();
}

// Twelve ticks make a minute.
void WidgetTimers::countTowardsReveal()
{
    HideClock& clock = hideClock();
    clock.revealCount = std::int16_t(clock.revealCount + 1);
    if (clock.revealCount < clock.minutes * 12)
        return;
    clock.revealCount = 0;
    if (planetWidget())
        planetWidget()->setHidden(false);
    revealWidgetTimer->stop();
    widgetSettings().setHiddenForAWhile(false);
    writeSetting("widgetHidden");
}
