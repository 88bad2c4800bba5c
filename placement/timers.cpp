#include "placement/timers.h"

#include <QPointer>

#include "app/globals.h"
#include "app/settings.h"
#include "widget/framework.h"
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
}

void FrmTimer::settingsTimer_Timer() {}
void FrmTimer::rotationTimer_Timer() {}
void FrmTimer::revealWidgetTimer_Timer() {}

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

void configureTimers() {}
void setHidingTime() {}
void handleUnhideMode(const QString& commandLine)
{
    // Only the exact word, nothing before or after it, is a request.
    if (commandLine != QLatin1String("unhide"))
        return;
    WidgetSettings.unhide = QStringLiteral("true");
    writeSetting("unhide");
    fMain()->Form_Unload();
}
void mnuHideWidget_Click() {}
