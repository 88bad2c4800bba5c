#pragma once
// The items of the preferences window's popup menu, found by their names ("mnuDark") once the
// menu is made (prefs_menu.h makes it, and the window makes it as it is built). The theme code
// marks its items through these without knowing the menu's commands.
class QAction;
class QMenu;
class QWidget;

// The window's popup menu's object name.
extern const char kPrefsMenuName[];

// The window's popup menu, or nullptr while it is not made.
QMenu* existingPrefsMenu(QWidget* prefsWindow);
// The item of that name, or nullptr.
QAction* existingPrefsMenuItem(QWidget* prefsWindow, const char* name);
void setPrefsMenuCaption(QWidget* prefsWindow, const char* name, const char* caption);
void setPrefsMenuChecked(QWidget* prefsWindow, const char* name, bool checked);
