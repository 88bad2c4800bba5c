#pragma once
// The light and dark shades of the preferences window, chosen by the user or by the system.
#include <QString>
#include <cstdint>

// What the theme code found out about the system: whether it can show the classic look, its
// version, and the button-face colour the automatic shade last followed.
extern bool gblClassicThemeCapable;
extern QString gblWindowsVersion;
extern std::int32_t gblLastButtonFaceColour;

class QWidget;
class cTimer;

// Whether the system can show the classic look (never, where there is no Windows version).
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
cTimer* themeTimer(QWidget* prefsWindow);
void themeTimer_Timer(QWidget* prefsWindow);

// The theme items of the window's popup menu.
void mnuAuto_Click(QWidget* prefsWindow);
void mnuDark_Click(QWidget* prefsWindow);
void mnuLight_Click(QWidget* prefsWindow);
