#include "placement/timers.h"

#include <QPointer>

#include "base/error_report.h"
#include "placement/hide_clock.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/framework.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

namespace {
QPointer<FrmTimer> gFrmTimer;
const char kPreferencesKey[] = "openPreferences";
} // namespace

FrmTimer::FrmTimer()
{
    settingsTimer = New_c().Timer(6000, false, this);
    rotationTimer = New_c().Timer(2500, false, this);
    revealWidgetTimer = New_c().Timer(5000, false, this);
    settingsTimer->Timer = [this] { settingsTimer_Timer(); };
    rotationTimer->Timer = [this] { rotationTimer_Timer(); };
    revealWidgetTimer->Timer = [this] { revealWidgetTimer_Timer(); };
    monitors_ = platform::screen().monitors();
}

// Picks up the request of a second instance. Only the exact word counts; any other value is
// left in the file as it is. The file is read only when it is not the one read last time: a
// request comes as a new file (writes replace it) or as new times (an edit in place), and a large
// file read every six seconds all day would cost a good part of a core.
void FrmTimer::settingsTimer_Timer()
{
    const SettingsLocation& location = settingsLocation();
    const platform::FileStamp stamp = platform::fileStamp(location.file);
    if (stamp.exists && stamp == unhideReadStamp_) {
        WidgetSettings.unhide = unhideReadValue_;
        return;
    }
    WidgetSettings.unhide = readIniValue(location.section, QStringLiteral("unhide"), location.file);
    takePreferencesRequest();
    // A request is acted on every time it is read, until its removal succeeds.
    const bool request = WidgetSettings.unhideRequested();
    unhideReadStamp_ = request || stamp.fresh ? platform::FileStamp() : stamp;
    unhideReadValue_ = WidgetSettings.unhide;
    if (!request)
        return;
    if (planetWidget())
        planetWidget()->setHidden(false);
    removeIniValue(location.section, QStringLiteral("unhide"), location.file);
    activatePlanet();
}

// The planet takes the keyboard, so that its menu key works at once for someone who started
// Kelvo again without a mouse.
void FrmTimer::activatePlanet()
{
    QWidget* planet = planetForms()->planetForm();
    if (!planet || !planet->isVisible())
        return;
    platform::windowSystem().bringToFront(planet);
    planet->activateWindow();
}

// "kelvo preferences" asks through the file as "unhide" does, under a key of its own; the request
// is removed before the window opens, so that it is taken once.
void FrmTimer::takePreferencesRequest()
{
    const QString key = QLatin1String(kPreferencesKey);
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
void FrmTimer::revealWidgetTimer_Timer()
{
    HideClock& clock = hideClock();
    clock.revealCount = std::int16_t(clock.revealCount + 1);
    if (clock.revealCount < clock.minutes * 12)
        return;
    clock.revealCount = 0;
    if (planetWidget())
        planetWidget()->setHidden(false);
    revealWidgetTimer->setEnabled(false);
    WidgetSettings.setHiddenForAWhile(false);
    writeSetting("widgetHidden");
}

FrmTimer* frmTimer()
{
    if (!gFrmTimer)
        gFrmTimer = new FrmTimer;
    return gFrmTimer;
}

bool frmTimerLoaded() { return !gFrmTimer.isNull(); }

void unloadFrmTimer()
{
    if (!gFrmTimer)
        return;
    gFrmTimer->settingsTimer->setEnabled(false);
    gFrmTimer->rotationTimer->setEnabled(false);
    gFrmTimer->revealWidgetTimer->setEnabled(false);
    gFrmTimer->deleteLater();
    gFrmTimer = nullptr;
}

void configureTimers()
{
    FrmTimer* timers = frmTimer();
    timers->rotationTimer->setEnabled(true);
    timers->settingsTimer->setEnabled(true);
}

void setHidingTime()
{
    // A hiding time that names no choice keeps the minutes as they were.
    if (const std::optional<int> minutes = WidgetSettings.hidingMinutes())
        hideClock().minutes = std::int16_t(*minutes);
}

void startRevealCount()
{
    // A new hide counts its own minutes: a count left from an earlier hide would reveal early,
    // and so would a partly run interval.
    hideClock().revealCount = 0;
    cTimer* timer = frmTimer()->revealWidgetTimer;
    timer->setEnabled(false);
    timer->setEnabled(true);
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
    WidgetSettings.setUnhideRequested();
    gUnhideRequestFailed = !writeSetting("unhide");
    return !gUnhideRequestFailed;
}

bool requestCommand(const QString& commandLine)
{
    // The preferences show the widget too: both requests go.
    if (isPreferencesCommand(commandLine)
        && !writeIniValue(settingsLocation().section, QLatin1String(kPreferencesKey), settingtext::fromWord(true),
                          settingsLocation().file)) {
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

bool hidingForAWhile() { return frmTimerLoaded() && frmTimer()->revealWidgetTimer->Enabled(); }

void mnuHideWidget_Click()
{
    if (!planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("mnuHideWidget_Click"), QStringLiteral("Form menuForm"));
        return;
    }
    planetWidget()->setHidden(true);
    startRevealCount();
    WidgetSettings.setHiddenForAWhile(true);
    writeSetting("widgetHidden");
}
