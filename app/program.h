#pragma once
// The composition root. Built once in main (and by each test for itself), it owns the screen
// model, the theme facts, the settings and their file's place, the hide clock, the planet and
// about forms' owner and their widgets, the menu and help windows, the widget's timers, the
// preferences window and the event loop; runs the start-up sequence that loads every window and timer, takes them
// all down and builds them again on a reload, and answers what the parts below ask of the
// program: the planet's keys and menu, the menu's reload and preferences window, the
// preferences' saved settings. Nothing below it starts the program.
#include "app/event_loop.h"
#include "base/screen_model.h"
#include "menu/menu_host.h"
#include "menu/menu_windows.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "prefs/prefs_host.h"
#include "prefs/prefs_window.h"
#include "prefs/theme_facts.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/widget_forms.h"
#include "widget/widget_host.h"
#include "widget/widget_windows.h"

// Runs the program with the command-line words after the program path; returns the exit code.
int Main(const QStringList& arguments);

class Program final : public WidgetHost, public MenuHost, public PrefsHost {
public:
    Program();
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence; it enters the message loop unless one runs already.
    void start();
    // Takes every window and timer down (their deletion waits for the event loop, so the handler
    // that asked may still be running) and starts again.
    void reload() override;

    ScreenModel& screen() { return screen_; }
    ThemeFacts& themeFacts() { return themeFacts_; }
    SettingsLocation& settingsLocation() { return settingsLocation_; }
    WidgetSettings& widgetSettings() { return widgetSettings_; }
    HideClock& hideClock() { return hideClock_; }
    WidgetWindows& widgetWindows() { return widgetWindows_; }
    PlanetForms& forms() { return forms_; }
    MenuWindows& menuWindows() { return menuWindows_; }
    PlacementTimers& timers() { return timers_; }
    PreferencesWindow& preferencesWindow() { return prefsWindow_; }
    EventLoop& eventLoop() { return eventLoop_; }

    // WidgetHost
    void keyPressed(int key) override;
    void quit() override;
    void popupMenu() override;
    void popupMenuFromKeyboard(const QPoint& globalPos) override;
    bool preferencesVisible() const override;
    void applyWindowLevel() override;
    // MenuHost
    QWidget* loadPreferencesHidden() override;
    void setPreferencesPreventDragging(bool checked) override;
    // PrefsHost
    void applySettings() override;

private:
    ScreenModel screen_;
    ThemeFacts themeFacts_;
    SettingsLocation settingsLocation_;
    WidgetSettings widgetSettings_;
    HideClock hideClock_;
    WidgetWindows widgetWindows_;
    PlanetForms forms_;
    MenuWindows menuWindows_;
    PlacementTimers timers_;
    PreferencesWindow prefsWindow_;
    EventLoop eventLoop_;
};
