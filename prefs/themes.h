#pragma once
// The light and dark shades of the preferences window, chosen by the user or by the system.
#include <QString>

class QWidget;

// Whether the system can show the classic look (never, where there is no Windows version).
bool fTestClassicThemeCapable();
QString GetWindowsVersion();
// The shade when the window loads; may start the window's theme timer.
void adjustPrefsTheme(QWidget* prefsWindow);
// Stops the window's theme timer (closing the window).
void stopThemeTimer(QWidget* prefsWindow);
