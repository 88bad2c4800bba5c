#pragma once
// The three background timers, hiding for a while, and the "unhide" request of a second instance.
#include <QObject>
#include <QString>

class cTimer;

class FrmTimer : public QObject {
    Q_OBJECT
public:
    FrmTimer();
    cTimer* settingsTimer = nullptr;
    cTimer* rotationTimer = nullptr;
    cTimer* revealWidgetTimer = nullptr;

    void settingsTimer_Timer();
    void rotationTimer_Timer();
    void revealWidgetTimer_Timer();
};

// Loaded on first use; unloading stops all three timers.
FrmTimer* frmTimer();
bool frmTimerLoaded();
void unloadFrmTimer();

void configureTimers();
void setHidingTime();
void handleUnhideMode(const QString& commandLine);
void mnuHideWidget_Click();
