#pragma once
// The preferences window as the rest of the program sees it.
class QWidget;

// Loads the window without showing it (its opening sequence runs) if it is not loaded.
QWidget* loadPlanetPrefsHidden();
bool planetPrefsLoaded();
// Loaded, shown and in the normal state.
bool planetPrefsIsVisible();
void unloadPlanetPrefs();
// Sets the lock check box, loading the window hidden first when needed.
void setPrefsPreventDragging(bool checked);
