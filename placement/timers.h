#pragma once
// The three background timers, hiding for a while, and the "unhide" request of a second instance.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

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
    // Opens the preferences when "kelvo preferences" asks for them.
    std::function<void()> preferencesRequested;

private:
    void activatePlanet();
    void takePreferencesRequest();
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
// "unhide" and "preferences": the words that pass a request to the running widget and end.
bool isUnhideCommand(const QString& commandLine);
// "preferences": the running widget also opens its preferences.
bool isPreferencesCommand(const QString& commandLine);
// Asks the widget that runs for the same settings file to show itself: its settingsTimer takes
// the request from the file.
// False when the request could not be written (unhideRequestFailed() then says so too).
bool requestUnhide();
// Writes the request of a command word ("unhide" or "preferences") to the settings file.
bool requestCommand(const QString& commandLine);
// True when this instance was to pass an unhide request on and could not write it: the command ends
// with a failure code rather than a false success.
bool unhideRequestFailed();
// Every hide (the menu command, the preferences check box) starts its reveal timer through this:
// the count at 0 and a full first interval.
void startRevealCount();
// A hide is counting its minutes towards the reveal.
bool hidingForAWhile();
void mnuHideWidget_Click();
