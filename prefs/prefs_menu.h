#pragma once
// The preferences window's popup menu prefsMnuPopmenu, with the theme items. It belongs to the
// window and is made the first time it is asked for.
class QAction;
class QMenu;
class QPoint;
class QWidget;

QMenu* prefsMnuPopmenu(QWidget* prefsWindow);
// The item of that name ("mnuDark"), or nullptr; makes the menu first when needed.
QAction* prefsMenuItem(QWidget* prefsWindow, const char* name);
void showPrefsMnuPopmenu(QWidget* prefsWindow, const QPoint& globalPos);
// The same, opened from the keyboard: its first item is chosen at once.
void showPrefsMnuPopmenuFromKeyboard(QWidget* prefsWindow, const QPoint& globalPos);

// The items' own commands (the theme items are in themes.h).
namespace prefsMenu {
void closePreferences(QWidget* prefsWindow);
} // namespace prefsMenu
