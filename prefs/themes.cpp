#include "prefs/themes.h"

bool fTestClassicThemeCapable() { return false; }
