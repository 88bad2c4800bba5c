#include "prefs/themes.h"

// Filled in with the themes.
bool fTestClassicThemeCapable() { return false; }
QString GetWindowsVersion() { return QString(); }
void adjustPrefsTheme(QWidget*) {}
void stopThemeTimer(QWidget*) {}
