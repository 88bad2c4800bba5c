#include "prefs/fonts.h"

// Filled in with the font selector.
void changeFormFont(QWidget*, const QString&, short, short, short, bool, qint32) {}
void btnPrefsFont_Click(QWidget*) {}
