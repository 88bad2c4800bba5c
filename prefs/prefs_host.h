#pragma once
// What the preferences window asks of the program that owns it. The owner hands itself over with
// setPrefsHost; with no owner (the window tested alone) the requests do nothing.
class PrefsHost {
public:
    virtual ~PrefsHost() = default;
    // Saved settings take effect on the widget, its window and the right-click menu.
    virtual void applySettings() = 0;
};

PrefsHost* prefsHost();
void setPrefsHost(PrefsHost* host);
