#pragma once
// The widget's timers and their owner, hiding for a while, and the "unhide" request of a second
// instance.
#include <QString>

#include "base/loaded_on_first_use.h"
#include "placement/widget_timers.h"

// The widget's timers object of the running program: loaded on first use, and unloaded (its
// timers stopped) at shutdown and reload.
class PlacementTimers {
public:
    WidgetTimers* timers() { return timers_.get(); }
    bool loaded() const { return timers_.loaded(); }
    // Stops all three timers; the object is deleted when the event loop comes back.
    void unload();

private:
    LoadedOnFirstUse<WidgetTimers> timers_;
};

// The timers of the running program, which its owner hands over with setPlacementTimers; a part
// used alone (a test of one window) gets its own. These read them.
void setPlacementTimers(PlacementTimers* timers);
WidgetTimers* widgetTimers();
bool widgetTimersLoaded();
void unloadWidgetTimers();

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
void hideWidgetForAWhile();
