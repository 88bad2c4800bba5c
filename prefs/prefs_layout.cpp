#include "prefs/prefs_layout.h"

// Filled in with the preferences window's layout.
void setIconImagesDark(QWidget*) {}
void setIconImagesLight(QWidget*) {}
