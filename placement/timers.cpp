#include "placement/timers.h"

#include <QPointer>

#include "app/error_report.h"
#include "app/globals.h"
#include "app/settings.h"
#include "placement/placement.h"
#include "platform/platform.h"
#include "widget/framework.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

namespace {
QPointer<FrmTimer> gFrmTimer;
}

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
    const platform::FileStamp stamp = platform::fileStamp(gblSettingsFile);
    if (stamp.exists && stamp == unhideReadStamp_) {
        WidgetSettings.unhide = unhideReadValue_;
        return;
    }
    WidgetSettings.unhide = fGetINISetting(gblSettingsSection, QStringLiteral("unhide"), gblSettingsFile);
    // A request is acted on every time it is read, until its removal succeeds.
    const bool request = WidgetSettings.unhide == QLatin1String("true");
    unhideReadStamp_ = request || stamp.fresh ? platform::FileStamp() : stamp;
    unhideReadValue_ = WidgetSettings.unhide;
    if (!request)
        return;
    if (gblPlanetWidget)
        gblPlanetWidget->setHidden(false);
    sRemoveINISetting(gblSettingsSection, QStringLiteral("unhide"), gblSettingsFile);
}

// Follows the screen: re-placed only when the pixel size or the set of monitors changed. The twips factors stay as
// measured at start.
void FrmTimer::rotationTimer_Timer()
{
    const QSize size = platform::screen().size();
    gblScreenHeight = size.height();
    gblScreenWidth = size.width();
    // A monitor unplugged (or the primary one changed) may leave the widget where nothing shows it.
    const QList<QRect> monitors = platform::screen().monitors();
    const bool monitorsChanged = monitors != monitors_;
    monitors_ = monitors;
    if (gblOldScreenHeight != gblScreenHeight || gblOldScreenWidth != gblScreenWidth || monitorsChanged) {
        mainScreen();
        gblOldScreenHeight = gblScreenHeight;
        gblOldScreenWidth = gblScreenWidth;
    }
}

// Twelve ticks make a minute.
void FrmTimer::revealWidgetTimer_Timer()
{
    gblRevealCount = std::int16_t(gblRevealCount + 1);
    if (gblRevealCount < gblHideMinutes * 12)
        return;
    gblRevealCount = 0;
    if (gblPlanetWidget)
        gblPlanetWidget->setHidden(false);
    revealWidgetTimer->setEnabled(false);
    WidgetSettings.widgetHidden = QStringLiteral("0");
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
    static const struct {
        const char* hidingTime;
        std::int16_t minutes;
    } kMinutes[] = {{"0", 1}, {"1", 5}, {"2", 10}, {"3", 20}, {"4", 30}, {"5", 60}};
    // Any other text keeps the minutes as they were.
    for (const auto& row : kMinutes)
        if (WidgetSettings.hidingTime == QLatin1String(row.hidingTime))
            gblHideMinutes = row.minutes;
}

void startRevealCount()
{
    // A new hide counts its own minutes: a count left from an earlier hide would reveal early,
    // and so would a partly run interval.
    gblRevealCount = 0;
    cTimer* timer = frmTimer()->revealWidgetTimer;
    timer->setEnabled(false);
    timer->setEnabled(true);
}

namespace {
bool gUnhideRequestFailed = false;
}

bool unhideRequestFailed() { return gUnhideRequestFailed; }

// Only the exact word, nothing before or after it, is a request.
bool isUnhideCommand(const QString& commandLine) { return commandLine == QLatin1String("unhide"); }

bool requestUnhide()
{
    WidgetSettings.unhide = QStringLiteral("true");
    gUnhideRequestFailed = !writeSetting("unhide");
    return !gUnhideRequestFailed;
}

void handleUnhideMode(const QString& commandLine)
{
    if (!isUnhideCommand(commandLine))
        return;
    requestUnhide();
    fMain()->Form_Unload();
}

bool hidingForAWhile() { return frmTimerLoaded() && frmTimer()->revealWidgetTimer->Enabled(); }

void mnuHideWidget_Click()
{
    if (!gblPlanetWidget) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("mnuHideWidget_Click"), QStringLiteral("Form menuForm"));
        return;
    }
    gblPlanetWidget->setHidden(true);
    startRevealCount();
    WidgetSettings.widgetHidden = QStringLiteral("1");
    writeSetting("widgetHidden");
}
