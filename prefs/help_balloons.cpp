#include "prefs/help_balloons.h"

// Filled in with the help balloons and the popup menu.
void installPrefsHelpBalloons(QWidget*) {}
