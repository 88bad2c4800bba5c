#pragma once
// Layout of the preferences window that other preferences modules call.
class QPixmap;
class QString;
class QWidget;

// Loads the dark or light tab icons at the window's current icon size.
void setIconImagesDark(QWidget* prefsWindow);
void setIconImagesLight(QWidget* prefsWindow);
// The size number of the tab picture files for a window this wide (twips).
int iconSizeForWidth(int widthTwips);
// A tab picture decoded once for the whole program (both shades' windows share them).
QPixmap cachedPrefsPicture(const QString& path);
