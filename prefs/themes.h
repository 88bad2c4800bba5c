#pragma once
// The light and dark shades of the preferences window, chosen by the user or by the system.
// What it found out about the system is kept in theme_facts.h.
#include <QString>

class QWidget;
class QTimer;

// Whether the system can show the classic look (never, where there is no Windows version); notes
// the version in the theme facts.
bool fTestClassicThemeCapable();
QString GetWindowsVersion();
// The shade when the window loads; may start the window's theme timer.
void adjustPrefsTheme(QWidget* prefsWindow);
// Stops the window's theme timer (closing the window).
void stopThemeTimer(QWidget* prefsWindow);

// Paints the window and its buttons, check boxes, labels, frames, sliders and about text in one
// shade, marks the shade's menu item, loads the matching tab icons and writes skinTheme.
void setThemeShade(QWidget* prefsWindow, short red, short green, short blue);
// The shade that matches the system's look.
void setThemeColour(QWidget* prefsWindow);
// The shade that matches the system's button-face colour.
void setModernThemeColours(QWidget* prefsWindow);

// The window's timer that follows the system while automatic selection is on (10 s, made stopped).
QTimer* themeTimer(QWidget* prefsWindow);
// The theme timer's tick: a new system colour brings the matching shade.
void followSystemShade(QWidget* prefsWindow);

// The theme items of the window's popup menu.
void chooseAutoTheme(QWidget* prefsWindow);
void chooseHighContrastTheme(QWidget* prefsWindow);
void chooseLightTheme(QWidget* prefsWindow);
