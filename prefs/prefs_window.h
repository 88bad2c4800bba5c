#pragma once
// The preferences window as the rest of the program sees it.
#include <QPointer>

class QWidget;
class PreferencesDialog;

// The preferences window of the running program: loaded hidden at start-up, unloaded by Close
// and at shutdown and reload, and replaced by a fresh one when a resize asks for it.
class PreferencesWindow {
public:
    QWidget* loadHidden();
    // Null when it is not loaded, or is unloading.
    PreferencesDialog* loaded() const;
    void unload();

private:
    QPointer<PreferencesDialog> window_;
};

// The preferences window of the running program, which its owner hands over with
// setPreferencesWindow; a part used alone (a test of one window) gets its own. These read it.
void setPreferencesWindow(PreferencesWindow* window);

// Loads the window without showing it (its opening sequence runs) if it is not loaded.
QWidget* loadPreferencesWindowHidden();
bool preferencesLoaded();
// Loaded, shown and in the normal state.
bool preferencesShown();
void unloadPreferences();
// Sets the lock check box, loading the window hidden first when needed.
void setPrefsPreventDragging(bool checked);
