/*
 * Ties the program's parts together. The Program constructor hands its members to the modules
 * through setters and the destructor withdraws them; in between, start runs the main routine, and
 * the host overrides pass requests from the widget, the menu and the preferences on to free
 * functions.
 */
#include "app/program.h"

#include "app/apply_settings.h"
#include "app/lifecycle.h"
#include "app/startup.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/timers.h"
#include "prefs/prefs_window.h"

int Main(const QStringList& arguments)
{
    Program program;
    setCommandLine(arguments);
    program.start();
    // Reached once start has returned; only a failed unhide request makes the exit code 1.
    return unhideRequestFailed() ? 1 : 0;
}

// The members are fully constructed before this body runs, so each address handed over refers to a
// finished object.
Program::Program()
{
    setScreenModel(&screen_);
    setThemeFacts(&themeFacts_);
    setSettingsLocation(&settingsLocation_);
    setWidgetSettings(&widgetSettings_);
    setHideClock(&hideClock_);
    setWidgetWindows(&widgetWindows_);
    setPlanetForms(&forms_);
    setMenuWindows(&menuWindows_);
    setPlacementTimers(&timers_);
    setPreferencesWindow(&prefsWindow_);
    setEventLoop(&eventLoop_);
    setWidgetHost(this);
    setMenuHost(this);
    setPrefsHost(this);
}

Program::~Program()
{
    // A host is cleared only while it is still this object, so another one set since stays in
    // place. The setters run in the reverse of the constructor's order, before the members are
    // destroyed.
    if (prefsHost() == this)
        setPrefsHost(nullptr);
    if (menuHost() == this)
        setMenuHost(nullptr);
    if (widgetHost() == this)
        setWidgetHost(nullptr);
    setEventLoop(nullptr);
    setPreferencesWindow(nullptr);
    setPlacementTimers(nullptr);
    setMenuWindows(nullptr);
    setPlanetForms(nullptr);
    setWidgetWindows(nullptr);
    setHideClock(nullptr);
    setWidgetSettings(nullptr);
    setSettingsLocation(nullptr);
    setThemeFacts(nullptr);
    setScreenModel(nullptr);
}

void Program::start() { main_routine(); }

void Program::reload() { reloadWidget(); }

void Program::keyPressed(int key) { handleKeyPress(key); }

void Program::quit() { unloadAllForms(true); }

void Program::popupMenu() { menuWindow()->popupMainMenu(); }

void Program::popupMenuFromKeyboard(const QPoint& globalPos) { menuWindow()->popupMainMenuFromKeyboard(globalPos); }

bool Program::preferencesVisible() const { return preferencesShown(); }

void Program::applyWindowLevel() { setWindowZordering(); }

QWidget* Program::loadPreferencesHidden() { return loadPreferencesWindowHidden(); }

void Program::setPreferencesPreventDragging(bool checked) { setPrefsPreventDragging(checked); }

void Program::applySettings() { adjustMainControls(); }
