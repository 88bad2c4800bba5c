#pragma once
// The three background timers, hiding for a while, and the "unhide" request of a second instance.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "platform/files.h"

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

private:
    // The settings file as the unhide check last read it, and what it found there.
    platform::FileStamp unhideReadStamp_;
    QString unhideReadValue_;
    // The monitors as the rotation timer last saw them.
    QList<QRect> monitors_;
};

// Loaded on first use; unloading stops all three timers.
FrmTimer* frmTimer();
bool frmTimerLoaded();
void unloadFrmTimer();

void configureTimers();
void setHidingTime();
void handleUnhideMode(const QString& commandLine);
bool isUnhideCommand(const QString& commandLine);
// Asks the widget that runs for the same settings file to show itself: its settingsTimer takes
// the request from the file.
// False when the request could not be written (unhideRequestFailed() then says so too).
bool requestUnhide();
// True when this instance was to pass an unhide request on and could not write it: the command ends
// with a failure code rather than a false success.
bool unhideRequestFailed();
// Every hide (the menu command, the preferences check box) starts its reveal timer through this:
// the count at 0 and a full first interval.
void startRevealCount();
// A hide is counting its minutes towards the reveal.
bool hidingForAWhile();
void mnuHideWidget_Click();
