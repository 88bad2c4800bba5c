#include "prefs/prefs_window.h"

// The preferences window arrives with its own change; until then nothing is loaded.
QWidget* loadPlanetPrefsHidden() { return nullptr; }
bool planetPrefsLoaded() { return false; }
bool planetPrefsIsVisible() { return false; }
void unloadPlanetPrefs() {}
void setPrefsPreventDragging(bool) {}
