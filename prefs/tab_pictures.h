#pragma once
// The pictures on the preferences window's tab buttons: which size of the files fits the window,
// and each file decoded once.
class QPixmap;
class QString;

// The size number of the tab picture files for a window this wide (twips).
int iconSizeForWidth(int widthTwips);
// A tab picture decoded once for the whole program (both shades' windows share them).
QPixmap cachedPrefsPicture(const QString& path);
