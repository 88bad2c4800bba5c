#include "placement/timers.h"

#include "base/error_report.h"
#include "base/handed_over.h"
#include "placement/hide_clock.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QTimer>

namespace {
HandedOver<PlacementTimers> gTimers;
}

void PlacementTimers::unload()
{
    if (WidgetTimers* timers = timers_.take()) {
        timers->settingsTimer->stop();
        timers->rotationTimer->stop();
        timers->revealWidgetTimer->stop();
        timers->deleteLater();
    }
}

void setPlacementTimers(PlacementTimers* timers) { gTimers.set(timers); }

WidgetTimers* widgetTimers() { return gTimers.get().timers(); }

bool widgetTimersLoaded() { return gTimers.get().loaded(); }

void unloadWidgetTimers() { gTimers.get().unload(); }

void configureTimers()
{
    WidgetTimers* timers = widgetTimers();
    // A timer already running keeps its count.
    for (QTimer* timer : {timers->rotationTimer, timers->settingsTimer})
        if (!timer->isActive())
            timer->start();
}

void setHidingTime()
{
    // A hiding time that names no choice keeps the minutes as they were.
    if (const std::optional<int> minutes = widgetSettings().hidingMinutes())
        hideClock().minutes = std::int16_t(*minutes);
}

void startRevealCount()
{
    // A new hide counts its own minutes: a count left from an earlier hide would reveal early,
    // and so would a partly run interval.
    hideClock().revealCount = 0;
    widgetTimers()->revealWidgetTimer->start();
}

namespace {
bool gUnhideRequestFailed = false;
}

bool unhideRequestFailed() { return gUnhideRequestFailed; }

// Only the exact word, nothing before or after it, is a request.
bool isUnhideCommand(const QString& commandLine)
{
    return commandLine == QLatin1String("unhide") || isPreferencesCommand(commandLine);
}

bool isPreferencesCommand(const QString& commandLine) { return commandLine == QLatin1String("preferences"); }

bool requestUnhide()
{
    widgetSettings().setUnhideRequested();
    gUnhideRequestFailed = !writeSetting("unhide");
    return !gUnhideRequestFailed;
}

bool requestCommand(const QString& commandLine)
{
    // The preferences show the widget too: both requests go.
    if (isPreferencesCommand(commandLine)
        && !writeIniValue(settingsLocation().section, QLatin1String(kPreferencesRequestKey),
                          settingtext::fromWord(true), settingsLocation().file)) {
        gUnhideRequestFailed = true;
        return false;
    }
    return requestUnhide();
}

void handleUnhideMode(const QString& commandLine)
{
    if (!isUnhideCommand(commandLine))
        return;
    requestCommand(commandLine);
    planetForms()->quit();
}

bool hidingForAWhile() { return widgetTimersLoaded() && widgetTimers()->revealWidgetTimer->isActive(); }

void hideWidgetForAWhile()
{
    if (!planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("mnuHideWidget_Click"), QStringLiteral("Form menuForm"));
        return;
    }
    planetWidget()->setHidden(true);
    startRevealCount();
    widgetSettings().setHiddenForAWhile(true);
    writeSetting("widgetHidden");
}
