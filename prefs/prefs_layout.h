#pragma once
// Layout of the preferences window that other preferences modules call.
class QWidget;

// Loads the dark or light tab icons at the window's current icon size.
void setIconImagesDark(QWidget* prefsWindow);
void setIconImagesLight(QWidget* prefsWindow);
